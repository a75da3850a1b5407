// What the menu costs to come up after the splash screen's tap, in the real game (headless): the
// tap as the player meets it (the splash has prepared the menu), the whole load from the splash to
// the menu's first frame with the content cache cold (the first load of a process) and warm
// without that preparation, and its parts apart: reading and parsing the scene's file, building
// its objects from the parsed document, and waking them with the first frame. Each file read is
// timed from its JSON (a first start) and from its compact copy (every start after it), and so is
// a level's load from the menu's tap: the gameplay screen and the level, nothing of them cached.
// Run with --benchmark_enable_random_interleaving=true to interleave the cases.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Play.h"
#include "engine/content/CompactCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kMenuFile = "scenes/menu.json";

// Where the compact copies of one benchmark process live; removed at its end.
struct CopyFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("stunt-bench-loading-" + std::to_string(::getpid()));
    ~CopyFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
const std::filesystem::path& Copies() {
    static CopyFolder folder;
    return folder.path;
}

// Reads go to the compact copies when `compact`, to the JSON otherwise.
void UseCopies(bool compact) { engine::CompactCache::SetFolder(compact ? Copies() : std::filesystem::path()); }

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
// The tap as a player meets it: the splash screen has had its frames to prepare the menu.
void BM_MenuTap(benchmark::State& state) {
    app::Game& game = TheGame();
    for (auto _ : state) {
        state.PauseTiming();
        BackToSplash(game, false);
        game.Step();
        game.Step();
        state.ResumeTiming();
        game.engine().scenes().LoadSceneNow("menu");
        game.Step();
    }
    if (!game.engine().FindPath("/Canvas/MainPanel")) state.SkipWithError("the menu did not come up");
}
BENCHMARK(BM_MenuTap)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

void BM_MenuLoadCold(benchmark::State& state) { MenuLoad(state, true); }
void BM_MenuLoadWarm(benchmark::State& state) { MenuLoad(state, false); }
BENCHMARK(BM_MenuLoadCold)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_MenuLoadWarm)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

// Reading the menu's file into its document: from JSON (range 0) or from its compact copy (1).
void BM_MenuRead(benchmark::State& state) {
    TheGame();
    const bool compact = state.range(0) == 1;
    const auto path = engine::Resources::contentRoot() / kMenuFile;
    UseCopies(compact);
    if (compact) {
        const auto read = engine::CompactCache::Load(path, kMenuFile);
        engine::CompactCache::Keep(kMenuFile, read.document, read.source);
    }
    for (auto _ : state) {
        auto read = engine::CompactCache::Load(path, kMenuFile);
        if (read.fromCopy != compact) state.SkipWithError("the compact copy was not used as asked");
        benchmark::DoNotOptimize(read.document);
    }
    UseCopies(false);
}
BENCHMARK(BM_MenuRead)->ArgName("compact")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

// What the splash screen's second frame does for the menu: read its file and validate it.
void BM_MenuPrepare(benchmark::State& state) {
    app::Game& game = TheGame();
    const bool compact = state.range(0) == 1;
    UseCopies(compact);
    engine::Resources::ClearCache();
    engine::Resources::LoadFile(kMenuFile); // makes the copy when there is none
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::ClearCache();
        state.ResumeTiming();
        game.engine().scenes().Prepare("menu");
    }
    UseCopies(false);
}
BENCHMARK(BM_MenuPrepare)->ArgName("compact")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

// A level's load from the menu: the gameplay screen with a career level and the vehicle, nothing
// of them in the content cache, from JSON or from compact copies, up to the end of the level's
// first frame.
void BM_LevelLoad(benchmark::State& state) {
    app::Game& game = TheGame();
    const bool compact = state.range(0) == 1;
    const app::PlaySpec spec{0, 0, static_cast<int>(state.range(1)), 0};
    UseCopies(compact);
    app::StartPlay(game.engine(), game.store(), spec); // makes the copies when there are none
    game.Step();
    for (auto _ : state) {
        state.PauseTiming();
        game.engine().scenes().LoadSceneNow("menu");
        game.Step();
        engine::Resources::ClearCache();
        state.ResumeTiming();
        app::StartPlay(game.engine(), game.store(), spec);
        game.Step();
    }
    UseCopies(false);
}
BENCHMARK(BM_LevelLoad)
    ->ArgNames({"compact", "level"})
    ->ArgsProduct({{0, 1}, {1, 12}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);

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

// Tearing a scene down must stay linear in its objects: from the menu, or from a career level
// (range 1) with its vehicle, back to the splash screen, whose own build is a few objects.
void BM_Unload(benchmark::State& state) {
    app::Game& game = TheGame();
    const bool level = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (level) {
            app::StartPlay(game.engine(), game.store(), {0, 0, 12, 0});
        } else {
            game.engine().scenes().LoadSceneNow("menu");
        }
        game.Step();
        state.ResumeTiming();
        game.engine().scenes().LoadSceneNow(game.engine().scenes().names().front());
    }
}
BENCHMARK(BM_Unload)->ArgName("level")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
