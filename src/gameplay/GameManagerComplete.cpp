// The won run: the finish view, completion with the reward count-up and its payment, the unlock
// of the next level, vehicle prizes, achievements, the rating prompt, the double-reward and coin
// offers, and the play-time and earnings accounting of the run.
#include "gameplay/GameManager.h"

#include "gameplay/GameplayObjects.h"
#include "engine/ui/InterfaceSounds.h"
#include "gameplay/TimerCountDown.h"

#include "ads/Data_Quarro.h"
#include "ads/RewardedAdsController.h"
#include "camera/CameraFollow.h"
#include "engine/app/Application.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "services/AnalyticsNames.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"
#include "track/MP_Manager.h"
#include "track/UserInfo.h"
#include "track/VehicleStandardInput.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameplay {

using engine::At;
using namespace gameplay;
using G = state::GlobalConstant;
namespace keys = state::keys;
namespace errors = services::analytics_names::errors;

namespace {

// Purpose codes of this screen's rewarded offers (the reward router calls back by them); the
// failed-level skip's code is shared with the fail sequence.
constexpr int kCoinsOffer = 3;
constexpr int kDoubleRewardOffer = 4;
constexpr int kReviveOffer = 7;

constexpr int kCoinAdvertReward = 500;
constexpr int kFastFinishSeconds = 100;
constexpr int kRatePromptAfterCompletions = 3;
constexpr int kEarningsAchievementAbove = 49999;

// Vehicles won by completing a level of that index.
struct Prize {
    int level, vehicle, picture;
    bool notForMonsterTruck;
};
constexpr Prize kPrizes[] = {{2, 10, 0, true},   {9, 14, 1, true},   {14, 17, 2, false},
                             {19, 23, 3, false}, {24, 28, 4, false}, {28, 32, 5, false}};
constexpr int kParkingPrizeVehicle = 23; // in parking its pop-up offers vehicle 0 instead

bool IsPrizeLevel(int level) {
    return std::any_of(std::begin(kPrizes), std::end(kPrizes),
                       [level](const Prize& p) { return p.level == level; });
}

// The racer in a place of the race's rank list (leader first); MissingReference or
// IndexOutOfRange when the race has no manager or no such place.
track::UserInfo& RacerAt(int place) {
    return At(track::MP_Manager::Instance->playersRankManager->AllPlayer, place,
              "PlayersRankManager.AllPlayer")
        .get();
}

// The player leads the rank list. A race without a rank list has no winner to pay.
bool PlayerWonRace() {
    track::MP_Manager* race = track::MP_Manager::Instance.getOrNull();
    track::PlayersRankManager* ranks = race ? race->playersRankManager.getOrNull() : nullptr;
    if (!ranks || ranks->AllPlayer.empty()) return false;
    const track::UserInfo* first = ranks->AllPlayer.front().getOrNull();
    return first && first->isPlayer();
}

void MarkAchievement(int n) {
    if (state::Get(keys::AchievementClaimed(n)) == 0) state::Set(keys::AchievementAvailable(n), 1);
}

void AddEarnings(int coins) {
    if (state::Get(keys::AchievementClaimed(5)) != 0) return;
    if (state::wallet::AddEarnings(coins) > kEarningsAchievementAbove)
        state::Set(keys::AchievementAvailable(5), 1);
}

void StopFinishSound() {
    RequireComponent<engine::AudioSource>(G::finsihsound.get(), "GlobalConstant.finsihsound")->Stop();
}

void RequestRewarded(const char* placement) {
    if (ads::RewardedAdsController* ads = ads::RewardedAdsController::Instance.getOrNull())
        ads->ShowRewardedAd(placement);
    else
        engine::log::Warning("rewarded offer \"", placement, "\" not requested: no RewardedAdsController");
}

// The handlers act on the live controller only: a reward that arrives after the screen is gone
// does nothing.
template <void (GameManager::*Handler)()> void OnLiveController() {
    if (GameManager* gm = GameManager::instance.getOrNull()) (gm->*Handler)();
}

} // namespace

// --- the run's accounting

