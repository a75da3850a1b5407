#include "camera/CameraChangePoint.h"

#include "camera/CameraFollow.h"
#include "physics/BoxCollider.h"
#include "state/GlobalConstant.h"

namespace {
constexpr float kSettle = 1; // seconds before the next point may act
}

void CameraChangePoint::ChangeHeightDamping(float delta) const {
    CameraFollow::instance->smoothFollowSettings.heightDamping += delta;
}

void CameraChangePoint::DisableBox() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->enabled = false;
}

void CameraChangePoint::OnTriggerEnter(engine::Collider& /*other*/) {
    if (!gameObject().CompareTag("Enter")) return;
    if (!GlobalConstant::CamerSetting && !GlobalConstant::rampcam) {
        GlobalConstant::rampcam = true;
        ChangeHeightDamping(-Height);
        DisableBox();
        Invoke(&CameraChangePoint::Ok, kSettle);
    } else if (GlobalConstant::CamerSetting && !GlobalConstant::rampcam) {
        GlobalConstant::rampcam = true;
        ChangeHeightDamping(Height);
        DisableBox();
        Invoke(&CameraChangePoint::Ok1, kSettle);
    }
}

void CameraChangePoint::Ok() {
    GlobalConstant::CamerSetting = true;
    GlobalConstant::rampcam = false;
}

void CameraChangePoint::Ok1() {
    GlobalConstant::rampcam = false;
    GlobalConstant::CamerSetting = false;
}

void CameraChangePoint::ResetCamValue() {
    if (GlobalConstant::CamerSetting) ChangeHeightDamping(Height);
    GlobalConstant::rampcam = false;
    GlobalConstant::CamerSetting = false;
}
