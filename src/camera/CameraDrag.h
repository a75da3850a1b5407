#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Transform;
}

namespace camera {

// An orbit camera with smoothing: a drag turns it round `TargetLookAt` within its pitch limits,
// the scroll wheel zooms between its distance limits, and presets jump to the angle of one part
// of the car. It keeps above the water line (0.4 m) and glides towards its smoothed place.
class CameraDrag final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TargetLookAt;
    float Distance = 25;
    float DistanceMin = 10;
    float DistanceMax = 50;
    float mouseX = 0;
    float mouseY = 10;
    float startingDistance = 0;
    float desiredDistance = 0;
    float X_MouseSensitivity = 5;
    float Y_MouseSensitivity = 5;
    float MouseWheelSensitivity = 5;
    float Y_MinLimit = -40;
    float Y_MaxLimit = 80;
    float DistanceSmooth = 0.05f;
    float X_Smooth = 0.05f;
    float Y_Smooth = 0.1f;
    float velocityDistance = 0, velX = 0, velY = 0, velZ = 0;
    engine::Vec3 desiredPosition{0, 0, 0};
    engine::Vec3 position{0, 0, 0};
    bool keepAboveWater = true;
    float speed = 0.2f;

    void Start() override;
    void LateUpdate() override;

    void OnDrag();
    void Reset();
    void SetMianPos() { Reset(); }
    void SetHoodPos() { Preset(340, 10, 4.6f); }
    void SetRoofPos() { Preset(20, 35, 4); }
    void SetBodyPos() { Preset(35, 15, 5); }
    void SetWindowPos() { Preset(10, 20, 4); }
    void SetRimPos() { Preset(30, -15, 4); }
    void SetTuningStancePos() { Preset(260, 12, 4); }
    void SetLEDPos() { Preset(15, 15, 5); }
    void SetVinylsPos() { Preset(10, 15, 5); }

    static const engine::TypeInfo<CameraDrag> type;

private:
    void Preset(float x, float y, float distance);
};

} // namespace camera
