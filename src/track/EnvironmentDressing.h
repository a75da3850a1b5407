#pragma once

#include "engine/core/TypeInfo.h"

namespace track {

// One level serves the four environments of its game type: the level carries a dressing per
// environment (sunny, mountain, city, night) as the children of this object, in that order, and
// shows the one of the run's sub-mode. Game types without environments (free drive, parking) show
// `fallback`.
class EnvironmentDressing final : public engine::Behaviour {
public:
    int fallback = 0;

    void OnEnable() override;

    // 0..3 for the environment sub-modes of `gameType`, else -1.
    static int EnvironmentOf(int gameType, int subMode);

    static inline const engine::TypeInfo<EnvironmentDressing> type{
        "EnvironmentDressing", engine::Fields{{"fallback", &EnvironmentDressing::fallback}}};
};

} // namespace track
