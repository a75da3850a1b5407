/*
 * Splits the nitro by mode: Update looks for a new press each frame and gives the Impulse kick,
 * while FixedUpdate applies the Acceleration push on each physics step.
 */
#include "track/VehicleNitro.h"

#include "engine/ui/Input.h"
#include "track/DriverControls.h"

namespace track {

void VehicleNitro::OnEnable() { m_rigidbody = gameObject().GetComponent<physics::Rigidbody>(); }

bool VehicleNitro::KeyHeld() const {
    return engine::Engine::Current().GetService<track::DriverControls>().state().nitro ||
           (key != engine::KeyCode::None && engine::Input::GetKey(key));
}

bool VehicleNitro::Slow() const { return glm::length(m_rigidbody->velocity()) < maxVelocity; }

void VehicleNitro::Update() {
    const bool held = KeyHeld();
    if (mode == Mode::Impulse && held && !wasHeld_ && Slow())
        m_rigidbody->AddForce(transform().forward() * value, physics::ForceMode::VelocityChange);
    // Stored even when no kick was given, so a press made at or above maxVelocity is used up.
    wasHeld_ = held;
}

void VehicleNitro::FixedUpdate() {
    if (mode == Mode::Acceleration && KeyHeld() && Slow())
        m_rigidbody->AddForce(transform().forward() * value, physics::ForceMode::Acceleration);
}

} // namespace track
