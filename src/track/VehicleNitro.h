#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/KeyCode.h"
#include "physics/Rigidbody.h"

namespace track {

// A keyboard-only nitro for desktop builds: the nitro key pushes the vehicle along its nose while
// it is slower than maxVelocity, continuously (Acceleration) or one kick per press (Impulse).
class VehicleNitro final : public engine::Behaviour {
public:
    enum class Mode : int { Acceleration = 0, Impulse = 1 };

    Mode mode = Mode::Acceleration;
    float value = 10;
    float maxVelocity = 50;
    engine::KeyCode key = engine::KeyCode::N;
    engine::Ref<physics::Rigidbody> m_rigidbody;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    static inline const engine::TypeInfo<VehicleNitro> type{
        "VehicleNitro", engine::Fields{{"mode", &VehicleNitro::mode},
                                       {"value", &VehicleNitro::value},
                                       {"maxVelocity", &VehicleNitro::maxVelocity},
                                       {"key", &VehicleNitro::key}}};

private:
    bool KeyHeld() const;
    bool Slow() const;
    bool wasHeld_ = false;
};

} // namespace track
