// The world pass's shader variants: each compiles, and a surface is drawn by the variant that
// holds its pattern (a pattern drawn by the wrong one comes out plain), with patterns finer than
// a pixel blended to their average instead of shimmering. The sun's picture takes only the
// surfaces that reach into its box, while the camera's picture still draws them all, and a
// shadow's edge fades over more of the ground with more lookups.
#include "render/Coordinates.h"
#include "render/MeshLibrary.h"
#include "render/ShaderProgram.h"
#include "render/ShadowMap.h"
#include "render/Shaders.h"
#include "render/Window.h"
#include "render/WorldPass.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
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
        for (bool shadowed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "surface kind " << kind << (shadowed ? ", shadowed" : ""));
            EXPECT_NO_THROW(render::ShaderProgram(
                "world", render::shaders::kWorldVertex,
                render::shaders::WorldFragment(static_cast<SurfaceKind>(kind), shadowed).c_str()));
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

// A slab high over the ground in a slanting sun: its shadow's edge crosses the middle of a
// picture looking straight down at the ground. The pixels between lit and shaded along a row
// are the edge's soft part: none without the map, about a texel with the four lookups in one
// place (a single filtered one, whose steps show), wider as they spread to Medium's half texel
// and High's whole one.
TEST_F(WorldShaders, AShadowsEdgeFadesOverMoreGroundAsItsLookupsSpread) {
    render::MeshLibrary meshes;
    render::WorldPass world(meshes);
    render::ShadowMap map;
    constexpr int kMap = 128;        // texels over 40 m: 0.31 m each, 20 pixels of the picture
    const engine::Vec3 sunWay = glm::normalize(engine::Vec3(1, -1, 0));
    render::FrameLighting lighting;
    lighting.viewProjection = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 10.0f) *
                              render::ViewMatrix({0, 3, 0}, engine::EulerToQuat({90, 0, 0}));
    lighting.cameraPosition = {0, 3, 0};
    lighting.lightDirection = sunWay;
    lighting.lightColor = engine::Vec3(1);
    lighting.skyAmbient = lighting.groundAmbient = engine::Vec3(0.2f);
    lighting.lightViewProjection = render::ShadowMap::LightViewProjection({0, 0, 0}, sunWay, 20, kMap);
    render::WorldPass::Surface surface;
    surface.shininess = 0;
    std::vector<unsigned char> row(kSide * 4);

    auto softPixels = [&](bool shadowed, float spreadTexels) {
        world.Clear();
        // Over x -15..-5 at 5 m: its shadow lies on x -10..0; the camera at 3 m does not see it.
        world.Add(meshes.Get(render::MeshShape::Box),
                  glm::scale(glm::translate(engine::Mat4(1), {-10, 5, 0}), {10, 0.2f, 40}), surface);
        world.Add(meshes.Get(render::MeshShape::Plane), glm::scale(engine::Mat4(1), {40, 1, 40}), surface, true);
        world.Stage(lighting.cameraPosition, &lighting.lightViewProjection);
        map.Begin(kMap);
        world.Shadows(lighting.lightViewProjection);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        lighting.shadowTexture = shadowed ? map.texture() : 0;
        lighting.shadowSpread = spreadTexels / kMap;
        glViewport(0, 0, kSide, kSide);
        glScissor(0, 0, kSide, kSide);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        world.Draw(lighting);
        glReadPixels(0, kSide / 2, kSide, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        int lit = 0, shaded = 255;
        for (int x = 0; x < kSide; ++x) {
            lit = std::max<int>(lit, row[static_cast<std::size_t>(x) * 4]);
            shaded = std::min<int>(shaded, row[static_cast<std::size_t>(x) * 4]);
        }
        int soft = 0;
        for (int x = 0; x < kSide; ++x) {
            const int v = row[static_cast<std::size_t>(x) * 4];
            soft += v > shaded + 12 && v < lit - 12 ? 1 : 0;
        }
        return std::pair{soft, lit - shaded};
    };
    const auto [none, noContrast] = softPixels(false, 0);
    const auto [one, oneContrast] = softPixels(true, 0);
    const auto [medium, mediumContrast] = softPixels(true, 0.5f);
    const auto [high, highContrast] = softPixels(true, 1);
    EXPECT_LT(noContrast, 12) << "without a shadow map the ground is evenly lit";
    EXPECT_EQ(none, 0);
    for (int contrast : {oneContrast, mediumContrast, highContrast})
        EXPECT_GT(contrast, 100) << "the slab's shadow is on the picture";
    EXPECT_GT(one, 8);
    EXPECT_LT(one, 30);
    EXPECT_GT(medium, one * 3 / 2) << one << " soft pixels in one place, " << medium << " half a texel apart";
    EXPECT_GT(high, medium) << medium << " soft pixels half a texel apart, " << high << " a texel apart";
}

} // namespace
