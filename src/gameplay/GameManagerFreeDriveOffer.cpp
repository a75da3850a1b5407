// The free-drive vehicle offer: driving into a parked car asks for a rewarded video; its reward
// puts the player into that car where the old one stood, and a display car takes the parked
// car's place a little later.
#include "gameplay/GameManager.h"

#include "gameplay/GameplayObjects.h"

#include "ads/Data_Quarro.h"
#include "ads/RewardedAdsController.h"
#include "camera/CameraFollow.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "physics/Rigidbody.h"
#include "state/GlobalConstant.h"
#include "track/VehicleStandardInput.h"

#include <algorithm>
#include <iterator>

namespace gameplay {

using engine::At;
using namespace gameplay;
using G = state::GlobalConstant;

namespace {

constexpr float kSwapDelay = 0.5f;
constexpr float kDisplayCarDelay = 15;
constexpr float kOldVehicleLifetime = 5;
constexpr int kOfferedVehicles[] = {1, 4, 5, 11, 20, 22, 24, 25, 33};

constexpr int kWideCameraVehicle = 4;
constexpr float kOfferCameraHeight = 3;
constexpr float kWideCameraDistance = 6.25f;
constexpr float kOfferCameraDistance = 5.75f;

bool IsOffered(int vehicle) {
    return std::find(std::begin(kOfferedVehicles), std::end(kOfferedVehicles), vehicle) !=
           std::end(kOfferedVehicles);
}

} // namespace

void GameManager::watchvideoadtonewcar() {
    G::watchvideo = kFreeDriveVehicleOffer;
    ++G::freevehiclead;
    ads::Data_Quarro::SendFreeModeVehicleAD(G::freevehiclead, "Free Mode");
    carOfferPending_ = true;
    if (ads::RewardedAdsController* ads = ads::RewardedAdsController::Instance.getOrNull())
        ads->ShowRewardedAd("Free_Panel_Rewarded");
    else
        engine::log::Warning("vehicle offer not requested: no RewardedAdsController");
}

// One swap per advert asked for, however often the reward is reported.
void GameManager::watchvideoadtonewcardone() {
    if (!carOfferPending_) return;
    carOfferPending_ = false;
    Invoke(&GameManager::NewCarCall, kSwapDelay);
}

void GameManager::NewCarCall() {
    engine::GameObject& offered = FreeModeAdVehicle.get();
    Show(&offered, false);

    // A car outside the offer list (content naming no known vehicle) grants nothing; the offer
    // still ends, so the clock runs again and the next parked car can be offered.
    const bool swap = IsOffered(watchvideoCarno);
    // The offered vehicle is looked up before the player's one is put away.
    const engine::Prefab prefab =
        swap ? engine::Resources::Load(At(vehicles, watchvideoCarno, "GameManager.vehicles")) : nullptr;
    if (swap) {
        tempobj1 = vehicleObj;
        Show(tempobj1, false);
        currentVehicle = watchvideoCarno;
    } else {
        engine::log::Warning("vehicle offer of '", offered.name, "': vehicle ", watchvideoCarno,
                             " is not an offered vehicle; nothing swapped");
    }

    // The next display car stands where the offered car stood and appears a little later.
    engine::Transform& display = At(threecars, temp, "GameManager.threecars")->transform();
    display.SetPositionAndRotation(offered.transform().position(), offered.transform().rotation());
    NextVehicle = &display.gameObject();
    Invoke(&GameManager::Nextvehiclewait, kDisplayCarDelay);
    temp = (temp + 1) % 3;

    ApplySoundSetting();
    if (swap) {
        engine::GameObject& vehicle = engine::Instantiate(prefab, &VehicleParent.get());
        vehicleObj = &vehicle;
        physics::Rigidbody& body = *RequireComponent<physics::Rigidbody>(vehicle, "the offered vehicle");
        body.angularDrag = 1;
        playerRig = &body;
        TakeVehicle(vehicle);
        auto& settings = FollowCamera(*this).smoothFollowSettings;
        settings.height = kOfferCameraHeight;
        settings.distance = currentVehicle == kWideCameraVehicle ? kWideCameraDistance : kOfferCameraDistance;

        const engine::Transform& old = tempobj1->transform();
        vehicle.transform().SetPositionAndRotation(old.position(), old.rotation());
        body.isKinematic = false;
        Show(&vehicle, true);
    }
    G::Stoptimer = false;
    G::Videoplay = false;
    Show(Newcarwatchvideoad, false);
    G::BigStunt = false;
    vsi->brake = 0;
    vsi->steer = 0;
    vsi->IsNitroup();
    Show(Giftpack, true);
    if (swap) engine::Engine::Current().Destroy(tempobj1.get(), kOldVehicleLifetime);
}

void GameManager::Nextvehiclewait() { Show(NextVehicle, true); }

} // namespace gameplay
