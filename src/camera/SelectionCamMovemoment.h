#pragma once

#include "engine/core/TypeInfo.h"
#include "platform/TouchPad.h"

namespace engine {
class Transform;
}

namespace camera {

// The garage's showcase camera: circles the shown vehicle about the vertical axis, following the
// player's swipes on the two touch pads and settling to a slow idle spin when nobody swipes. The
// spin is in degrees per frame; a swipe that starts on a button leaves it as it was for as long
// as that finger stays down.
class SelectionCamMovemoment final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> vehicleRoot;
    float cameraRotateSpeed = 5;
    engine::Ref<platform::TouchPad> touchPad, touchPad1;
    float x = 0;

    void Update() override;

    static inline const engine::TypeInfo<SelectionCamMovemoment> type{
        "SelectionCamMovemoment",
        engine::Fields{{"vehicleRoot", &SelectionCamMovemoment::vehicleRoot},
                       {"cameraRotateSpeed", &SelectionCamMovemoment::cameraRotateSpeed},
                       {"touchPad", &SelectionCamMovemoment::touchPad},
                       {"touchPad1", &SelectionCamMovemoment::touchPad1},
                       {"x", &SelectionCamMovemoment::x}}};

private:
    enum class Swipe { None, Holding, Moving };
    Swipe CurrentSwipe() const;
    // Follows the press of the first finger (or the mouse): whether it began on a button.
    void FollowPress();

    bool pressOnButtons_ = false;
};

} // namespace camera
