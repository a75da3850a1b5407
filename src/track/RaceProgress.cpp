/*
 * Each frame takes the player's remaining distance from the rank manager's list, turns it into a
 * covered fraction and writes that to the bar and the text. Until there is a race, a rank list and
 * an initialized player, it leaves the display alone.
 */
#include "track/RaceProgress.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "track/MP_Manager.h"
#include "track/PlayersRankManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace track {

const engine::TypeInfo<RaceProgress> RaceProgress::type{
    "RaceProgress", engine::Fields{{"bar", &RaceProgress::bar}, {"percent", &RaceProgress::percent}}};

void RaceProgress::Update() {
    const MP_Manager* race = MP_Manager::Instance.getOrNull();
    const PlayersRankManager* ranks = race ? race->playersRankManager.getOrNull() : nullptr;
    if (!ranks) return;
    const int at = PlayersRankManager::PlayerIndex(ranks->AllPlayer);
    const UserInfo* player = at >= 0 ? ranks->AllPlayer[static_cast<std::size_t>(at)].getOrNull() : nullptr;
    if (!player || !player->isIntailzed) return;
    const float remain = player->_remainDistance;
    // The base is the longest distance seen, so driving away from the goal raises it: with a base
    // of 800, 600 left shows 25%; after backing off to 1000, it shows 0%.
    startDistance_ = std::max(startDistance_, remain);
    if (startDistance_ <= 0) return;
    const float covered = std::clamp(1.0f - remain / startDistance_, 0.0f, 1.0f);
    const int shown = static_cast<int>(std::floor(covered * 100.0f));
    if (shown == shown_) return;
    shown_ = shown;
    if (engine::ui::Image* image = bar.getOrNull()) image->fillAmount = covered;
    if (engine::ui::Text* text = percent.getOrNull()) {
        char line[16];
        std::snprintf(line, sizeof line, "%d%%", shown);
        text->text = line;
    }
}

} // namespace track
