#pragma once

#include "app/PlaySpec.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class SettingsStore;
} // namespace engine

namespace app {

// The levels --demo plays without --play: the first level of every game type that ends at a finish
// (free drive and the Gta map only count up).
std::vector<PlaySpec> DemoTour();

struct LevelOutcome {
    std::string result; // "won", "lost", "timeout" or "error"
    double seconds = 0; // on the level timer
    int coins = 0;
    std::string note; // why, for "error" and "timeout"
    double timeLimit = 0; // the level's time, 0 where it has none
    int coinsPlaced = 0;
    std::string tags; // the tags met, comma-separated in name order
};

// Plays one level with the autopilot, at most `frameCap` frames.
LevelOutcome PlayLevel(engine::Engine& engine, engine::SettingsStore& store, double frameTime,
                       const PlaySpec& spec, long long frameCap);

// One summary line: "level type=0 (Challenge Mode) submode=0 level=0 result=won time=41.30s limit=60s
// coins=500/900 tags=Nitor,Ring1,positions".
std::string SummaryLine(const PlaySpec& spec, const LevelOutcome& outcome);

// Why no level can be played in this build, or empty when levels can be played.
std::string DemoUnavailableReason(engine::Engine& engine);

} // namespace app
