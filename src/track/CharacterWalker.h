#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace engine {
class Animator;
} // namespace engine
namespace physics {
class CharacterMotor;
} // namespace physics
namespace track {

class Joystick;

// Walks the on-foot character of the character chain: the on-screen joystick, or the driver
// controls that keys, pads and automation set (steer for sideways, accelerator minus brake for
// forwards), move it relative to the way its camera looks; it turns to face where it walks and
// tells its animator how fast it goes. Each character starts at its own spawn spot (by the
// number of characters used so far), and one that falls off the map starts there again.
class CharacterWalker final : public engine::Behaviour {
public:
    engine::Ref<Joystick> joystick;
    engine::Ref<engine::GameObject> view;                // the camera the controls are relative to
    engine::Ref<engine::Animator> animator;              // its float "Speed" drives the walk cycle
    std::vector<engine::Ref<engine::GameObject>> spawns; // one per character, in chain order
    float walkSpeed = 4.5f;                              // metres per second at full stick
    float turnSpeed = 540;                               // degrees per second
    float fallLimit = 25; // metres below its spawn at which a falling character starts again

    void OnEnable() override;
    void FixedUpdate() override;

    // The stick as this frame reads it: the joystick while a finger holds it, else the driver
    // controls. Length 0..1.
    engine::Vec2 Stick() const;
    // Back to the spawn spot of the character whose turn it is.
    void Respawn();

    static const engine::TypeInfo<CharacterWalker> type;

private:
    void SetPace(float metresPerSecond);

    physics::CharacterMotor* motor_ = nullptr;
    float yaw_ = 0;
    float spawnHeight_ = 0;
};

} // namespace track