void GameManager::BeginRunAccounting() {
    startTime = static_cast<int>(engine::Time::time());
    startcoins = state::wallet::Balance();
    ads::Data_Quarro::SetRewardHandler(kCoinsOffer, OnLiveController<&GameManager::RewardUser>);
    ads::Data_Quarro::SetRewardHandler(kDoubleRewardOffer, OnLiveController<&GameManager::DoubleRewardDone>);
    ads::Data_Quarro::SetRewardHandler(kReviveOffer, OnLiveController<&GameManager::ResetGame>);
    ads::Data_Quarro::SetRewardHandler(kSkipFailedLevelOffer,
                                       OnLiveController<&GameManager::SkipLevelFailAdDone>);
    ads::Data_Quarro::SetRewardHandler(kFreeDriveVehicleOffer,
                                       OnLiveController<&GameManager::watchvideoadtonewcardone>);
}

void GameManager::EndRunAccounting() { CalculateGameTime(); }

// Each update adds the whole seconds since the last one (or since the run began), so a run's
// time is counted once however often completion, failure and leaving the screen ask.
void GameManager::CalculateGameTime() {
    const int now = static_cast<int>(engine::Time::time());
    const int total = state::Get(keys::GameTime) + (now - startTime);
    startTime = now;
    state::Set(keys::GameTime, total);
    if (total >= 600) MarkAchievement(1);
    if (total >= 1200) MarkAchievement(3);
}

// --- the win hand-over and the finish view

void GameManager::done() {
    Show(gameplayPanel, false);
    Show(missionFailPanel, false);
    Show(boosterparticle, false);
    if (G::modeno == state::kRace)
        Invoke(&GameManager::newcam1, 2.0f);
    else
        Invoke(&GameManager::newcam, 1.0f);
}

void GameManager::newcam() {
    G::drift = false;
    if (physics::Rigidbody* body = vehicleBody()) body->isKinematic = true;
    const int type = G::modeno;
    if (type == state::kParking) {
        Invoke(&GameManager::MissionComplete, 4.0f);
    } else if (type == state::kRace || type == state::kGtaMegaRamp) {
        Invoke(&GameManager::MissionComplete, 3.0f);
    } else {
        vsi->steer = -0.65f;
        Show(&vehicleObj->transform().GetChild(2).gameObject(), true);
        Show(&maincam->transform().GetChild(0).gameObject(), false);
        vehicleObj->transform().SetPositionAndRotation(FinalVehiclePosition->position(),
                                                       FinalVehiclePosition->rotation());
        FollowCamera(*this).enabled = false;
        Invoke(&GameManager::MissionComplete, 4.0f);
    }
}

void GameManager::newcam1() { Show(MulitplayerNewEndingP, true); }

// --- completion

void GameManager::MissionComplete() {
    if (isGameOver) return;
    isGameOver = true;
    Show(gameplayPanel, false);
    vsi->race = 0;
    vsi->brake = 0;
    engine::Time::SetTimeScale(1);

    if (G::modeno != state::kRace || PlayerWonRace()) UnlockNextLevel();
    if (levelsUnlocked >= 4) MarkAchievement(4);
    if (levelsUnlocked >= 14) MarkAchievement(6);
    StartCoroutine(CompleteSequence());
}

// Opens the next level when the one just won was the highest open one; replaying an earlier level
// changes nothing.
void GameManager::UnlockNextLevel() {
    const state::IntKey key = keys::ModeLevelsUnlocked(currentMode);
    const int unlocked = state::Get(key);
    levelsUnlocked = unlocked;
    if (unlocked <= kLastLevelThatUnlocks && unlocked == currentLevel) {
        levelsUnlocked = unlocked + 1;
        state::Set(key, levelsUnlocked);
        if (G::modeno == state::kRace) G::RaceWining = true;
    }
}

