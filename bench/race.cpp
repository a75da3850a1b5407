// Frame cost of a race against computer cars: a race level with 0, 1, 2, 8 and 16 computer cars
// driving their paths, against the career level whose route is closest in length, on the real
// gameplay screen, and two cars moved kinematically by their path movers for comparison. The
// player's car is held still at the start in every case, so the difference is the race itself;
// the cars soon leave it behind and are then carried along their paths as in the game, so
// BM_DrivenField times fields of 2 and 8 with every car driven in full physics wherever it is.
// A field larger than the level's own takes its paths and grid spots again in turn (the cars
// leave the grid 2.5 s apart, as the level's own do). After the table the cost of one computer
// car is printed from the medians of CPU time (the machine may be shared), which also shows
// whether it grows linearly with the field. Every case counts its heap allocations per frame and
// fails when a timed frame allocates or the race ends among them.
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/GameManager.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "platform/Platform.h"
#include "platform/motion/PathFollower.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/AICar.h"
#include "track/MP_Manager.h"

#include "CountingNew.h"
#include "GameplayScreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kRaceLevel = 3;

using Screen = bench::GameplayScreen;
using bench::kFrame;

// Length of a level's route, read from its content file.
double RouteLength(const std::string& level) {
    const engine::Prefab prefab = engine::Resources::Load(level);
    for (const auto& c : prefab->value["objects"][0]["components"]) {
        if (c["type"] != "LevelRoute") continue;
        double length = 0;
        const auto& p = c["points"];
        for (std::size_t i = 1; i < p.size(); ++i) {
            const double dx = p[i][0].get<double>() - p[i - 1][0].get<double>();
            const double dz = p[i][2].get<double>() - p[i - 1][2].get<double>();
            length += std::sqrt(dx * dx + dz * dz);
        }
        return length;
    }
    return 0;
}

int CareerLevelLike(const std::string& race) {
    const double want = RouteLength(race);
    int best = 0;
    double gap = std::numeric_limits<double>::max();
    for (int n = 0; n < 60; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Career%02d", n);
        const double d = std::abs(RouteLength(name) - want);
        if (d < gap) {
            gap = d;
            best = n;
        }
    }
    return best;
}

// The computer cars as the simple alternative would have them: carried along their paths as
// kinematic bodies, with no wheels, grip or driver.
void MakeKinematic() {
    for (const auto& racer : track::MP_Manager::Instance->playersRankManager->AllPlayer) {
        if (racer->isPlayer()) continue;
        engine::GameObject& car = racer->gameObject();
        car.GetComponent<physics::VehicleController>()->enabled = false;
        car.GetComponent<physics::Rigidbody>()->isKinematic = true;
        car.GetComponent<platform::PathFollower>()->mode = platform::PathFollower::Mode::Move;
    }
}

// One timed frame; kept out of line so callgrind can count the timed frames alone
// (--toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(engine::Engine& engine) { engine.Frame(kFrame); }

// Every computer car driven with full physics wherever it is (the player's car is held at the
// start, so the cars are otherwise soon far enough to be carried along their paths).
void DriveEverywhere() {
    for (const auto& racer : track::MP_Manager::Instance->playersRankManager->AllPlayer)
        if (!racer->isPlayer()) racer->gameObject().GetComponent<track::AICar>()->simulationRange = 0;
}

enum class Detail { AsInTheGame, FullPhysics };

// Arg -1: the career level; 0, 1, 2, 8 and 16: the race with that many computer cars; 3: two
// computer cars moved kinematically along their paths, for comparison.
void RunField(benchmark::State& state, Detail detail) {
    const int arg = static_cast<int>(state.range(0));
    if (arg == 3) detail = Detail::FullPhysics; // the path movers carry the cars instead
    const int cars = arg == 3 ? 2 : arg;
    double settle = 15; // start lights (and the career cut scene) over, computer cars up to speed
    Screen s;
    char race[16];
    std::snprintf(race, sizeof race, "Race%02d", kRaceLevel);
    if (cars < 0) {
        const int level = CareerLevelLike(race);
        s.Play(state::kCareer, 0, level);
        state.SetLabel("career level " + std::to_string(level));
    } else {
        s.Play(state::kRace, 4, kRaceLevel);
        track::GenManager& set = track::MP_Manager::Instance->genManager.at(kRaceLevel);
        const std::size_t own = std::min(set.path.size(), set.genPoints.size());
        for (std::size_t i = own; i < static_cast<std::size_t>(cars); ++i) {
            set.path.push_back(set.path[i % own]);
            set.genPoints.push_back(set.genPoints[i % own]);
        }
        set.path.resize(static_cast<std::size_t>(cars));
        set.genPoints.resize(static_cast<std::size_t>(cars));
        // The last car spawned and up to speed; the race (two cars over the line) must not end
        // before the timed frames do, which a longer wait makes a 16-car field do.
        settle = std::max(settle, 2 + 2.5 * cars + 2);
        state.SetLabel(std::string(race) + ", " + std::to_string(cars) + " computer cars" +
                       (arg == 3 ? " moved kinematically" : ""));
    }
    for (int i = 0; i < static_cast<int>(settle / kFrame); ++i) {
        s.engine->Frame(kFrame);
        if (detail == Detail::FullPhysics) DriveEverywhere();
    }
    if (arg == 3) MakeKinematic();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        TimedFrame(*s.engine); // one iteration is one frame
    const long long allocated = bench::allocations.load() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    // The timed frames are steady race frames: the end of the race (the podium's characters) is
    // outside them, and a steady frame allocates nothing.
    if (cars < 0) return; // the career level is timed for comparison only
    if (const auto* gm = gameplay::GameManager::instance.getOrNull(); gm && gm->win)
        state.SkipWithError("the race ended inside the timed frames");
    else if (allocated != 0)
        state.SkipWithError("a steady race frame allocated");
}

void BM_LevelFrame(benchmark::State& state) { RunField(state, Detail::AsInTheGame); }
void BM_DrivenField(benchmark::State& state) { RunField(state, Detail::FullPhysics); }

BENCHMARK(BM_LevelFrame)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(8)
    ->Arg(16)
    ->Iterations(900)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivenField)
    ->Arg(2)
    ->Arg(8)
    ->Iterations(900)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Prints the cost of one computer car from the medians after the usual table.
class PerCarReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto none = medians_.find("BM_LevelFrame/0");
        if (none == medians_.end()) return;
        for (const char* function : {"BM_LevelFrame", "BM_DrivenField"}) {
            const char* how = std::string(function) == "BM_LevelFrame" ? "as in the game" : "all driven";
            for (const char* field : {"2", "8", "16"})
                if (const auto it = medians_.find(std::string(function) + "/" + field); it != medians_.end())
                    std::printf(
                        "%s, %s computer cars: %.2f us per car (frame %.2f us, %.2f us without cars)\n", how,
                        field, (it->second - none->second) / std::stod(field), it->second, none->second);
        }
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PerCarReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
