#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

#include <string>

namespace gameplay {

// Small helpers the gameplay screen's components share.
// Where the mega-ramp vehicle starts and the height GT-stunt vehicles start at.
inline const engine::Vec3 kMegaRampStart{-2515.0f, -16.6f, -315.0f};
using track::kGtStuntStartHeight;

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

using track::DrivingCamera;
using track::FollowCamera;
using track::RequireComponent;

} // namespace gameplay
