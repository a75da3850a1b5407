// What the menu costs to come up after the splash screen's tap, in the real game (headless): the
// whole load from the splash to the menu's first frame with the content cache cold (the first
// load of a process) and warm, and its parts apart: reading and parsing the scene's file, building
// its objects from the parsed document, and waking them with the first frame.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr const char* kMenuFile = "scenes/menu.json";

app::Game& TheGame() {
    static std::unique_ptr<app::Game> game = [] {
        app::Options options;
        options.headless = true;
        options.demo = true; // an in-memory store
        options.logLevel = "error";
        auto g = std::make_unique<app::Game>(options);
        g->Boot();
        return g;
    }();
    return *game;
}

// Back on the splash screen with nothing of the menu's in the content cache when `cold`.
void BackToSplash(app::Game& game, bool cold) {
    game.engine().scenes().LoadSceneNow(game.engine().scenes().names().front());
    game.Step();
    if (cold) engine::Resources::ClearCache();
}

void MenuLoad(benchmark::State& state, bool cold) {
    app::Game& game = TheGame();
    for (auto _ : state) {
        state.PauseTiming();
        BackToSplash(game, cold);
        state.ResumeTiming();
        game.engine().scenes().LoadSceneNow("menu");
        game.Step();
    }
}
void BM_MenuLoadCold(benchmark::State& state) { MenuLoad(state, true); }
void BM_MenuLoadWarm(benchmark::State& state) { MenuLoad(state, false); }
BENCHMARK(BM_MenuLoadCold)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_MenuLoadWarm)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

void BM_MenuParse(benchmark::State& state) {
    const auto path = engine::Resources::contentRoot() / kMenuFile;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ContentLoader::ParseFile(path, kMenuFile));
}
BENCHMARK(BM_MenuParse)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

// Building the menu's objects detached, without waking them; they are thrown away untimed.
void BM_MenuBuild(benchmark::State& state) {
    app::Game& game = TheGame();
    engine::Engine& engine = game.engine();
    const engine::Prefab menu = engine::Resources::LoadFile(kMenuFile);
    for (auto _ : state) {
        std::vector<engine::GameObject*> roots = engine::ContentLoader::Build(engine, menu->value, menu->file);
        state.PauseTiming();
        for (engine::GameObject* root : roots)
            engine.DiscardDetached(*root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuBuild)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
