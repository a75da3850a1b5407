// The lost run: the loss sequence with its events per cause, the revive from the last save point,
// the skip of a failed level for a rewarded video, and the reset and flip buttons.
#include "gameplay/GameManager.h"

#include "gameplay/GameplayObjects.h"
#include "gameplay/TimerCountDown.h"

#include "ads/AdsManager.h"
#include "ads/Data_Quarro.h"
#include "ads/RewardedAdsController.h"
#include "camera/CameraFollow.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "services/AnalyticsNames.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"
#include "track/VehicleStandardInput.h"
#include "track/moneyadd.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameplay {

using namespace gameplay;
using G = state::GlobalConstant;
namespace keys = state::keys;
namespace errors = services::analytics_names::errors;

namespace {

constexpr float kReviveExtraSeconds = 50;
constexpr float kReviveLift = 1.5f;
constexpr float kResetLift = 1.0f;
constexpr float kResetButtonTopSpeed = 15; // free drive and parking reset only below this speed

const engine::Quat kTurnedAround = engine::EulerToQuat({0, 180, 0});

track::moneyadd& HurdleLatchOf(engine::GameObject& vehicle) {
    return *RequireComponent<track::moneyadd>(vehicle, "the player's vehicle");
}

} // namespace

// --- the loss

void GameManager::MissionFail() {
    if (isGameOver) return;
    isGameOver = true;
    Show(gameplayPanel, false);
    StartCoroutine(LossSequence());
}

void GameManager::blasteffect() {
    if (win) return;
    gameover = true;
    Show(gameplayPanel, false);
    Invoke(&GameManager::MissionFail, 3.0f);
}

engine::Routine GameManager::LossSequence() {
    co_await engine::Seconds{1};

    ApplySoundSetting();
    Show(missionFailPanel, true);
    lossShown_ = true;
    CalculateGameTime();
    const int ringCoins = CollectCoins * state::wallet::kCoinsPerRing;
    levelfailcoin->text = std::to_string(ringCoins);
    for (auto& source : BgSound)
        source->Stop();
    for (auto& source : RadioSound)
        source->Stop();

    if (G::modeno == state::kParking) {
        services::firebasecall::Event(services::analytics_names::ParkingFailedHitHurdles(currentLevel));
    } else {
        // Time over when the level timer ran out: its time-out, or a count-down below zero.
        // Count-up clocks (free drive, the character chain) never run out.
        const TimerCountDown* t = timer();
        const bool timeOver = t && (t->timeOut || t->totalTime < 0);
        const auto event = timeOver
                               ? services::analytics_names::LevelFailedTimeOver(G::modeno, currentLevel)
                               : services::analytics_names::LevelFailedDownTrack(G::modeno, currentLevel);
        if (event) services::firebasecall::Event(*event);
        const std::string reason =
            timeOver ? services::analytics_names::kFailTimeOver : services::analytics_names::kFailDownTrack;
        ads::Data_Quarro::SendFailEvent(currentLevel, reason, G::ModeName, currentMode);
        services::GameAnalytics::NewProgressionEvent(
            platform::ProgressionStatus::Fail,
            services::analytics_names::ProgressionFail(currentMode, reason, currentLevel));
    }

    // The ring coins were paid as they were collected: this only shows them.
    const int steps = std::max(numOfiteration, 0);
    const int step = steps > 0 ? ringCoins / steps : 0;
    const int remainder = steps > 0 ? ringCoins % steps : ringCoins;
    coinsSource->Play();
    for (int i = 0; i < steps; ++i) {
        tempMoney += step;
        levelfailtotalcoin->text = std::to_string(tempMoney);
        co_await engine::Seconds{rate};
    }
    tempMoney += remainder;
    levelfailtotalcoin->text = std::to_string(tempMoney);
    coinsSource->Stop();
}

// --- the revive: from the last save point with 50 s more, else from the level's start

void GameManager::ResetGame() {
    // A lost run has no revive, and one revive on its way is enough for one advert.
    if (isGameOver || IsInvoking(&GameManager::WaitResetGame)) return;
    Invoke(&GameManager::WaitResetGame, 0.5f);
}

void GameManager::WaitResetGame() {
    if (isGameOver) return;
    ApplySoundSetting();
    Radiobtn();
    if (Savepoint) {
        engine::Guarded(errors::kVehicleObject, [&] { PlaceAtSavePoint(kReviveLift); });
        engine::Guarded(errors::kWatchVideoAdPanel, [&] { Show(WatchVideoAdPanel, false); });
        engine::Guarded(errors::kGameplayPanel, [&] { Show(gameplayPanel, true); });
        engine::Guarded(errors::kTimerObj, [&] {
            TimerCountDown* t = timer();
            if (!t) throw engine::MissingReference("GameManager.timerobj carries no TimerCountDown");
            t->totalTime += kReviveExtraSeconds;
        });
        ++G::totalsavepoint;
        engine::Guarded(errors::kMainCam,
                        [&] { FollowCamera(*this).smoothFollowSettings.followVelocity = false; });
        totalTime += kReviveExtraSeconds;
        ReleaseVehicle(errors::kVehicleObjectAgain);
        return;
    }
    engine::Guarded(errors::kVehicleObjectElseAgain, [&] { PlaceAtLevelStart(true); });
    ReleaseVehicle(errors::kVehicleObjectElseAgain);
    vsi->brake = 0;
    vsi->steer = 0;
    vsi->IsNitroup();
}

