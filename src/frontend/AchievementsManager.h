#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace frontend {

// One achievement's row on the achievements panel: its claim button, the picture and tick shown
// once it is claimed, and the coins it pays.
class Achievements final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> claimButton, claimedImage, tick;
    int reward = 0;

    static const engine::TypeInfo<Achievements> type;
};

// The achievements panel: each time it opens it shows which achievements are claimed, which can be
// claimed now (and the menu's mark that says so) and which are still to earn; a claim pays the
// achievement's coins once.
class AchievementsManager final : public engine::Behaviour {
public:
    std::vector<engine::Ref<Achievements>> achievements; // indexed by achievement number
    engine::Ref<engine::GameObject> notification;
    engine::Ref<engine::ui::Text> coinsText; // the menu's coin balance
    bool canNotify = false;
    int achievementavailable = 0;

    void OnEnable() override;
    void ClaimAchievement(int i);

    static const engine::TypeInfo<AchievementsManager> type;
};

} // namespace frontend
