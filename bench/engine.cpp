// Engine costs: one frame of a scene with 2,000 objects of which 500 update, loading a
// 1,000-object scene from its content file, and unloading scenes of 1,000 and 4,000 objects (the
// cost of a teardown grows with the objects, not with their square).
#include "engine/core/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/store/SettingsStore.h"

#include <benchmark/benchmark.h>

namespace {

// Moves its object a little higher on each update, so each of these objects has a changed
// transform every frame.
class Bobber final : public engine::Behaviour {
public:
    float phase = 0;
    void Update() override {
        phase += engine::Time::deltaTime();
        transform().SetLocalPosition({0, phase, 0});
    }
    // SceneOf writes this type name and field into its JSON, so renaming either here means
    // changing the text there too.
    static inline const engine::TypeInfo<Bobber> type{"BenchBobber",
                                                      engine::Fields{{"phase", &Bobber::phase}}};
};

// Overrides no update method, so its objects add to the scene's size but not to its per-frame
// update work.
class Idle final : public engine::Behaviour {
public:
    static inline const engine::TypeInfo<Idle> type{"BenchIdle"};
};

struct Session {
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    std::unique_ptr<engine::Engine> engine;
    Session() {
        engine::SetCurrentStore(store.get());
        engine = std::make_unique<engine::Engine>();
    }
    // The engine goes first, while its store is still current and alive; the current-store pointer
    // is then cleared before the store member itself is destroyed.
    ~Session() {
        engine.reset();
        engine::Resources::ClearCache();
        engine::SetCurrentStore(nullptr);
    }
};

void BM_FrameWith2000Objects500Updating(benchmark::State& state) {
    Session s;
    for (int i = 0; i < 2000; ++i) {
        auto& o = s.engine->Create("Object");
        // Every fourth object, i = 0, 4, ... 1996, gives 500 that update and 1,500 that don't.
        if (i % 4 == 0)
            o.AddComponent<Bobber>();
        else
            o.AddComponent<Idle>();
    }
    s.engine->Frame(1.0 / 60.0); // Start runs once; idle components leave the update lists
    for (auto _ : state)
        s.engine->Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith2000Objects500Updating);

// Scene text with `objects` objects in total: Root counts as one, so 1000 gives Root and its
// children O0 to O998, child i placed at x = i.
std::string SceneOf(int objects) {
    std::string json = R"({"objects": [{"name": "Root", "children": [)";
    for (int i = 0; i < objects - 1; ++i) {
        if (i) json += ",";
        json += R"({"name": "O)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                std::to_string(i) + R"(, 0, 0]}, "components": [{"type": "BenchBobber", "phase": 0.5}]})";
    }
    return json + "]}]}";
}

void BM_Load1000ObjectScene(benchmark::State& state) {
    Session s;
    // Parsed once, before the loop, so the timing covers building and adding the objects; parsing
    // has its own benchmark below.
    const engine::Value doc = engine::ContentLoader::ParseText(SceneOf(1000), "bench");
    for (auto _ : state) {
        for (auto* root : engine::ContentLoader::Build(*s.engine, doc, "bench"))
            s.engine->AddToScene(*root, nullptr);
        // Unloading is untimed, and it keeps objects from piling up across iterations.
        state.PauseTiming();
        s.engine->UnloadSceneObjects();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

// Objects loaded but never stepped, so every component still waits for its Start.
void BM_UnloadScene(benchmark::State& state) {
    Session s;
    const engine::Value doc =
        engine::ContentLoader::ParseText(SceneOf(static_cast<int>(state.range(0))), "bench");
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* root : engine::ContentLoader::Build(*s.engine, doc, "bench"))
            s.engine->AddToScene(*root, nullptr);
        state.ResumeTiming();
        s.engine->UnloadSceneObjects();
    }
}
// Four times the objects should take about four times as long if teardown is linear, about sixteen
// times if it is quadratic.
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_Parse1000ObjectScene(benchmark::State& state) {
    const std::string text = SceneOf(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ContentLoader::ParseText(text, "bench"));
}
BENCHMARK(BM_Parse1000ObjectScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
