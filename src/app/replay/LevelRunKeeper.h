#pragma once

#include "app/replay/BestRunStore.h"
#include "app/replay/Ghost.h"
#include "app/replay/RunRecorder.h"

#include <memory>
#include <optional>

namespace engine {
class SettingsStore;
}

namespace app::replay {

// Records every level run on the gameplay screen and keeps the fastest won run of each level
// in the best-run store; while a level that has one is played, its ghost drives beside the
// player. The game-wide state, the saved progress and the random draws are taken as the screen
// before the level is left, which is where a replay of the run starts again.
class LevelRunKeeper final : public engine::System {
public:
    LevelRunKeeper(engine::Engine& engine, engine::SettingsStore& store, BestRunStore& best, std::uint64_t seed,
                   double frameTime);
    ~LevelRunKeeper() override;
    LevelRunKeeper(const LevelRunKeeper&) = delete;
    LevelRunKeeper& operator=(const LevelRunKeeper&) = delete;

    void OnSceneUnloading() override;
    void OnSceneLoaded() override;
    void EndOfFrame() override;

    const Ghost* ghost() const { return ghost_.get(); }

private:
    engine::Engine& engine_;
    engine::SettingsStore& store_;
    BestRunStore& best_;
    std::uint64_t seed_;
    double frameTime_;
    engine::Value startState_;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<Ghost> ghost_;
    LevelKey key_;
};

} // namespace app::replay
