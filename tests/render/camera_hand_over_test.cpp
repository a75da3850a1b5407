// The drawn view glides from one screen camera to the next instead of jumping, and cuts where a
// glide would mislead (cameras far apart, a picture not drawn for a while).
#include "render/CameraHandOver.h"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec3;

// Two stand-in cameras: only their identity matters to the hand-over.
const engine::Camera* const kDriving = reinterpret_cast<const engine::Camera*>(0x10);
const engine::Camera* const kAiming = reinterpret_cast<const engine::Camera*>(0x20);

Vec3 Drawn(const render::CameraHandOver& h, Vec3 eye, Quat rotation = Quat(1, 0, 0, 0)) {
    h.Apply(eye, rotation);
    return eye;
}

TEST(CameraHandOver, ASwitchGlidesFromTheOldViewAndEndsOnTheNewOne) {
    render::CameraHandOver h;
    const Vec3 low{0, 2, -7}, high{0, 9, -7};
    const double frame = 1.0 / 60;
    h.Track(kDriving, low, Quat(1, 0, 0, 0), 0);
    h.Track(kAiming, high, Quat(1, 0, 0, 0), frame);
    EXPECT_TRUE(h.gliding());
    EXPECT_NEAR(Drawn(h, high).y, low.y, 0.01f) << "the first frame after the switch still shows the old view";

    double now = frame;
    for (; now < frame + render::CameraHandOver::kSeconds / 2; now += frame)
        h.Track(kAiming, high, Quat(1, 0, 0, 0), now);
    const float midway = Drawn(h, high).y;
    EXPECT_GT(midway, low.y + 1);
    EXPECT_LT(midway, high.y - 1);
    // A camera drawn over the screen camera's picture from the same place moves with it.
    EXPECT_NEAR(Drawn(h, high + Vec3(0, 0, 1)).z, Drawn(h, high).z + 1, 1e-4f);

    for (; now < frame + render::CameraHandOver::kSeconds + 0.1; now += frame)
        h.Track(kAiming, high, Quat(1, 0, 0, 0), now);
    EXPECT_FALSE(h.gliding());
    EXPECT_EQ(Drawn(h, high), high);
}

TEST(CameraHandOver, CutsBetweenFarCamerasAndAfterAGapInTheDrawing) {
    struct Case {
        const char* what;
        Vec3 next;
        double gap;
    };
    const Case cases[] = {
        {"another place", {0, 2, 500}, 1.0 / 60},
        {"a photograph long after the last one", {0, 9, -7}, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render::CameraHandOver h;
        h.Track(kDriving, {0, 2, -7}, Quat(1, 0, 0, 0), 10);
        h.Track(kAiming, c.next, Quat(1, 0, 0, 0), 10 + c.gap);
        EXPECT_FALSE(h.gliding());
        EXPECT_EQ(Drawn(h, c.next), c.next);
    }
}

} // namespace
