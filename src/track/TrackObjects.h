#pragma once

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <string>
#include <string_view>

namespace engine {
class Camera;
} // namespace engine
namespace physics {
class Rigidbody;
} // namespace physics

namespace track {

class DrivingHost;

// What the track objects share: the level run, and the small object chores (show, untag,
// sounds) that every trigger does.
// The running level as the track objects see it; MissingReference when there is none.
DrivingHost& Run();
// The same, or nullptr outside a level run (a bare test scene, the menu).
DrivingHost* RunOrNull();

// Calls `operation` on the first component of `object` whose type publishes it (a panel above
// this folder, say). BadValue naming both when no component there has it.
void CallOn(engine::GameObject& object, std::string_view operation, const engine::Value& args = nullptr);

// The height GT-stunt vehicles start at, and are put back at.
inline constexpr float kGtStuntStartHeight = -34.0f;

// "Untagged": a handled trigger fires once.
inline constexpr const char* kUntagged = "Untagged";
inline void Untag(engine::GameObject& object) { object.SetTag(kUntagged); }

// The component a content object must carry; throws BadValue naming what lacks it.
template <class T> T* RequireComponent(engine::GameObject& object, const char* what) {
    if (T* c = object.GetComponent<T>()) return c;
    throw engine::BadValue(std::string(what) + " ('" + object.name + "') has no " + T::type.name);
}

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
