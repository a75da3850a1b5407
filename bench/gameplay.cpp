// The gameplay screen: loading "GamePlay" with a career level (scene, level, finish and vehicle
// built, set-up run), from the parsed files and from a cold cache, and the frame cost of an idle
// level run (the car standing at the start with the timer running).
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/GameManager.h"
#include "gameplay/TimerCountDown.h"
#include "platform/Platform.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Session {
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    std::unique_ptr<platform::Platform> services;
    std::unique_ptr<engine::Engine> engine;

    explicit Session(int level) {
        engine::log::SetLevel(engine::log::Level::Error);
        engine::SetCurrentStore(store.get());
        engine::Random::Seed(1);
        engine::Resources::SetContentRoot(STUNT_CONTENT_DIR);
        services =
            std::make_unique<platform::Platform>(platform::PlatformOptions{STUNT_CONTENT_DIR, {}, false, {}});
        platform::Platform::SetCurrent(services.get());
        engine = std::make_unique<engine::Engine>();
        engine->scenes().Register("GamePlay", 2, engine::SceneFile("scenes/GamePlay.json"));
        state::GlobalConstant::modeno = 0;
        state::Set(state::keys::Sound, 1);
        state::Set(state::keys::Mode, 0);
        state::Set(state::keys::LevelNo, level);
    }
    ~Session() {
        engine.reset();
        platform::Platform::SetCurrent(nullptr);
        services.reset();
        engine::Resources::ClearCache();
        engine::SetCurrentStore(nullptr);
        state::GlobalConstant::ResetToInitial();
    }
    void Load() { engine->scenes().LoadSceneNow("GamePlay"); }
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
