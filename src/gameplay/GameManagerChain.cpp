// The mega-ramp character chain: each track point hands the run to the next character and its
// vehicle, an ending point counts the vehicle that reached it, and the chain ends in a win when
// any ending point was reached, otherwise in a loss. Interstitials run between characters.
#include "gameplay/GameManager.h"

#include "gameplay/Characterinfo.h"
#include "gameplay/GameplayObjects.h"

#include "ads/AdPlacementComponents.h"
#include "ads/AdsManager.h"
#include "camera/CameraFollow.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "state/GlobalConstant.h"
#include "track/VehicleStandardInput.h"

namespace gameplay {

using engine::At;
using namespace gameplay;
using G = state::GlobalConstant;

namespace {

constexpr int kCharacters = 5;
constexpr float kOldVehicleLifetime = 1;
constexpr float kResultDelay = 5;
constexpr float kAdvertDelay = 3;

Characterinfo& CharacterPanel() {
    if (Characterinfo* panel = Characterinfo::instance.getOrNull()) return *panel;
    throw engine::MissingReference("Characterinfo.instance is not set: the map has no character markers");
}

} // namespace

// Camera and input follow the vehicle: the camera its pivot (child 1), the input its controller.
void GameManager::TakeVehicle(engine::GameObject& vehicle) {
    engine::Transform& pivot = vehicle.transform().GetChild(1);
    camera::CameraFollow& follow = FollowCamera(*this);
    follow.target = &pivot;
    follow.targetFixedPosition = &pivot;
    vsi->target = RequireComponent<physics::VehicleController>(vehicle, "the player's vehicle");
}

// The vehicle of the next character waits at its spot, kinematic until the character boards it.
// What content must provide is looked up before the current vehicle goes, so a map without its
// markers or spots keeps the run's vehicle.
void GameManager::NextCharacterVehicle() {
    Characterinfo& panel = CharacterPanel();
    const int character = newmodepos;
    const int next = At(vehicleindex, character - 1, "GameManager.vehicleindex");
    const engine::Transform& spot = vehiclePosGta->GetChild(character + 1);
    const engine::Prefab prefab = engine::Resources::Load(At(vehicles, next, "GameManager.vehicles"));

    engine::Engine::Current().Destroy(vehicleObj.get(), kOldVehicleLifetime);
    panel.Vehicledisable();
    Show(CharacterController, true);
    Show(CharacterCamer, true);
    newmodepos = character + 1;
    currentVehicle = next;
    engine::GameObject& vehicle = engine::Instantiate(prefab, &VehicleParent.get());
    vehicle.transform().SetPosition(spot.position());
    vehicle.transform().SetLocalRotation(spot.localRotation());
    vehicleObj = &vehicle;
    physics::Rigidbody& body = *RequireComponent<physics::Rigidbody>(vehicle, "the character's vehicle");
    body.isKinematic = true;
    playerRig = &body;
    TakeVehicle(vehicle);
    Show(FadeinImag, false);
}

// A plain point: the next character takes over.
void GameManager::Newplayer() {
    Show(gameplayPanel, false);
    Show(MotionBlur, false);
    G::OpenModeSelection = false;
    ++G::SuperheroCharters;
    NextCharacterVehicle();
    LastPoint = false;
    G::workingcheck = false;
    AdsCalling();
}

// An ending point: the vehicle that reached it is counted and shown there; then the next
// character, or the end of the chain once every character has driven.
void GameManager::Newplayer1() {
    Show(gameplayPanel, false);
    Show(MotionBlur, false);
    G::OpenModeSelection = false;
    G::ResetCharacter = G::SuperheroCharters;
    ++G::SuperheroCharters;
    LastPoint = true;
    G::workingcheck = false;
    CharacterPanel().Finsihcar();
    vsi->brake = 0;
    vsi->steer = 0;
    vsi->IsNitroup();
    if (G::SuperheroCharters > kCharacters) {
        Result();
        return;
    }
    NextCharacterVehicle();
    AdsCalling();
}

void GameManager::Result() {
    Show(FadeinImag, false);
    CharacterPanel().Setcam();
    Show(MotionBlur, false);
    Show(gameplayPanel, false);
    if (G::Endingpointcount <= 0) {
        gameover = false;
        Invoke(&GameManager::MissionFail, kResultDelay);
        return;
    }
    win = true;
    Show(vehicleObj, false);
    if (G::SuperheroCharters > kCharacters - 1 && LastPoint) {
        G::ResetCharacter = G::SuperheroCharters;
        G::SuperheroCharters = kCharacters + 1;
        CharacterPanel().Finsihcar();
    }
    Invoke(&GameManager::MissionComplete, kResultDelay);
}

// --- interstitials between characters

void GameManager::AdsCalling() {
    G::workingcheck = false;
    Show(FadeinImag, false);
    Show(AdsLoadingPanel, true);
    Invoke(&GameManager::AdsShow, kAdvertDelay);
}

void GameManager::AdsShow() {
    Show(FadeinImag, false);
    vsi->race = 0;
    vsi->IsNitroup();
    G::workingcheck = false;
    RequireComponent<ads::Adscaller_Quarro>(adscaller.get(), "GameManager.adscaller")->AdmobInterstitail1();
    Show(AdsLoadingPanel, false);
}

void GameManager::AdsShow1() {
    if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull())
        ads->ShowInterstitial("Gta_MegaRamp_Mode");
}

} // namespace gameplay
