#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Transform;
}

namespace camera {

// An orbit camera for looking a car over: a drag on the view turns it about its centre, and
// preset buttons ease it to the angle and distance that show one part of the car (hood, roof,
// rims...). Rotation and distance ease by fixed shares per frame.
class CameraRotate final : public engine::Behaviour {
public:
    static inline engine::Ref<CameraRotate> instance;

    engine::Ref<engine::Transform> targetObject;
    engine::Vec3 targetOffset{0, 0, 0};
    float averageDistance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    float zoomDampening = 5;
    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    engine::Quat currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    engine::Vec3 position{0, 0, 0};
    bool isDragging = false;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    void OnBeginDrag() { isDragging = true; }
    void OnEndrag() { isDragging = false; }
    // Eases yaw, pitch and distance to (x, y, dd) over the next 20 frames.
    void SetPos(float x, float y, float dd);
    void SetMianPos() { SetPos(15, 10, 4.3f); }
    void SetHoodPaintPos() { SetPos(-10, 20, 4.3f); }
    void SetRoofPaintPos() { SetPos(35, 50, 4); }
    void SetBodyPaintPos() { SetPos(-70, 15, 4); }
    void SetWindowPaintPos() { SetPos(-10, 35, 4); }
    void SetRimPos() { SetPos(35, 10, 4); }
    void SetTuningStancePos() { SetPos(50, 10, 4); }
    void SetLEDPos() { SetPos(-80, 10, 4); }
    void SetVinylsPos() { SetPos(20, 20, 4.3f); }
    void SetUpgradePos() { SetPos(20, 5, 4); }

    static const engine::TypeInfo<CameraRotate> type;

private:
    void Init();
    engine::Routine MoveTo(float x, float y, float dd);
};

} // namespace camera
