// Frame cost of people on foot: the chain's walking character (capsule sweeps, the walk cycle
// of its figure and its camera) on the real gameplay screen, walking to and fro, against the same
// moment with the character standing and with it put away; and a pedestrian struck by the car,
// limp as a ragdoll, in free drive against the same road with every pedestrian standing. Each case
// counts its heap allocations per frame.
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/GameManager.h"
#include "physics/Rigidbody.h"
#include "platform/Platform.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/DriverControls.h"
#include "track/PlayerVehicle.h"
#include "track/Props.h"
#include "track/TrackObjects.h"

#include "CountingNew.h"
#include "GameplayScreen.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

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

// Arg 0: every pedestrian standing; 1: one of them struck at 15 m/s by the player's car, which
// coasts on (the 3 s after the hit, before the figure goes); 2: the same drive with that
// pedestrian taken away, so 1 minus 2 is the limp figure's own cost.
void BM_Ragdoll(benchmark::State& state) {
    const int arg = static_cast<int>(state.range(0));
    Screen s;
    s.Play(state::kFreeDrive, 0, 0);
    s.Run(1);
    if (arg > 0) {
        engine::GameObject& person = *s.engine->FindPath("Pedestrian0");
        const engine::Vec3 at = person.transform().position();
        const engine::Vec3 ahead = person.transform().forward();
        const engine::Vec3 facing = glm::normalize(engine::Vec3(ahead.x, 0, ahead.z));
        track::TeleportPlayerVehicle(*s.engine, at + facing * 8.0f + engine::Vec3(0, 1, 0),
                                     {0, engine::YawOf(-facing), 0});
        if (arg == 2) person.SetActive(false);
        s.engine->Frame(kFrame);
        track::VehicleBody().SetVelocity(-facing * 15.0f);
        s.Run(0.5); // it reaches the figure after about 0.4 s
    }
    state.SetLabel(arg == 0 ? "standing" : arg == 1 ? "one struck" : "the same drive, nobody struck");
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
    ->Arg(2)
    ->Iterations(180)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
