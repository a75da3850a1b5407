/*
 * Records each level run through three engine events and offers a won one to the best-run store.
 * Scene unloading drops an unfinished run and captures the start state, scene loading starts a
 * recorder from that state and perhaps a ghost, and the end of each frame watches for a win or
 * game over. A GamePlay scene that loads with no unloading before it has no start state and is not
 * recorded.
 */
#include "app/replay/LevelRunKeeper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/GameManager.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <stdexcept>

namespace app::replay {

LevelRunKeeper::LevelRunKeeper(engine::Engine& engine, engine::SettingsStore& store, BestRunStore& best,
                               std::uint64_t seed, double frameTime)
    : engine_(engine), store_(store), best_(best), seed_(seed), frameTime_(frameTime) {
    engine_.AddSystem(*this);
}

LevelRunKeeper::~LevelRunKeeper() { engine_.RemoveSystem(*this); }

void LevelRunKeeper::OnSceneUnloading() {
    recorder_.reset(); // a run left unfinished is not kept
    ghost_.reset();    // its car goes with the scene
    startState_ = CaptureStartState(store_);
    startState_["random"] = engine::Random::State();
}

void LevelRunKeeper::OnSceneLoaded() {
    if (engine_.scenes().activeSceneName() != "GamePlay" || startState_.is_null()) return;
    namespace keys = state::keys;
    Recording header;
    header.gameVersion = STUNT_VERSION;
    header.seed = seed_;
    header.frameTime = frameTime_;
    header.play = {state::GlobalConstant::modeno, store_.GetInt(keys::Mode.name), store_.GetInt(keys::LevelNo.name),
                   store_.GetInt(keys::CurrentVehicle.name)};
    header.startState = startState_;
    try {
        ValidatePlaySpec(header.play);
    } catch (const std::invalid_argument&) {
        return; // not a level a replay could start (free drive keeps neither sub-mode nor level)
    }
    // The vehicle is not part of the key, so runs of one level compete whichever car drove them.
    key_ = {header.play.type, header.play.submode, header.play.level};
    recorder_ = std::make_unique<RunRecorder>(engine_, std::move(header));
    if (const std::optional<Recording> best = best_.Load(key_); best && !best->path.empty()) {
        try {
            ghost_ = std::make_unique<Ghost>(engine_, *best);
        } catch (const std::exception& e) {
            engine::log::Warning("no ghost of the best run: ", e.what());
        }
    }
}

void LevelRunKeeper::EndOfFrame() {
    if (!recorder_) return;
    const gameplay::GameManager* gm = gameplay::GameManager::instance.getOrNull();
    // Tested before the win, so a run with both flags set is dropped.
    if (!gm || gm->gameover) {
        recorder_.reset();
        return;
    }
    if (!gm->win) return;
    Recording run = recorder_->Finish();
    // With the recorder gone, later frames return at the top and a win is offered once.
    recorder_.reset();
    run.finishTime = gm->elapsedSeconds();
    // An index outside the list leaves the name empty, and Ghost then falls back to its bare
    // object.
    if (gm->currentVehicle >= 0 && static_cast<std::size_t>(gm->currentVehicle) < gm->vehicles.size())
        run.vehicle = gm->vehicles[static_cast<std::size_t>(gm->currentVehicle)];
    if (best_.Offer(key_, run))
        engine::log::Info("best run of level ", key_.level, " kept: ", *run.finishTime, " s");
}

} // namespace app::replay
