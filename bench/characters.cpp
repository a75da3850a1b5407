// Frame cost of people on foot: the chain's walking character (capsule sweeps, the walk cycle
// of its figure and its camera) on the real gameplay screen, walking to and fro, against the same
// moment with the character standing and with it put away; and a struck pedestrian lying limp as
// a ragdoll in free drive against the same road with every pedestrian standing. Each case counts
// its heap allocations per frame.
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/GameManager.h"
#include "platform/Platform.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/DriverControls.h"
#include "track/Props.h"

#include "CountingNew.h"
#include "GameplayScreen.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

namespace {

using Screen = bench::GameplayScreen;
using bench::kFrame;

// Arg 0: the character put away; 1: standing; 2: walking to and fro.
void BM_OnFoot(benchmark::State& state) {
    const int arg = static_cast<int>(state.range(0));
    Screen s;
    s.Play(state::kGtaMegaRamp, 17, 0);
    s.Run(0.5);
    engine::GameObject& walker = *s.engine->FindPath("/CharacterController");
    s.engine->FindPath("/CharacterCamer")->SetActive(arg > 0);
    walker.SetActive(arg > 0);
    auto& controls = s.engine->GetService<track::DriverControls>();
    state.SetLabel(arg == 0 ? "put away" : arg == 1 ? "standing" : "walking");
    s.Run(0.5);
    long long frame = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (arg == 2) {
            // A second forward, a second back: it stays clear of its vehicle and the edge.
            const bool ahead = (frame / 60) % 2 == 0;
            controls.Set(track::DriverControls::Control::Throttle, ahead ? 1.0f : 0.0f);
            controls.Set(track::DriverControls::Control::Brake, ahead ? 0.0f : 1.0f);
        }
        s.engine->Frame(kFrame);
        ++frame;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OnFoot)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1800)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Arg 0: every pedestrian standing; 1: one of them limp (the 3 s after the hit, before it goes).
void BM_Ragdoll(benchmark::State& state) {
    const int arg = static_cast<int>(state.range(0));
    Screen s;
    s.Play(state::kFreeDrive, 0, 0);
    s.Run(1);
    if (arg == 1)
        s.engine->FindPath("Pedestrian0")->GetComponent<track::Characterragedill>()->NotactivedRagdoll();
    state.SetLabel(arg == 0 ? "standing" : "one limp");
    s.Run(0.2);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        s.engine->Frame(kFrame);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Ragdoll)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(180)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
