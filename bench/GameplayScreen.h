#pragma once

// The real gameplay screen for a benchmark: an in-memory store, the simulated services and an
// engine with "GamePlay" registered, by default with the analytics object the splash screen leaves
// and its start-up already through; Play loads a level as the menu would and Run steps frames at
// 60 per second.
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "platform/Platform.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <cstdint>
#include <memory>

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

struct GameplayScreen {
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    std::unique_ptr<platform::Platform> services;
    std::unique_ptr<engine::Engine> engine;

    enum class Analytics { Started, Absent };

    // `seed` for the random draws; a benchmark that measured its world without the analytics
    // object keeps measuring that world.
    explicit GameplayScreen(std::uint64_t seed = 1234, Analytics analytics = Analytics::Started) {
        engine::log::SetLevel(engine::log::Level::Error);
        engine::SetCurrentStore(store.get());
        engine::Random::Seed(seed);
        engine::Resources::SetContentRoot(STUNT_CONTENT_DIR);
        services =
            std::make_unique<platform::Platform>(platform::PlatformOptions{STUNT_CONTENT_DIR, {}, false, {}});
        platform::Platform::SetCurrent(services.get());
        state::GlobalConstant::ResetToInitial();
        engine = std::make_unique<engine::Engine>();
        engine->scenes().Register("GamePlay", 2, engine::SceneFile("scenes/GamePlay.json"));
        if (analytics == Analytics::Absent) return;
        engine->Create("Analytics").AddComponent<services::firebasecall>();
        services::GameAnalytics::Initialize();
        for (int i = 0; i < 600 && !services::firebasecall::Instance->firebaseInitialized; ++i)
            engine->Frame(kFrame);
    }
    ~GameplayScreen() {
        engine.reset();
        platform::Platform::SetCurrent(nullptr);
        services.reset();
        engine::Resources::ClearCache();
        engine::SetCurrentStore(nullptr);
        state::GlobalConstant::ResetToInitial();
    }
    GameplayScreen(const GameplayScreen&) = delete;
    GameplayScreen& operator=(const GameplayScreen&) = delete;

    void Play(int type, int mode, int level) {
        state::GlobalConstant::modeno = type;
        state::Set(state::keys::Mode, mode);
        state::Set(state::keys::LevelNo, level);
        state::Set(state::keys::CurrentVehicle, 0);
        Load();
    }
    // Loads "GamePlay" again with what the store holds.
    void Load() { engine->scenes().LoadSceneNow("GamePlay"); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i)
            engine->Frame(kFrame);
    }
};

} // namespace bench
