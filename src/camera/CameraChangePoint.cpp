/*
 * Lowers the follow camera's height damping at one trigger and raises it again at the next. Two
 * statics shared by all points hold the phase: CamerSetting says the damping is lowered, and
 * rampcam blocks further points while a change settles. With damping 3 and Height 2 the pair gives
 * 3, 1, 3, so both points need the same Height.
 */
#include "camera/CameraChangePoint.h"

#include "camera/CameraFollow.h"
#include "physics/BoxCollider.h"
#include "state/GlobalConstant.h"

namespace camera {

namespace {
constexpr float kSettle = 1; // seconds before the next point may act
}

void CameraChangePoint::ChangeHeightDamping(float delta) const {
    CameraFollow::instance->smoothFollowSettings.heightDamping += delta;
}

void CameraChangePoint::DisableBox() {
    // Keeps this point from firing again; nothing in this class turns the box back on.
    if (auto* box = gameObject().GetComponent<physics::BoxCollider>()) box->enabled = false;
}

void CameraChangePoint::OnTriggerEnter(physics::Collider& /*other*/) {
    if (!gameObject().CompareTag("Enter")) return;
    if (!state::GlobalConstant::CamerSetting && !state::GlobalConstant::rampcam) {
        state::GlobalConstant::rampcam = true;
        ChangeHeightDamping(-Height);
        DisableBox();
        Invoke(&CameraChangePoint::Ok, kSettle);
    } else if (state::GlobalConstant::CamerSetting && !state::GlobalConstant::rampcam) {
        state::GlobalConstant::rampcam = true;
        ChangeHeightDamping(Height);
        DisableBox();
        Invoke(&CameraChangePoint::Ok1, kSettle);
    }
}

void CameraChangePoint::Ok() {
    // Only from here on does the next point take the raising branch.
    state::GlobalConstant::CamerSetting = true;
    state::GlobalConstant::rampcam = false;
}

void CameraChangePoint::Ok1() {
    state::GlobalConstant::rampcam = false;
    state::GlobalConstant::CamerSetting = false;
}

void CameraChangePoint::ResetCamValue() {
    // Clearing CamerSetting below means that a second reset, on this or another point, adds
    // nothing more.
    if (state::GlobalConstant::CamerSetting) ChangeHeightDamping(Height);
    state::GlobalConstant::rampcam = false;
    state::GlobalConstant::CamerSetting = false;
}

} // namespace camera
