#include "track/PlayersRankManager.h"

#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

#include <limits>

namespace track {

namespace {

float DistanceOf(const engine::Ref<UserInfo>& racer) {
    const UserInfo* info = racer.getOrNull();
    return info ? info->_remainDistance : std::numeric_limits<float>::infinity();
}

} // namespace

void PlayersRankManager::Rank(std::vector<engine::Ref<UserInfo>>& racers) {
    // Insertion sort: stable, in place and allocation-free, and the list is short and nearly
    // sorted from the frame before, so it costs a handful of comparisons.
    for (std::size_t i = 1; i < racers.size(); ++i) {
        const float d = DistanceOf(racers[i]);
        std::size_t j = i;
        while (j > 0 && DistanceOf(racers[j - 1]) > d)
            --j;
        if (j == i) continue;
        engine::Ref<UserInfo> moving = std::move(racers[i]);
        for (std::size_t k = i; k > j; --k)
            racers[k] = std::move(racers[k - 1]);
        racers[j] = std::move(moving);
    }
}

int PlayersRankManager::PlayerIndex(const std::vector<engine::Ref<UserInfo>>& racers) {
    for (std::size_t i = 0; i < racers.size(); ++i)
        if (const UserInfo* info = racers[i].getOrNull(); info && info->isPlayer())
            return static_cast<int>(i);
    return -1;
}

void PlayersRankManager::Refresh() {
    const track::DrivingHost* gm = track::RunOrNull();
    if (gm && gm->win) return; // the order at the win is the result
    for (const auto& racer : AllPlayer)
        if (UserInfo* info = racer.getOrNull()) info->Measure();
    Rank(AllPlayer);
}

} // namespace track
