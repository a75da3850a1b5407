#pragma once

#include "engine/core/TypeInfo.h"
#include "track/UserInfo.h"

#include <vector>

namespace track {

// The racers in race order, leader first, sorted by distance to the goal every frame until the
// race is won; from then on the order stands as the result. It is sorted again before every
// physics step too, so a finish line crossed in that step reads the order of that moment.
class PlayersRankManager final : public engine::Behaviour {
public:
    std::vector<engine::Ref<UserInfo>> AllPlayer;

    void FixedUpdate() override { Refresh(); }
    void Update() override { Refresh(); }
    // Measures every racer and sorts, unless the race is won.
    void Refresh();

    // Stable sort by distance to go, smallest first, in place: racers at equal distance keep the
    // order they had. Racers whose object is gone sort last.
    static void Rank(std::vector<engine::Ref<UserInfo>>& racers);
    // Index of the first player entry, -1 when there is none.
    static int PlayerIndex(const std::vector<engine::Ref<UserInfo>>& racers);

    static inline const engine::TypeInfo<PlayersRankManager> type{
        "PlayersRankManager", engine::Fields{{"AllPlayer", &PlayersRankManager::AllPlayer}}};
};

} // namespace track
