#pragma once

#include "engine/core/TypeInfo.h"

#include <functional>
#include <optional>
#include <string>

namespace frontend {

// The best finish time of one level, written into the Text of its object on the level button
// each time the level panel opens; empty while the level has none.
class LevelBestTime final : public engine::Behaviour {
public:
    int gameType = 0, submode = 0, level = 0;

    void OnEnable() override;

    // Where best times come from: the game that keeps the best runs sets it. Without one, or for
    // a level without a best run, the label stays empty.
    using Source = std::function<std::optional<double>(int gameType, int submode, int level)>;
    static void SetSource(Source source);

    static const engine::TypeInfo<LevelBestTime> type;
};

// "BEST 41.3s" under a minute, "BEST 1:05.2" from one on.
std::string BestTimeText(double seconds);

} // namespace frontend