engine::Routine GameManager::CompleteSequence() {
    co_await engine::Seconds{1};
    co_await engine::Seconds{1};

    const bool race = G::modeno == state::kRace;
    rewardtex->text = std::to_string(levelreward);
    const int balance = state::wallet::Balance();
    ApplySoundSetting();
    canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
    for (auto& source : BgSound)
        source->Stop();
    for (auto& source : RadioSound)
        source->Stop();

    if (race) {
        Show(RaceCompletePanel, true);
        engine::Guarded(errors::kMpManagerUserInfo, [&] {
            if (RacerAt(0).isPlayer()) Show(At(MultiplayerObj, 4, "GameManager.MultiplayerObj"), true);
        });
    } else {
        Show(unlockbtn, true);
        Show(RewardedPanel, true);
    }

    CalculateGameTime();

    if (race) {
        bool computerThird = false;
        engine::Guarded(errors::kMpManagerUserInfoAgain,
                        [&] { computerThird = RacerAt(2).userType == track::UserType::AI; });
        if (computerThird) engine::Guarded(errors::kFinishSoundNotFound, StopFinishSound);
    } else if (G::modeno != state::kParking && G::modeno != state::kGtaMegaRamp) {
        engine::Guarded(errors::kFinishSoundAgain, [] {
            if (G::finsihsound) StopFinishSound();
        });
    }

    const int ringCoins = CollectCoins * state::wallet::kCoinsPerRing;
    coinscollectreward->text = std::to_string(ringCoins);
    leveltotlarewards = ringCoins + levelreward;
    doublereward = 2 * leveltotlarewards;
    AfterRewardText->text = std::to_string(3 * leveltotlarewards);
    rewardOffered_ = true;
    StartCoroutine(LevelCountUp(leveltotlarewards));

    // This run's earnings: the ring coins already paid while driving (the balance's growth since
    // the run began) and the level reward the count-up pays.
    levelEarning = balance - startcoins + levelreward;
    AddEarnings(levelEarning);

    engine::Guarded(errors::kTimerCountDownNotFound, [&] {
        TimerCountDown* t = timer();
        if (!t) throw engine::MissingReference("GameManager.timerobj carries no TimerCountDown");
        if (totalTime - t->totalTime <= kFastFinishSeconds) MarkAchievement(0);
    });

    ads::Data_Quarro::SendCompleteEvent(currentLevel, G::ModeName, currentMode);
    if (auto name = services::analytics_names::LevelComplete(G::modeno, currentLevel))
        services::firebasecall::Event(*name);
    services::GameAnalytics::NewProgressionEvent(
        platform::ProgressionStatus::Complete,
        services::analytics_names::ProgressionComplete(currentMode, currentLevel));

    ++rateuscounter;
    const int completions = state::Get(keys::RATEUSCONTER) + rateuscounter;
    state::Set(keys::RATEUSCONTER, completions);
    // On a prize level the vehicle pop-up takes the prompt's place.
    if (completions >= kRatePromptAfterCompletions && state::Get(keys::RateUS) == 0 &&
        (!race || PlayerWonRace()) && !IsPrizeLevel(currentLevel))
        Invoke(&GameManager::delayrateus, 1.5f);

    if (currentLevel < 1) co_return;
    AwardVehiclePrize();
}

void GameManager::AwardVehiclePrize() {
    for (const Prize& prize : kPrizes) {
        if (prize.level != currentLevel) continue;
        const state::IntKey owned = keys::Vehicle(prize.vehicle);
        if (state::Get(owned) != 0 || (prize.notForMonsterTruck && G::modeno == state::kMonsterTruck)) return;
        G::UnlockvehicleNO =
            prize.vehicle == kParkingPrizeVehicle && G::modeno == state::kParking ? 0 : prize.vehicle;
        G::unlockvehiclesprite = prize.picture;
        Show(unlockbtn, false);
        Show(UnlockVehiclePop, true);
        state::Set(owned, 1);
        return;
    }
}

// The level's reward is stored as the count-up starts, so leaving the screen (or the process
// ending) while the numbers still run cannot lose it; ring coins were paid as they were collected.
engine::Routine GameManager::LevelCountUp(int amount) {
    state::wallet::Add(levelreward);
    const int steps = std::max(numOfiteration, 0);
    const int step = steps > 0 ? amount / steps : 0;
    const int remainder = steps > 0 ? amount % steps : amount;
    coinsSource->Play();
    for (int i = 0; i < steps; ++i) {
        tempMoney += step;
        totallevelsreward->text = std::to_string(tempMoney);
        totallevelsreward1->text = totallevelsreward->text;
        co_await engine::Seconds{rate};
    }
    tempMoney += remainder;
    totallevelsreward->text = std::to_string(tempMoney);
    coinsSource->Stop();
    Invoke(&GameManager::btndelay, 2.5f);
}

