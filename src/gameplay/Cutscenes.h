#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Camera;
} // namespace engine
namespace physics {
class Rigidbody;
} // namespace physics

namespace gameplay {

// Shakes the camera it sits on: trauma (0..1) raised by the cut scenes decays over a second while
// the camera jitters about its unshaken pose, which is restored exactly afterwards.
class CameraShake final : public engine::Behaviour {
public:
    static inline engine::Ref<CameraShake> Instance;

    float _trauma = 0;
    float TraumaExponent = 1;
    engine::Vec3 MaximumAngularShake{5, 5, 5};
    engine::Vec3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};
    engine::Vec3 _lastPosition{0, 0, 0};
    engine::Vec3 _lastRotation{0, 0, 0};

    void Awake() override;
    void Update() override;
    void InduceStress(float stress);

    static const engine::TypeInfo<CameraShake> type;
};

// The cut-scene push: an animation event shakes the camera and drives the vehicle off its mount
// for 90 frames.
class CutScene2 final : public engine::Behaviour {
public:
    engine::Ref<physics::Rigidbody> Car;
    engine::Ref<engine::Camera> Cam;
    engine::Ref<engine::GameObject> Parachute;

    void Push();

    static const engine::TypeInfo<CutScene2> type;

private:
    engine::Routine Drive();
};

// The cut-scene shake: an animation event shakes the camera and plays this object's sound.
class CutScene3 final : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Cam;

    void Shake();

    static const engine::TypeInfo<CutScene3> type;
};

} // namespace gameplay
