#pragma once

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <string_view>

namespace gameplay {
class GameManager;
}
namespace engine {
class Camera;
} // namespace engine
namespace physics {
class Rigidbody;
} // namespace physics

namespace track {

// What the track objects share: the level run's controller, calls it publishes by name, and the
// small object chores (show, untag, sounds) that every trigger does.
// The gameplay controller of the running level; MissingReference when there is none.
gameplay::GameManager& Run();
// The same, or nullptr outside a level run (a bare test scene, the menu).
gameplay::GameManager* RunOrNull();

// Calls an operation from the controller's table by name. Used for the operations of the
// vehicle swaps and the character chain, which the controller publishes as it builds them:
// until it does, the call is reported as an error naming the operation.
void CallRun(std::string_view operation, const engine::Value& args = nullptr);

// Calls `operation` on the first component of `object` whose type publishes it (a panel above
// this folder, say). BadValue naming both when no component there has it.
void CallOn(engine::GameObject& object, std::string_view operation, const engine::Value& args = nullptr);

// "Untagged": a handled trigger fires once.
inline constexpr const char* kUntagged = "Untagged";
inline void Untag(engine::GameObject& object) { object.SetTag(kUntagged); }

// Shows or hides a referenced object; an unset reference throws MissingReference naming it.
inline void Show(const engine::Ref<engine::GameObject>& object, bool visible) { object->SetActive(visible); }
// Plays the audio source on an object; an object without one is a content fault.
void PlaySound(engine::GameObject& object);
void PlaySound(const engine::Ref<engine::GameObject>& object);

// The player's vehicle body (GameManager.vehicleObj); MissingReference when it has none.
physics::Rigidbody& VehicleBody();
// The camera on the first child of GameManager.maincam.
engine::Camera& DrivingCamera();
// The stored sub-mode ("Mode").
int StoredMode();

// The kids variant of the menu. The menu writes it when the player picks that variant.
inline bool kidsmode = false;

} // namespace track
