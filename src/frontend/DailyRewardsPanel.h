#pragma once

#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace frontend {

// The daily-reward panel over the seven-day calendar: a tile per day (claimed tick, today's glow),
// the claim button while a reward is due and the time to the next one otherwise; a claim shows a
// pop-up with the day's picture and message and schedules a reminder naming tomorrow's reward.
// What a day pays is the menu's (it subscribes to the calendar's claims).
class DailyRewardsPanel final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> dayClaimed, dayToday; // days 1..7
    engine::Ref<engine::GameObject> claimButton, countdown, popup, doubleButton, profile;
    engine::Ref<engine::ui::Text> countdownText, popupText;
    engine::Ref<engine::ui::Image> popupImage;
    std::vector<std::string> rewardPictures, rewardNames, rewardMessages; // days 1..7
    bool keepOpen = false; // the panel stays up when the pop-up closes

    void OnEnable() override;
    void Update() override;

    void Claim();
    void ClosePopup();
    void Close();

    static const engine::TypeInfo<DailyRewardsPanel> type;

private:
    void Refresh();
    void ShowCountdown(std::int64_t seconds);

    std::int64_t shownSeconds_ = -1;
};

} // namespace frontend
