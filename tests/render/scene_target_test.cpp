// The scene's stand-in framebuffer: at Low the scene is drawn with fewer pixels and filtered up
// to fill the whole picture; with neither samples nor a smaller size nothing stands in.
#include "render/SceneTarget.h"
#include "render/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

TEST(SceneTarget, ASmallerSceneFillsThePictureAndFullSizeWithoutSamplesDrawsDirectly) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations; // the GL driver keeps its allocations to the end
#endif
    constexpr int kSide = 200;
    std::unique_ptr<render::Window> window;
    try {
        window = std::make_unique<render::Window>("scene target", kSide, kSide, /*hidden=*/true);
    } catch (const render::WindowError& e) {
        GTEST_SKIP() << "no off-screen OpenGL here: " << e.what();
    }
    render::SceneTarget target;
    EXPECT_FALSE(target.Begin(kSide, kSide, 0, 1)) << "nothing asked for";

    glViewport(0, 0, kSide, kSide);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(target.Begin(kSide, kSide, 0, 0.75f));
    EXPECT_EQ(target.width(), 150);
    EXPECT_EQ(target.height(), 150);
    glViewport(0, 0, target.width(), target.height());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    target.Resolve(kSide, kSide);

    std::vector<unsigned char> pixels(kSide * kSide * 4);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int red = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        red += pixels[i] > 200 && pixels[i + 2] < 50 ? 1 : 0;
    EXPECT_EQ(red, kSide * kSide) << "the scene's picture covers the whole framebuffer";

    ASSERT_TRUE(target.Begin(kSide, kSide, 4, 0.75f));
    EXPECT_EQ(target.width(), kSide) << "a multisampled scene keeps the full size";
    target.Resolve(kSide, kSide);
}

} // namespace
