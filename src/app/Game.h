#pragma once

#include "app/CommandLine.h"
#include "app/DataFolderLock.h"

#include <filesystem>
#include <memory>

namespace engine {
class Engine;
class SettingsStore;
} // namespace engine

namespace platform {
class Platform;
}

namespace app::replay {
class BestRunStore;
class LevelRunKeeper;
} // namespace app::replay

namespace app {

// One running game: the settings store in the data folder, the content, the simulated outside
// services, the engine and its registered scenes. Windowed and headless runs, the automation driver and tests
// all start here.
class Game {
public:
    explicit Game(const Options& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::SettingsStore& store() { return *store_; }
    const Options& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Loads the first registered scene (build index 0).
    void Boot();
    // One frame at the fixed frame time of the options.
    void Step();
    // The frame count that --frames/--seconds ask for, or -1 for no limit.
    long long FrameLimit() const;

private:
    Options options_;
    std::filesystem::path dataDir_;
    DataFolderLock folderLock_; // before every file of the folder is opened, let go after all are closed
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<replay::BestRunStore> bestRuns_;
    std::unique_ptr<replay::LevelRunKeeper> keeper_;
};

// $XDG_DATA_HOME/stuntgame, else $HOME/.local/share/stuntgame, unless --data-dir names one.
std::filesystem::path ResolveDataDir(const Options& options);

} // namespace app
