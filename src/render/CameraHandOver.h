#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace render {

// Glides the picture from one camera to the next where the game cuts between them: when the
// camera that fills the screen changes (the aiming view at the start of a run and back to the
// driving camera), the drawn view travels from the old camera's last drawn pose to the new one's
// over a moment instead of jumping. Only the drawn view moves; the cameras keep the poses the game
// gives them. Far-apart cameras (another place, a new screen) and a picture not drawn for a while
// (photographs taken now and then) cut as before.
class CameraHandOver {
public:
    static constexpr double kSeconds = 1.2;         // length of a glide
    static constexpr float kFarthest = 80.0f;       // metres: cameras further apart cut
    static constexpr double kLongestGap = 0.25;     // seconds between drawn frames that still glide

    // Once per drawn frame: the camera filling the screen (nullptr: none) and its pose; `now` is
    // real time in seconds.
    void Track(const engine::Camera* screen, const engine::Vec3& eye, const engine::Quat& rotation, double now);
    // Moves a view of this frame as the glide moves the screen camera's view (the same rigid
    // change for every camera, so a camera drawing over its parent's picture stays with it).
    void Apply(engine::Vec3& eye, engine::Quat& rotation) const;
    bool gliding() const { return gliding_; }

private:
    const engine::Camera* screen_ = nullptr; // compared, never used: it may be gone
    engine::Vec3 fromEye_{0}, drawnEye_{0}, cameraEye_{0};
    engine::Quat fromRotation_{1, 0, 0, 0}, drawnRotation_{1, 0, 0, 0}, cameraRotation_{1, 0, 0, 0};
    double start_ = 0, lastDrawn_ = -1;
    bool gliding_ = false;
};

} // namespace render