void GameManager::PlaceAtSavePoint(float lift) {
    engine::Transform& spot = resetpos->transform();
    vehicleObj->transform().SetPositionAndRotation(spot.position() + engine::Vec3(0, lift, 0),
                                                   spot.rotation());
}

// Revives use the parking and monster-truck spawn spots; the reset button uses the general ones.
void GameManager::PlaceAtLevelStart(bool reviveSpots) {
    engine::Transform& vehicle = vehicleObj->transform();
    auto at = [&](const engine::Transform& spot) {
        vehicle.SetPositionAndRotation(spot.position(), spot.rotation());
    };
    switch (G::modeno) {
    case state::kMegaRamp:
        vehicle.SetPositionAndRotation(vehiclePos->GetChild(0).position(), kTurnedAround);
        break;
    case state::kGtStunt:
        PlaceOnGtStuntStart(vehicle);
        break;
    case state::kParking:
        at(reviveSpots ? ParkingvehiclePos->GetChild(currentLevel) : vehiclePos->GetChild(currentLevel));
        break;
    case state::kMonsterTruck:
        at(reviveSpots ? MTvehiclePos->GetChild(currentLevel) : vehiclePos->GetChild(currentLevel));
        break;
    default:
        at(vehiclePos->GetChild(currentLevel));
        break;
    }
}

// Dynamic again and from rest (a revived or reset car does not keep the speed it crashed with);
// hurdles count again.
void GameManager::ReleaseVehicle(const char* suffix) {
    engine::Guarded(suffix, [&] {
        engine::GameObject& vehicle = vehicleObj.get();
        physics::Rigidbody& body = *RequireComponent<physics::Rigidbody>(vehicle, "the player's vehicle");
        body.isKinematic = false;
        body.SetVelocity({0, 0, 0});
        body.SetAngularVelocity({0, 0, 0});
        HurdleLatchOf(vehicle).oncetime1 = false;
    });
}

// --- the flip and reset buttons, and the reset volumes

void GameManager::reset() {
    engine::Transform& vehicle = vehicleObj->transform();
    vehicle.SetPosition(vehicle.position() + engine::Vec3(-2.0f, 1.75f, 2.0f));
    vehicle.SetRotation(engine::EulerToQuat({0, vehicle.eulerAngles().y, 0}));
}

void GameManager::resetbtn() {
    if (G::modeno == state::kFreeDrive || G::modeno == state::kParking) {
        auto* controller =
            RequireComponent<physics::VehicleController>(vehicleObj.get(), "the player's vehicle");
        if (controller->m_speed < kResetButtonTopSpeed) controller->ResetVehicle();
        return;
    }
    if (physics::Rigidbody* body = vehicleBody()) body->isKinematic = true;
    HurdleLatchOf(vehicleObj.get()).oncetime1 = true;
    Show(SaveText, true);
    Invoke(&GameManager::WaitInterReset, 0.05f);
}

void GameManager::WaitInterReset() {
    if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) ads->ShowInterstitial("_Resetbtn");
    Invoke(&GameManager::InterReset, 0.2f);
}

void GameManager::InterReset() {
    if (Savepoint)
        PlaceAtSavePoint(kResetLift);
    else
        PlaceAtLevelStart(false);
    ReleaseVehicle(errors::kVehicleObjectAgain);
}

void GameManager::ResetVehicle() {
    engine::Transform& vehicle = vehicleObj->transform();
    switch (G::modeno) {
    case state::kMegaRamp:
        vehicle.SetPositionAndRotation(vehiclePos->GetChild(0).position(), kTurnedAround);
        break;
    case state::kGtStunt:
        PlaceOnGtStuntStart(vehicle);
        break;
    default: {
        const engine::Transform& spot = startPointPositions->GetChild(currentLevel);
        vehicle.SetPositionAndRotation(spot.position(), spot.rotation());
        break;
    }
    }
}

// --- skipping the failed level for a rewarded video

void GameManager::SkipLevelFailAd() {
    if (!lossShown_ || skipPaid_) return;
    G::watchvideo = kSkipFailedLevelOffer;
    if (ads::RewardedAdsController* ads = ads::RewardedAdsController::Instance.getOrNull())
        ads->ShowRewardedAd("Fail_Panel_Skiplevlebtn_Rewarded");
}

void GameManager::SkipLevelFailAdDone() {
    if (!lossShown_ || skipPaid_) return;
    skipPaid_ = true;
    Invoke(&GameManager::waitSkipLevelFail, 0.5f);
}

// The failed level counts as passed. The counter keeps the larger of what it held and the level
// after this one, so skipping a replayed early level never closes levels already open.
void GameManager::waitSkipLevelFail() {
    Show(missionFailPanel, false);
    const state::IntKey key = keys::ModeLevelsUnlocked(currentMode);
    const int passed = currentLevel <= kLastLevelThatUnlocks ? currentLevel + 1 : currentLevel;
    levelsUnlocked = std::max(state::Get(key), passed);
    state::Set(key, levelsUnlocked);
    // Leaving the screen for the next level is the next-level button's job.
    if (const engine::Operation* next = type.FindOperation("Next"))
        next->Call(*this, nullptr);
    else
        engine::log::Warning("skipped level ", currentLevel, ": no next-level operation to go on with");
}

} // namespace gameplay
