#pragma once

#include "engine/core/TypeInfo.h"

namespace camera {

// A trigger on a ramp that changes how fast the driving camera follows the vehicle's height.
// Points come in pairs: the first lowers the height damping (the camera lags the car's climb),
// the second puts it back; each fires once per level run, and a respawn restores the damping.
// Only points whose own object is tagged "Enter" act.
class CameraChangePoint final : public engine::Behaviour {
public:
    float Height = 0;   // how much the height damping changes
    float Distance = 0; // kept for content; the camera distance is not changed by points
    bool enter = false; // kept for content

    void OnTriggerEnter(physics::Collider& other) override;
    void Ok();
    void Ok1();
    void ResetCamValue();

    static inline const engine::TypeInfo<CameraChangePoint> type{
        "CameraChangePoint",
        engine::Fields{{"Height", &CameraChangePoint::Height},
                       {"Distance", &CameraChangePoint::Distance},
                       {"enter", &CameraChangePoint::enter}},
        engine::Operations{{"Ok", &CameraChangePoint::Ok},
                           {"Ok1", &CameraChangePoint::Ok1},
                           {"ResetCamValue", &CameraChangePoint::ResetCamValue}}};

private:
    void ChangeHeightDamping(float delta) const;
    void DisableBox();
};

} // namespace camera
