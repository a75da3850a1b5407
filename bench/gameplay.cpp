// The gameplay screen: loading "GamePlay" with a career level (scene, level, finish and vehicle
// built, set-up run), from the parsed files and from a cold cache, and the frame cost of an idle
// level run (the car standing at the start with the timer running).
#include "GameplayScreen.h"

#include "engine/content/Resources.h"
#include "gameplay/GameManager.h"
#include "gameplay/TimerCountDown.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <benchmark/benchmark.h>

namespace {

// A career level with the sound on, without the analytics object, from seed 1.
struct Session : bench::GameplayScreen {
    explicit Session(int level) : GameplayScreen(1, Analytics::Absent) {
        state::GlobalConstant::modeno = 0;
        state::Set(state::keys::Sound, 1);
        state::Set(state::keys::Mode, 0);
        state::Set(state::keys::LevelNo, level);
    }
};

// The files already parsed (the second and later runs of a session).
void BM_GamePlayLoadCareerLevel(benchmark::State& state) {
    Session s(12);
    s.Load();
    for (auto _ : state) {
        state::GlobalConstant::CutSceneCounter = 0;
        s.Load();
        benchmark::DoNotOptimize(gameplay::GameManager::instance.getOrNull());
    }
}
BENCHMARK(BM_GamePlayLoadCareerLevel)->Unit(benchmark::kMillisecond);

// Every file read and parsed again (the first run of a session).
void BM_GamePlayLoadCareerLevelCold(benchmark::State& state) {
    Session s(12);
    for (auto _ : state) {
        engine::Resources::ClearCache();
        state::GlobalConstant::CutSceneCounter = 0;
        s.Load();
        benchmark::DoNotOptimize(gameplay::GameManager::instance.getOrNull());
    }
}
BENCHMARK(BM_GamePlayLoadCareerLevelCold)->Unit(benchmark::kMillisecond);

// One frame of a career level run with nothing pressed: physics, the vehicle, camera, timer, HUD.
void BM_IdleLevelRunFrame(benchmark::State& state) {
    Session s(12);
    s.Load();
    for (int i = 0; i < 60 * 20; ++i)
        s.engine->Frame(1.0 / 60.0); // cut scene and start lights
    if (!gameplay::GameManager::instance->playerDriving())
        state.SkipWithError("the level run never reached driving");
    gameplay::GameManager::instance->timer()->totalTime =
        1e6f; // however long the measurement, the run goes on
    for (auto _ : state)
        s.engine->Frame(1.0 / 60.0);
}
BENCHMARK(BM_IdleLevelRunFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
