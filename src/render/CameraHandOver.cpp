/*
 * Blends the drawn pose towards the new camera's live pose during a glide. Track must run before
 * the frame's Apply calls, which reuse its drawn and camera poses.
 */
#include "render/CameraHandOver.h"

#include <algorithm>

namespace render {

void CameraHandOver::Track(const engine::Camera* screen, const engine::Vec3& eye, const engine::Quat& rotation,
                           double now) {
    const bool watched = lastDrawn_ >= 0 && now - lastDrawn_ <= kLongestGap;
    if (screen != screen_) {
        gliding_ = watched && screen_ && screen && glm::distance(drawnEye_, eye) < kFarthest;
        // The glide starts from the drawn pose, read before it is overwritten below, so a change
        // in mid-glide does not jump.
        fromEye_ = drawnEye_;
        fromRotation_ = drawnRotation_;
        start_ = now;
        screen_ = screen;
    } else if (!watched) {
        gliding_ = false;
    }
    cameraEye_ = eye;
    cameraRotation_ = rotation;
    drawnEye_ = eye;
    drawnRotation_ = rotation;
    if (gliding_) {
        const float t = static_cast<float>(std::clamp((now - start_) / kSeconds, 0.0, 1.0));
        const float s = t * t * (3 - 2 * t); // eases in and out
        drawnEye_ = glm::mix(fromEye_, eye, s);
        drawnRotation_ = glm::slerp(fromRotation_, rotation, s);
        if (t >= 1) gliding_ = false;
    }
    lastDrawn_ = now;
}

void CameraHandOver::Apply(engine::Vec3& eye, engine::Quat& rotation) const {
    if (!gliding_) return;
    // The rotation from camera to drawn pose; offsets from the camera's eye turn with it.
    const engine::Quat turn = drawnRotation_ * glm::inverse(cameraRotation_);
    eye = drawnEye_ + turn * (eye - cameraEye_);
    rotation = glm::normalize(turn * rotation);
}

} // namespace render
