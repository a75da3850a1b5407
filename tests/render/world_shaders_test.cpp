// The world pass's shader variants: each compiles, and a surface is drawn by the variant that
// holds its pattern (a pattern drawn by the wrong one comes out plain), with patterns finer than
// a pixel blended to their average instead of shimmering. The sun's picture takes only the
// surfaces that reach into its box, while the camera's picture still draws them all.
#include "render/Coordinates.h"
#include "render/MeshLibrary.h"
#include "render/ShaderProgram.h"
#include "render/Shaders.h"
#include "render/Window.h"
#include "render/WorldPass.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using render::shaders::SurfaceKind;

constexpr int kSide = 256;

class WorldShaders : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            window_ = std::make_unique<render::Window>("world shaders", kSide, kSide, /*hidden=*/true);
        } catch (const render::WindowError& e) {
            GTEST_SKIP() << "no off-screen OpenGL here: " << e.what();
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    // The system's GL driver keeps allocations to the end of the process, in a library no
    // suppression can name.
    __lsan::ScopedDisabler driverAllocations_;
#endif
    std::unique_ptr<render::Window> window_;
};

TEST_F(WorldShaders, EveryVariantCompilesAndLinks) {
    for (int kind = 0; kind < render::shaders::kSurfaceKinds; ++kind)
        for (int taps : {0, 1, 5}) {
            SCOPED_TRACE(testing::Message() << "surface kind " << kind << ", " << taps << " shadow lookups");
            EXPECT_NO_THROW(render::ShaderProgram(
                "world", render::shaders::kWorldVertex,
                render::shaders::WorldFragment(static_cast<SurfaceKind>(kind), taps).c_str()));
        }
}

// Shares of the picture in the surface's own red, in its blue pattern colour and in near-white
// (road markings), and how many colours it holds.
struct Picture {
    double red = 0, blue = 0, white = 0;
    std::size_t colours = 0;
};

TEST_F(WorldShaders, EachPatternIsDrawnAndOneFinerThanAPixelBlendsToItsAverage) {
    struct Case {
        const char* what;
        int pattern;
        float repeatsPerMetre;
        bool (*expected)(const Picture&);
    };
    const Case cases[] = {
        {"plain", 0, 1, [](const Picture& p) { return p.red > 0.99 && p.colours < 4; }},
        {"stripes", 1, 1, [](const Picture& p) { return p.red > 0.35 && p.blue > 0.35; }},
        {"checker", 2, 1, [](const Picture& p) { return p.red > 0.35 && p.blue > 0.35; }},
        {"grid", 3, 1, [](const Picture& p) { return p.red > 0.5 && p.blue > 0.05; }},
        {"noise", 4, 1, [](const Picture& p) { return p.colours > 50; }},
        {"waves", 5, 1, [](const Picture& p) { return p.red > 0.1 && p.blue > 0.1; }},
        {"lanes on asphalt", 6, 1, [](const Picture& p) { return p.white > 0.01 && p.colours > 20; }},
        {"kerbs", 7, 1, [](const Picture& p) { return p.white > 0.01; }},
        {"chevrons", 8, 1, [](const Picture& p) { return p.blue > 0.2; }},
        {"planks", 9, 4, [](const Picture& p) { return p.blue > 0.03 && p.colours > 20; }},
        {"stripes finer than a pixel", 1, 200, [](const Picture& p) { return p.red < 0.01 && p.blue < 0.01; }},
        {"waves finer than a pixel", 5, 200, [](const Picture& p) { return p.red < 0.01 && p.blue < 0.01; }},
    };

    render::MeshLibrary meshes;
    render::WorldPass world(meshes);
    // Straight down onto the top of a 10 m box that fills the picture.
    render::FrameLighting lighting;
    lighting.viewProjection = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 1.0f, 50.0f) *
                              render::ViewMatrix({0, 20, 0}, engine::EulerToQuat({90, 0, 0}));
    const int box = meshes.Get(render::MeshShape::Box);
    const engine::Mat4 model = glm::scale(engine::Mat4(1), {10, 1, 10});
    std::vector<unsigned char> pixels(kSide * kSide * 4);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render::WorldPass::Surface surface;
        surface.color = {1, 0, 0, 1};
        surface.patternColor = {0, 0, 1, 1};
        surface.emission = 1; // its colours as they are, unlit
        surface.pattern = c.pattern;
        surface.patternScale = c.repeatsPerMetre;
        surface.shapeSize = {10, 1, 10};
        world.Clear();
        world.Add(box, model, surface);
        world.Stage({0, 20, 0});
        glViewport(0, 0, kSide, kSide);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        world.Draw(lighting);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

        Picture p;
        std::set<unsigned> colours;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            colours.insert(static_cast<unsigned>(r << 16 | g << 8 | b));
            p.red += r > b + 100 && g < 100 ? 1 : 0;
            p.blue += b > r + 100 && g < 100 ? 1 : 0;
            p.white += r > 180 && g > 180 && b > 180 ? 1 : 0;
        }
        const double n = kSide * kSide;
        p.red /= n, p.blue /= n, p.white /= n;
        p.colours = colours.size();
        EXPECT_TRUE(c.expected(p)) << "red " << p.red << ", blue " << p.blue << ", white " << p.white << ", "
                                   << p.colours << " colours";
    }
}

// Boxes at the centre of the sun's 20 m box, beyond its edge but reaching into it, far outside
// it, and a ground plane: the sun's picture holds the first two (the ground never casts), the
// camera's all of them; staged without the sun, every surface but the ground casts.
TEST_F(WorldShaders, TheSunsPictureTakesOnlyWhatReachesIntoItsBox) {
    render::MeshLibrary meshes;
    render::WorldPass world(meshes);
    const int box = meshes.Get(render::MeshShape::Box), plane = meshes.Get(render::MeshShape::Plane);
    const engine::Mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 100.0f) *
                             render::ViewMatrix({0, 50, 0}, engine::EulerToQuat({90, 0, 0}));
    const render::WorldPass::Surface surface;
    constexpr long long kBox = 12, kPlane = 2; // triangles
    for (bool withSun : {true, false}) {
        SCOPED_TRACE(withSun ? "staged with the sun" : "staged without it");
        world.Clear();
        for (float x : {0.0f, 10.6f, 60.0f}) // unit boxes reach 0.87 m from their centre
            world.Add(box, glm::translate(engine::Mat4(1), {x, 0.5f, 0}), surface, false, {{x, 0.5f, 0}, 0.87f});
        world.Add(plane, glm::scale(engine::Mat4(1), {500, 1, 500}), surface, /*ground=*/true);
        world.Stage({0, 30, -30}, withSun ? &sun : nullptr);
        world.Shadows(sun);
        EXPECT_EQ(world.lastTriangles(), (withSun ? 2 : 3) * kBox);
        render::FrameLighting lighting;
        lighting.viewProjection = sun;
        world.Draw(lighting);
        EXPECT_EQ(world.lastTriangles(), 3 * kBox + kPlane);
    }
}

} // namespace
