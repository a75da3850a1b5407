#include "app/Play.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <stdexcept>
#include <string>

namespace app {

void StartPlay(engine::Engine& engine, engine::SettingsStore& store, const PlaySpec& spec) {
    ValidatePlaySpec(spec);
    if (!engine.scenes().Has("GamePlay")) throw std::runtime_error("there is no scene named 'GamePlay'");
    namespace keys = state::keys;

    // A launch straight into a level still passes the splash screen's start-up (analytics, the
    // first-launch wipe): one frame of no time runs it before the level's keys are written.
    auto& scenes = engine.scenes();
    if (scenes.activeSceneName().empty() && scenes.Has("splash")) scenes.LoadSceneNow("splash");
    if (scenes.activeSceneName() == "splash") engine.Frame(0.0);

    // The splash screen's marks at every start, and the menu's sound default.
    store.SetInt(keys::FirstTime.name, 1);
    store.SetInt(keys::Tutorial.name, 1);
    if (!store.HasKey(keys::Sound.name)) store.SetInt(keys::Sound.name, 1);

    state::GlobalConstant::modeno = spec.type;
    state::GlobalConstant::ModeName = std::string(state::ModeName(spec.type));
    state::GlobalConstant::OpenModeSelection = false;
    if (spec.type != state::kFreeDrive) { // free drive reads neither, and the menu stores neither
        store.SetInt(keys::Mode.name, spec.submode);
        store.SetInt(keys::LevelNo.name, spec.level);
        if (state::FirstEnvironmentSubMode(spec.type) >= 0) state::GlobalConstant::CurrentMode = spec.submode;
    }
    if (spec.vehicle) store.SetInt(keys::CurrentVehicle.name, *spec.vehicle);
    engine.scenes().LoadSceneNow("GamePlay");
}

} // namespace app
