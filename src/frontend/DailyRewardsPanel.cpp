/*
 * Shows the state of the platform's reward calendar and lets the player claim the day that is due.
 * Update polls the remaining seconds and compares them with shownSeconds_, the value last drawn,
 * so the tiles and buttons are redone only when a wait starts or ends. Claim takes the reward from
 * the calendar, fills the pop-up from the per-day lists, refreshes the tiles and sets the
 * reminder. Closing the pop-up or the panel leads on to an interstitial advert.
 */
#include "frontend/DailyRewardsPanel.h"

#include "frontend/MenuAds.h"
#include "frontend/Mobilenotifaction.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "state/StoredKeys.h"

#include <cstdio>

namespace frontend {

namespace {
platform::DailyRewardsCalendar& Calendar() { return platform::Platform::Current().dailyRewards(); }
constexpr int kDays = platform::DailyRewardsCalendar::kDays;
} // namespace

const engine::TypeInfo<DailyRewardsPanel> DailyRewardsPanel::type{
    "DailyRewardsPanel",
    engine::Fields{{"dayClaimed", &DailyRewardsPanel::dayClaimed},
                   {"dayToday", &DailyRewardsPanel::dayToday},
                   {"claimButton", &DailyRewardsPanel::claimButton},
                   {"countdown", &DailyRewardsPanel::countdown},
                   {"popup", &DailyRewardsPanel::popup},
                   {"doubleButton", &DailyRewardsPanel::doubleButton},
                   {"profile", &DailyRewardsPanel::profile},
                   {"countdownText", &DailyRewardsPanel::countdownText},
                   {"popupText", &DailyRewardsPanel::popupText},
                   {"popupImage", &DailyRewardsPanel::popupImage},
                   {"rewardPictures", &DailyRewardsPanel::rewardPictures},
                   {"rewardNames", &DailyRewardsPanel::rewardNames},
                   {"rewardMessages", &DailyRewardsPanel::rewardMessages},
                   {"keepOpen", &DailyRewardsPanel::keepOpen}},
    engine::Operations{{"Claim", &DailyRewardsPanel::Claim},
                       {"ClosePopup", &DailyRewardsPanel::ClosePopup},
                       {"Close", &DailyRewardsPanel::Close}}};

void DailyRewardsPanel::OnEnable() {
    popup->SetActive(false); // the pop-up, and its double button, belong to one claim
    Refresh();
}

void DailyRewardsPanel::Update() {
    const std::int64_t left = Calendar().SecondsUntilDue();
    if (left != shownSeconds_) {
        // Only a change to or from zero swaps the claim button and the countdown: 1 to 0 refreshes
        // everything, 5 to 4 just the text. The old value is needed here, so ShowCountdown, which
        // overwrites it, comes after.
        if ((left == 0) != (shownSeconds_ == 0)) Refresh();
        ShowCountdown(left);
    }
}

// Ticks on the days claimed in this week of the calendar and a glow on the day the next claim pays;
// once day 7 is claimed and the next is due, a new week starts with no ticks.
void DailyRewardsPanel::Refresh() {
    platform::DailyRewardsCalendar& calendar = Calendar();
    const bool due = calendar.IsDue();
    const int next = calendar.NextDay();
    // With last day 3 and next day 4, days 1 to 3 are ticked and day 4 glows. After day 7 the full
    // row of ticks stays until the next claim is due.
    const int ticked = due && next == 1 ? 0 : calendar.LastDay();
    for (int day = 1; day <= kDays; ++day) {
        engine::At(dayClaimed, day - 1, "DailyRewardsPanel.dayClaimed")->SetActive(day <= ticked);
        engine::At(dayToday, day - 1, "DailyRewardsPanel.dayToday")->SetActive(day == next);
    }
    claimButton->SetActive(due);
    countdown->SetActive(!due);
    ShowCountdown(calendar.SecondsUntilDue());
}

void DailyRewardsPanel::ShowCountdown(std::int64_t seconds) {
    shownSeconds_ = seconds;
    char buffer[16];
    // Hours are taken modulo 100, which keeps the text at eight characters. 3661 s gives 01:01:01.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 100),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    countdownText->text.assign(buffer); // short enough to stay in the string's own buffer
}

void DailyRewardsPanel::Claim() {
    engine::ui::InterfaceSounds::Click();
    // A press while nothing is due makes its sound but opens no pop-up and sets no reminder.
    if (!Calendar().IsDue()) return;
    doubleButton->SetActive(true); // a vehicle day's grant hides it again
    // Must follow the line that shows the double button: the grant happens during this call, and
    // showing the button afterwards would undo its hiding.
    const int day = Calendar().Claim();
    popupImage->sprite = engine::At(rewardPictures, day - 1, "DailyRewardsPanel.rewardPictures");
    popupText->text = engine::At(rewardMessages, day - 1, "DailyRewardsPanel.rewardMessages");
    popup->SetActive(true);
    Refresh();
    // The day counts from 1 and the lists from 0, so the day itself is tomorrow's index: day 3
    // gives index 3, the fourth day, and day 7 wraps to index 0, the first.
    const int tomorrow = day % kDays;
    if (Mobilenotifaction* reminders = Mobilenotifaction::Instance.getOrNull())
        reminders->SendNotifaction(engine::At(rewardNames, tomorrow, "DailyRewardsPanel.rewardNames"),
                                   engine::At(rewardMessages, tomorrow, "DailyRewardsPanel.rewardMessages"));
}

void DailyRewardsPanel::ClosePopup() {
    popup->SetActive(false);
    // Unless keepOpen is set, the panel goes away together with its pop-up.
    if (!keepOpen) gameObject().SetActive(false);
    if (state::Get(state::keys::UserProfiles) == 0) profile->SetActive(true);
    frontend::menu_ads::ShowMediatorInterstitial();
}

void DailyRewardsPanel::Close() {
    gameObject().SetActive(false);
    frontend::menu_ads::ShowMediatorInterstitial();
}

} // namespace frontend