void GameManager::btndelay() {
    Show(At(button, 0, "GameManager.button"), true);
    Show(At(button, 1, "GameManager.button"), true);
}

// --- the double-reward offer: twice the total on top, three times in all

void GameManager::DoubleReward() {
    if (!rewardOffered_ || doubleRewardPaid_) return;
    G::watchvideo = kDoubleRewardOffer;
    ++G::doublerewaredad;
    ads::Data_Quarro::SendDoubleReward(G::doublerewaredad, "Clik On Double Reward");
    RequestRewarded("DoubleReward_Rewarded_video");
}

// Paid once per run, at once: the count-up that follows only shows it.
void GameManager::DoubleRewardDone() {
    if (!rewardOffered_ || doubleRewardPaid_) return;
    doubleRewardPaid_ = true;
    Show(At(button, 2, "GameManager.button"), false);
    ApplySoundSetting();
    money = state::wallet::Add(doublereward);
    AddEarnings(doublereward);
    UserReward();
}

void GameManager::UserReward() {
    newrewared = doublereward + leveltotlarewards;
    Invoke(&GameManager::Counter, 0.5f);
}

void GameManager::Counter() { StartCoroutine(AdvertCountUp()); }

// Counts from what is shown up to the tripled total and stops there.
engine::Routine GameManager::AdvertCountUp() {
    Show(RewardedPanel, false);
    Show(missionCompletePanel, true);
    const int steps = std::max(numOfiteration, 0);
    conut = steps > 0 ? newrewared / steps : 0;
    reminder = steps > 0 ? newrewared % steps : newrewared;
    coinsSource->Play();
    for (int i = 0; i < steps; ++i) {
        if (newrewared >= tempMoney) tempMoney = std::min(tempMoney + conut, newrewared);
        totallevelsreward->text = std::to_string(tempMoney);
        totallevelsreward1->text = totallevelsreward->text;
        co_await engine::Seconds{rate};
    }
    tempMoney = newrewared;
    totallevelsreward->text = std::to_string(tempMoney);
    coinsSource->Stop();
    Show(RewardedPanel, false);
    Show(missionCompletePanel, true);
}

void GameManager::OnThanks() {
    engine::ui::InterfaceSounds::Click();
    Show(RewardedPanel, false);
    Show(missionCompletePanel, true);
}

// --- the coin offer

void GameManager::BuyCoinPack1() {
    G::watchvideo = kCoinsOffer;
    RequestRewarded("Gameplay_Coins_Rewarded");
}

void GameManager::RewardUser() {
    coinsText->text = std::to_string(state::wallet::Add(kCoinAdvertReward));
    ApplySoundSetting();
}

// --- the vehicle prize pop-up

void GameManager::OKbtn() {
    Show(UnlockVehiclePop, false);
    Show(unlockbtn, true);
    Show(GtCarModel, true);
    engine::ui::InterfaceSounds::Click();
}

// --- the rating prompt. Closing it brings back the result panel it covered.

void GameManager::delayrateus() {
    Show(Rateuspanel, true);
    Show(RewardedPanel, false);
    if (G::modeno == state::kRace) {
        Show(RaceCompletePanel, false);
        Show(promoimage1, false);
    } else {
        Show(promoimage, false);
    }
    state::Set(keys::RATEUSCONTER, 0);
}

void GameManager::rateus() {
    state::Set(keys::RateUS, 1);
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
    engine::ui::InterfaceSounds::Click();
    CloseRatePrompt();
}

void GameManager::rateusno() {
    state::Set(keys::RateUS, 1);
    CloseRatePrompt();
    engine::ui::InterfaceSounds::Click();
}

void GameManager::rateuslater() {
    state::Set(keys::RATEUSCONTER, 0);
    CloseRatePrompt();
    engine::ui::InterfaceSounds::Click();
}

void GameManager::CloseRatePrompt() {
    Show(Rateuspanel, false);
    Show(G::modeno == state::kRace ? RaceCompletePanel : missionCompletePanel, true);
}

} // namespace gameplay
