// The cut scenes that open career, mega-ramp and GT-stunt runs, their skip, and the aiming
// camera at the start of driving.
#include "gameplay/GameManager.h"

#include "gameplay/GameplayObjects.h"
#include "engine/ui/InterfaceSounds.h"
#include "gameplay/selectcontrols.h"

#include "ads/RewardedAdsController.h"
#include "camera/CameraFollow.h"
#include "engine/media/Camera.h"
#include "physics/Rigidbody.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/VehicleStandardInput.h"

namespace gameplay {

using engine::At;
using namespace gameplay;
using G = state::GlobalConstant;

namespace {
const engine::Vec3 kMegaRampDropStart{-2515.0f, -10.0f, -315.0f};
constexpr float kParachuteDrag = 8.5f;
} // namespace

// Null in other modes. Endingcut tests for that, but MountOnCutscene dereferences the result, so
// it may run only in these three modes.
const GameManager::Objects* GameManager::CutsceneList() const {
    switch (G::modeno) {
    case state::kCareer:
        return &Cutscene;
    case state::kMegaRamp:
        return &MegaCutscene;
    case state::kGtStunt:
        return &GtstuntCutscene;
    default:
        return nullptr;
    }
}

// Skipping cancels no pending Invoke. Instead each timed step of the cut scene tests this flag
// first and returns, which breaks the chain.
bool GameManager::CutsceneSkipped() const { return G::Cutsceneskipbtn; }

// The vehicle rides its mount in the cut scene until it is released, then drops or is handed over.
void GameManager::MountOnCutscene() {
    // The counter starts at 1 and the lists at 0, so cut scene 1 uses mount 0 and list entry 0.
    const int k = G::CutSceneCounter;
    const std::vector<Place>& mounts = G::modeno == state::kMegaRamp  ? MegaCutscenepos
                                       : G::modeno == state::kGtStunt ? GtstuntCutscenepos
                                                                      : Cutscenepos;
    engine::Transform& mount = At(mounts, k - 1, "GameManager cut-scene mounts").get();
    engine::Transform& vehicle = vehicleObj->transform();
    vehicle.SetParent(&mount, false);
    vehicle.SetLocalPosition({0, 0, 0});
    vehicle.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // Keeps physics from pulling the vehicle off its mount. ReleaseVehicleFromCutscene lifts the
    // freeze on both the played and the skipped path; cut scene 2 lifts it earlier, for the drop.
    if (physics::Rigidbody* body = vehicleBody())
        body->constraints = physics::RigidbodyConstraints::FreezeAll;
    Show(At(*CutsceneList(), k - 1, "GameManager cut-scene list"), true);
    // The delays add up to the hand-over in Endingcut. Cut scene 1 takes 6.4 + 0.95 = 7.35 s; cut
    // scene 2 goes through two more steps, 9.35 + 4.15 + 2.2 + 0.95 = 16.65 s; the others take 4.4
    // + 0.95 = 5.35 s.
    switch (k) {
    case 1:
        Invoke(&GameManager::Endcutscene, 6.4f);
        break;
    case 2:
        Invoke(&GameManager::Endcutscene2, 9.35f);
        break;
    default:
        Invoke(&GameManager::Endcutscene, 4.4f);
        break;
    }
}

void GameManager::Endcutscene2() {
    if (CutsceneSkipped()) return;
    Show(&vehicleObj->transform().GetChild(0).gameObject(), true);
    Invoke(&GameManager::Endcutscene1, 4.15f);
}

void GameManager::Endcutscene1() {
    if (CutsceneSkipped()) return;
    engine::Transform& vehicle = vehicleObj->transform();
    vehicle.SetParent(&VehicleParent.get(), true);
    // Child order in the vehicle matters: child 0 is switched on by Endcutscene2, child 1 is what
    // the camera follows.
    engine::Transform& pivot = vehicle.GetChild(1);
    camera::CameraFollow& follow = FollowCamera(*this);
    follow.target = &pivot;
    follow.targetFixedPosition = &pivot;
    if (G::CutSceneCounter == 2) {
        physics::Rigidbody* body = vehicleBody();
        if (body) {
            body->drag = kParachuteDrag;
            body->constraints = physics::RigidbodyConstraints::None; // it leaves the mount and drops
        }
        // The drop point depends on the mode. Career starts 10 above the level's own spot, so a
        // spot at height 50 gives 60. Mega-ramp uses one fixed point for every level. GT-stunt
        // takes its position from child 0, lowered by 10, and only its rotation from the current
        // level.
        if (G::modeno == state::kCareer) {
            const engine::Transform& spot = vehiclePos->GetChild(currentLevel);
            vehicle.SetPosition(spot.position() + engine::Vec3(0, 10, 0));
            vehicle.SetLocalRotation(spot.rotation());
        } else if (G::modeno == state::kMegaRamp) {
            vehicle.SetPositionAndRotation(kMegaRampDropStart, engine::EulerToQuat({0, 180, 0}));
        } else if (G::modeno == state::kGtStunt) {
            vehicle.SetPosition(vehiclePos->GetChild(0).position() - engine::Vec3(0, 10, 0));
            vehicle.SetLocalRotation(vehiclePos->GetChild(currentLevel).rotation());
        }
    }
    RequireComponent<engine::Camera>(MotionBlur.get(), "GameManager.MotionBlur")->depth = 1;
    Invoke(&GameManager::Endcutscene, 2.2f);
}

void GameManager::Endcutscene() {
    if (CutsceneSkipped()) return;
    Show(Skipbtncutscene, false);
    // Goes up 0.95 s before Endingcut hides the cut scene and hands the vehicle over.
    Show(Fadeimagenew, true);
    Invoke(&GameManager::Endingcut, 0.95f);
}

// Shared by the natural end and the skip, so the vehicle may still be frozen on its mount or
// already released by Endcutscene1. Reparenting and clearing the constraints work from either
// state.
void GameManager::ReleaseVehicleFromCutscene() {
    vsi->race = 0;
    vehicleObj->transform().SetParent(&VehicleParent.get(), true);
    if (physics::Rigidbody* body = vehicleBody()) body->constraints = physics::RigidbodyConstraints::None;
    OnVehicle();
    Show(Skipbtncutscene, false);
    RequireComponent<selectcontrols>(Controlspanle.get(), "GameManager.Controlspanle")->Counterstart();
    Invoke(&GameManager::followtime, 0.6f);
}

void GameManager::Endingcut() {
    if (CutsceneSkipped()) return;
    // With no list or a counter outside 1 to 3 nothing is hidden, yet the vehicle is still
    // released, so the run can start.
    if (const Objects* list = CutsceneList(); list && G::CutSceneCounter >= 1 && G::CutSceneCounter <= 3)
        Show(At(*list, G::CutSceneCounter - 1, "GameManager cut-scene list"), false);
    ReleaseVehicleFromCutscene();
}

void GameManager::CutsceneSkip() {
    // Must be set for the steps still queued: after a skip 2 s into cut scene 1, Endcutscene still
    // fires at 6.4 s and returns at once, so the vehicle is not released twice.
    G::Cutsceneskipbtn = true;
    Show(Skipbtncutscene, false);
    for (const Objects* list : {&Cutscene, &GtstuntCutscene, &MegaCutscene})
        for (const Object& o : *list)
            Show(o, false);
    ReleaseVehicleFromCutscene();
}

void GameManager::followtime() {
    Show(AimCamera, true);
    SetDrivingCameraEnabled(false);
    // The aiming view lasts 7 s, so the driving camera returns 0.6 + 7 = 7.6 s after the release.
    Invoke(&GameManager::followtime1, 7.0f);
}

void GameManager::followtime1() {
    Show(AimCamera, false);
    SetDrivingCameraEnabled(true);
}

void GameManager::TurroeialSkipFnt() {
    G::watchvideo = 10;
    engine::ui::InterfaceSounds::Click();
    // Without a controller no advert is requested, though watchvideo has already been set.
    if (ads::RewardedAdsController* ads = ads::RewardedAdsController::Instance.getOrNull())
        ads->ShowRewardedAd("Turroeial_Skip_Rewarded");
}

void GameManager::TurroeialSkipFntD() { Invoke(&GameManager::waitTurroeialSkip, 0.4f); }

void GameManager::waitTurroeialSkip() {
    engine::Transform& vehicle = vehicleObj->transform();
    // The pose is relative to the vehicle's current parent, so the same numbers land elsewhere
    // under another parent. The body's velocity is left as it was.
    vehicle.SetLocalPosition({-2416.75f, -185.55f, 3776.2f});
    vehicle.SetLocalRotation(engine::EulerToQuat({0, 17, 0}));
}

} // namespace gameplay
