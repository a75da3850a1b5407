/*
 * Assembles a running game from its options and takes it apart again. The constructor works in
 * dependency order: folder lock, process-wide settings and content root, then store, services and
 * engine, and last the scenes and best-run keeping. Several of these are also published through
 * global setters, which the destructor clears while unwinding in roughly the opposite order. After
 * construction, Boot loads the first scene and Step advances one fixed-length frame. A demo run
 * gets an in-memory store and no cache folder, so saved progress stays untouched.
 */
#include "app/Game.h"

#include "app/ContentLocation.h"
#include "app/replay/BestRunStore.h"
#include "app/replay/LevelRunKeeper.h"

#include "engine/app/Application.h"
#include "engine/content/CompactCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/media/RenderSettings.h"
#include "engine/store/SettingsStore.h"
#include "frontend/LevelBestTime.h"
#include "platform/EnginePump.h"
#include "platform/Platform.h"
#include "state/StoredKeys.h"
#include "track/DriverControls.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace app {

std::filesystem::path ResolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // A variable that is set but empty counts as unset; otherwise the result would be the relative
    // path "stuntgame", which depends on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "stuntgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "stuntgame";
    throw std::runtime_error("no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir");
}

namespace {
engine::log::Level LevelNamed(const std::string& name) {
    if (name == "debug") return engine::log::Level::Debug;
    if (name == "warning") return engine::log::Level::Warning;
    if (name == "error") return engine::log::Level::Error;
    if (name == "off") return engine::log::Level::Off;
    // Covers "info" and every unrecognised name alike.
    return engine::log::Level::Info;
}

// The screens, by build index, from content/config/scenes.json.
void RegisterScenes(engine::SceneManager& scenes) {
    const auto path = engine::Resources::contentRoot() / "config" / "scenes.json";
    const engine::Value list = engine::ContentLoader::ParseFile(path, "config/scenes.json");
    if (!list.is_array()) throw std::runtime_error("config/scenes.json: expected a list of scenes");
    // The position in the list becomes the build index, so reordering scenes.json changes which
    // scene has index 0.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string())
            throw std::runtime_error("config/scenes.json: /" + std::to_string(i) + ": expected {name, file}");
        const std::string file = s["file"].get<std::string>();
        // Checked for every entry at startup, so a missing scene file stops the game here and not
        // later when a player enters that screen.
        if (!std::filesystem::is_regular_file(engine::Resources::contentRoot() / file))
            throw std::runtime_error("config/scenes.json: /" + std::to_string(i) + "/file: no scene file '" +
                                     file + "' in the content folder");
        scenes.Register(s["name"].get<std::string>(), static_cast<int>(i), engine::SceneFile(file));
    }
}
} // namespace

// Members are initialised in declaration order, so dataDir_ is ready when folderLock_ needs it. If
// another copy holds the folder, the lock throws here, before the settings database is opened.
Game::Game(const Options& options)
    : options_(options), dataDir_(ResolveDataDir(options)),
      // The autopilot's demo keeps nothing in the folder unless it keeps best runs.
      folderLock_(!options.demo || options.bestRuns ? DataFolderLock(dataDir_) : DataFolderLock()) {
    engine::log::SetLevel(LevelNamed(options.logLevel));
    engine::Random::Seed(options.seed);
    // A platform name the parser does not recognise falls back to phone rules.
    track::SetInputPlatform(
        track::ParseInputPlatform(options.platform).value_or(track::InputPlatform::Phone));
    // Has to come before the services and RegisterScenes below, which both take their paths from
    // contentRoot().
    engine::Resources::SetContentRoot(FindContentDir(options.contentDir, RunningExecutable()));
    engine::log::Debug("content from ", engine::Resources::contentRoot().string());
    // Compact copies of the content beside the player's data make every start after the first
    // read the menu and the levels faster; the autopilot's demo writes nothing there.
    engine::CompactCache::SetFolder(options.demo ? std::filesystem::path() : dataDir_ / "content-cache");
    // The autopilot's levels must change neither the player's saved progress nor the analytics outbox.
    store_ = options.demo ? engine::SettingsStore::InMemory()
                          : engine::SettingsStore::OpenFile(dataDir_ / "settings.db");
    // Only a raw pointer is published; store_ keeps ownership, and the destructor sets the pointer
    // back to null before store_ is destroyed.
    engine::SetCurrentStore(store_.get());
    platform::PlatformOptions services{engine::Resources::contentRoot(), {}, options.offline, options.remote};
    if (!options.demo) services.dataDir = dataDir_;
    platform_ = std::make_unique<platform::Platform>(services);
    platform::Platform::SetCurrent(platform_.get());
    if (!options.headless && !options.automation && options.script.empty()) platform_->UseWallCalendar();
    engine_ = std::make_unique<engine::Engine>();
    // The graphics quality the player chose holds from the first frame of the next start; with no
    // choice stored the engine keeps its own default.
    if (state::Has(state::keys::QualityLevel))
        engine::QualitySettings::SetQualityLevel(state::Get(state::keys::QualityLevel));
    platform::EnginePump::Ensure();
    RegisterScenes(engine_->scenes());
    if (options.bestRuns) {
        bestRuns_ = std::make_unique<replay::BestRunStore>(dataDir_ / "best-runs");
        keeper_ = std::make_unique<replay::LevelRunKeeper>(*engine_, *store_, *bestRuns_, options.seed,
                                                           options.frameTime);
        // The callback captures a raw pointer to bestRuns_, so it must be removed before that
        // store is destroyed; the destructor does this first thing after the quit message.
        frontend::LevelBestTime::SetSource([store = bestRuns_.get()](int type, int submode, int level) {
            return store->BestTime({type, submode, level});
        });
    }
}

// The order matters. The quit message goes out while engine, services and store all still exist.
// The keeper was built on references to the engine and both stores, so it goes before them, and
// the engine goes before the services. What is left falls to member destruction in reverse
// declaration order: bestRuns_, then store_, then folderLock_, so the folder is released only
// after the settings store is gone.
Game::~Game() {
    engine::Application::SendQuit();
    if (keeper_) frontend::LevelBestTime::SetSource(nullptr);
    keeper_.reset();
    engine_.reset();
    engine::CompactCache::SetFolder({});
    platform::Platform::SetCurrent(nullptr);
    platform_.reset();
    engine::SetCurrentStore(nullptr);
}

void Game::Boot() {
    const auto names = engine_->scenes().names();
    if (names.empty()) throw std::runtime_error("no scenes are registered");
    engine_->scenes().LoadSceneNow(names.front());
}

void Game::Step() { engine_->Frame(options_.frameTime); }

long long Game::FrameLimit() const {
    // An explicit frame count takes precedence over seconds when both are set.
    if (options_.frames) return *options_.frames;
    if (options_.seconds)
        return static_cast<long long>(std::ceil(*options_.seconds / options_.frameTime - 1e-9));
    return -1;
}

} // namespace app
