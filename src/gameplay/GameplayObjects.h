#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <string>

namespace camera {
class CameraFollow;
}
namespace gameplay {

class GameManager;

} // namespace gameplay

namespace engine {
class Camera;
}

namespace gameplay {

// Small helpers the gameplay screen's components share.
// Where the mega-ramp vehicle starts and the height GT-stunt vehicles start at.
inline const engine::Vec3 kMegaRampStart{-2515.0f, -16.6f, -315.0f};
inline constexpr float kGtStuntStartHeight = -34.0f;

// The last level whose completion (or skip) opens the next, and the rewarded purpose code of the
// failed-level skip.
inline constexpr int kLastLevelThatUnlocks = 58;
inline constexpr int kSkipFailedLevelOffer = 14;
// The rewarded purpose code of the free-drive vehicle offer.
inline constexpr int kFreeDriveVehicleOffer = 5;

// Career, mega-ramp and GT-stunt runs open with a cut scene.
inline bool HasCutscenes(int gameType) { return gameType == 0 || gameType == 3 || gameType == 4; }

// Shows or hides an object; an unset or destroyed reference throws MissingReference naming it.
inline void Show(const engine::Ref<engine::GameObject>& object, bool visible) { object->SetActive(visible); }
inline void Show(const engine::Ref<engine::Transform>& object, bool visible) {
    object->gameObject().SetActive(visible);
}
inline void Show(engine::GameObject* object, bool visible) { object->SetActive(visible); }

// The component a content object must carry; throws BadValue naming what lacks it.
template <class T> T* RequireComponent(engine::GameObject& object, const char* what) {
    if (T* c = object.GetComponent<T>()) return c;
    throw engine::BadValue(std::string(what) + " ('" + object.name + "') has no " + T::type.name);
}

// The follow camera on the main camera rig, and the driving camera on its first child.
camera::CameraFollow& FollowCamera(const GameManager& gm);
engine::Camera& DrivingCamera(const GameManager& gm);

} // namespace gameplay
