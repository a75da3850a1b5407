// Which cameras of a frame can be skipped because a later one paints over all they drew.
#include "render/DrawOrder.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using Clear = engine::Camera::ClearFlags;

// One row's camera, cut down to the two fields that the loop copies onto a real engine::Camera.
struct View {
    Clear clear;
    engine::Vec4 rect;
};

TEST(CameraOrder, AWholeScreenCameraThatClearsItHidesTheCamerasBeforeIt) {
    constexpr engine::Vec4 kWhole{0, 0, 1, 1}, kInset{0.7f, 0.7f, 0.3f, 0.3f};
    const struct {
        const char* what;
        std::vector<View> cameras; // in drawing order
        // Index into cameras of the first one that still has to be drawn; 0 means none can be
        // skipped. In the last row the cameras at 1 and 3 both clear the whole screen, the inset
        // at 2 clears only its part and the depth-only one at 4 keeps the picture, so the answer
        // is 3.
        std::size_t firstVisible;
    } cases[] = {
        {"one camera", {{Clear::Skybox, kWhole}}, 0},
        {"a sky camera over a stage camera", {{Clear::Skybox, kWhole}, {Clear::Skybox, kWhole}}, 1},
        {"a colour clear hides too", {{Clear::Skybox, kWhole}, {Clear::SolidColor, kWhole}}, 1},
        {"a depth-only overlay keeps what is under it",
         {{Clear::Skybox, kWhole}, {Clear::Skybox, kWhole}, {Clear::Depth, kWhole}},
         1},
        {"drawing over without clearing keeps it", {{Clear::Skybox, kWhole}, {Clear::Nothing, kWhole}}, 0},
        {"an inset view covers only part", {{Clear::Skybox, kWhole}, {Clear::Skybox, kInset}}, 0},
        {"the last whole-screen clear counts",
         {{Clear::Skybox, kWhole},
          {Clear::SolidColor, kWhole},
          {Clear::Skybox, kInset},
          {Clear::Skybox, kWhole},
          {Clear::Depth, kWhole}},
         3},
    };
    for (const auto& c : cases) {
        std::deque<engine::Camera> cameras; // components stay off the scene: only their fields are read
        std::vector<engine::Camera*> ordered;
        for (const View& s : c.cameras) {
            // A deque leaves its elements where they are when it grows at the end, so the pointers
            // already in ordered stay valid; a vector could move the cameras and leave them
            // dangling.
            engine::Camera& camera = cameras.emplace_back();
            camera.clearFlags = s.clear;
            camera.rect = s.rect;
            ordered.push_back(&camera);
        }
        EXPECT_EQ(render::FirstVisibleCamera(ordered), c.firstVisible) << c.what;
    }
}

} // namespace
