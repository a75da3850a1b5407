/*
 * Gives each test a repeatable engine and runs it frame by frame. Settings live in memory, the
 * random seed is fixed, and errors reported by the engine gather in errors_, where they become
 * test failures at teardown unless the test took them.
 */
#include "testkit/EngineFixture.h"

#include "engine/core/Random.h"

#include <cmath>

namespace testkit {

EngineTest::EngineTest() {
    store = engine::SettingsStore::InMemory();
    engine::SetCurrentStore(store.get());
    engine::Random::Seed(1234);
    engine::Resources::SetContentRoot(STUNT_CONTENT_DIR);
    engine = std::make_unique<engine::Engine>();
    engine->SetErrorHandler([this](const std::string& where, const std::exception& e) {
        errors_.push_back(where + ": " + e.what());
    });
}

EngineTest::~EngineTest() {
    // Destroyed first, so errors reported during shutdown are in errors_ before the loop below
    // reads it.
    engine.reset();
    engine::Resources::ClearCache();
    engine::SetCurrentStore(nullptr);
    for (const auto& e : errors_)
        ADD_FAILURE() << "unexpected engine error: " << e;
}

void EngineTest::LoadSceneText(const std::string& json, const std::string& name) {
    // The scene is registered once per name; each load builds the text given last for that name.
    (*sceneTexts_)[name] = engine::Resources::AddFromText("scene:" + name, json);
    if (!engine->scenes().Has(name))
        engine->scenes().Register(name, 100 + static_cast<int>(engine->scenes().names().size()),
                                  [texts = sceneTexts_, name](engine::Engine& e) {
                                      // Looked up in the shared map when the scene is built, so
                                      // the builder uses the prefab stored there at that moment.
                                      const engine::Prefab& prefab = texts->at(name);
                                      for (auto* root :
                                           engine::ContentLoader::Build(e, prefab->value, prefab->file))
                                          e.AddToScene(*root, nullptr);
                                  });
    engine->scenes().LoadSceneNow(name);
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine->Frame(frameTime);
}

void EngineTest::StepSeconds(double seconds) {
    // Rounds up to whole frames: at 60 frames a second 0.5 s is 30 frames and 0.51 s is 31. The
    // 1e-9 stops a rounding error from adding a frame.
    Step(static_cast<int>(std::ceil(seconds / frameTime - 1e-9)));
}

engine::GameObject& EngineTest::Find(const std::string& path) {
    engine::GameObject* o = engine->FindPath(path);
    if (!o) throw std::runtime_error("test scene has no object at " + path);
    return *o;
}

// Leaves errors_ empty, so the destructor does not report these again.
std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(errors_, {}); }

} // namespace testkit
