// The menu's side of the daily reward: what each day pays, and the advert that doubles a coin day.
#include "frontend/MainMenu.h"

#include "frontend/MenuAds.h"
#include "engine/ui/InterfaceSounds.h"

#include "ads/Data_Quarro.h"
#include "engine/ui/Text.h"
#include "services/firebasecall.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"

#include <array>
#include <string>

namespace frontend {

namespace keys = state::keys;

namespace {

// A positive coin amount decides the kind of day: coins are paid and the vehicles are not looked
// at. Only a day with 0 coins unlocks vehicles.
struct DayReward {
    int coins;                   // 0 on a vehicle day
    std::array<int, 2> vehicles; // -1: none
};

// Days 1 to 7.
constexpr std::array<DayReward, 7> kDays{{{5000, {-1, -1}},
                                          {0, {6, -1}},
                                          {10000, {-1, -1}},
                                          {20000, {-1, -1}},
                                          {40000, {-1, -1}},
                                          {0, {1, 5}},
                                          {0, {10, -1}}}};

// Days count from 1 and the table from 0, so day 3 reads entry 2. Day 0 and day 8 give null, which
// callers must check.
const DayReward* RewardOf(int day) {
    return day >= 1 && day <= static_cast<int>(kDays.size()) ? &kDays[static_cast<std::size_t>(day - 1)]
                                                             : nullptr;
}

constexpr float kAfterAdvert = 0.5f; // the advert has closed by then
constexpr int kDoublePurpose = 8;

} // namespace

void MainMenu::OnClaimPrizeDailyRewards(int day) {
    // Kept for NewRewarded, which runs later from a timer and has no day of its own.
    currentday = day;
    const DayReward* reward = RewardOf(day);
    if (!reward) return;
    if (reward->coins > 0) {
        coinsparticles->SetActive(true);
        // Storing the result in coins along with the label keeps ShowCoins from rewriting the same
        // text on the next update.
        coins = state::wallet::Add(reward->coins);
        coinsText->text = std::to_string(coins);
    } else {
        // There are no coins to double on a vehicle day. Day 6 unlocks vehicles 1 and 5; day 2
        // unlocks 6 and skips the -1.
        doublerewardbtn->SetActive(false);
        for (int vehicle : reward->vehicles)
            if (vehicle >= 0) state::Set(keys::Vehicle(vehicle), 1);
    }
    services::firebasecall::Event("days_playing" + std::to_string(day));
}

void MainMenu::RewardDouble() {
    frontend::menu_ads::ShowRewarded(kDoublePurpose, "2X_DailyReward_Rewarded");
    engine::ui::InterfaceSounds::Click();
}

void MainMenu::RewardDoubleDone() { Invoke(&MainMenu::NewRewarded, kAfterAdvert); }

// Pays the day's coins a second time: day 3 gave 10000 on claiming and gives 10000 more here,
// 20000 in all. A vehicle day, or a currentday of 0, adds nothing. The label follows through
// ShowCoins.
void MainMenu::NewRewarded() {
    if (state::Get(keys::UserProfiles) == 0) UserProfile->SetActive(true);
    if (const DayReward* reward = RewardOf(currentday); reward && reward->coins > 0)
        state::wallet::Add(reward->coins);
    ads::Data_Quarro::RestoreMasterVolume();
    dailyrewardp->SetActive(false);
}

} // namespace frontend
