/*
 * Plays levels with the autopilot and turns the results into text. PlayLevel starts a level,
 * obtains its LevelRun through Hooks(), then repeats one cycle: read the phase, press the controls
 * that phase needs, advance the engine a frame. The outcome is read from the run once the loop
 * ends, and an exception on the way becomes an "error" outcome instead of reaching the caller.
 */
#include "app/Demo.h"

#include "app/Hooks.h"
#include "app/Play.h"
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/LevelRun.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "state/GameTypes.h"
#include "track/DriverControls.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace app {

std::vector<PlaySpec> DemoTour() {
    std::vector<PlaySpec> tour;
    // Each entry takes the type's first submode and level 0.
    for (const int type : {state::kCareer, state::kRace, state::kMegaRamp, state::kGtStunt, state::kParking,
                           state::kGtaMegaRamp, state::kMonsterTruck})
        tour.push_back({type, SubmodesOf(type).first, 0, {}});
    return tour;
}

std::string DemoUnavailableReason(engine::Engine& engine) {
    if (!engine.scenes().Has("GamePlay")) return "there is no \"GamePlay\" scene";
    if (!Hooks().levelRun) return "the gameplay screen does not offer its level runs to the autopilot yet";
    return {};
}

LevelOutcome PlayLevel(engine::Engine& engine, engine::SettingsStore& store, double frameTime,
                       const PlaySpec& spec, long long frameCap) {
    LevelOutcome outcome;
    std::unique_ptr<LevelRun> run;
    try {
        StartPlay(engine, store, spec);
        // Fetched only after StartPlay, since the gameplay hook wraps the GameManager that is live
        // at that moment and gives null when there is none.
        run = Hooks().levelRun ? Hooks().levelRun(engine) : nullptr;
        if (!run) {
            outcome.result = "error";
            outcome.note = "the GamePlay scene holds no level run";
            return outcome;
        }
        auto& controls = engine.GetService<track::DriverControls>();
        // Stays empty until the first Driving frame, so the route is read when a vehicle is there
        // to drive, and the timeout note below can tell whether driving ever began.
        std::optional<Autopilot> pilot;
        long long frame = 0;
        for (; frame < frameCap; ++frame) {
            // Lost also covers a run whose GameManager is no longer the live one, so leaving the
            // scene ends the loop too.
            const RunPhase phase = run->phase();
            if (phase == RunPhase::Won || phase == RunPhase::Lost) break;
            if (phase == RunPhase::Preparing) run->PressContinue();
            if (phase == RunPhase::OnFoot)
                if (const auto walker = run->walker()) Press(WalkTowards(*walker), controls);
            if (phase == RunPhase::Driving)
                if (const auto vehicle = run->vehicle()) {
                    if (!pilot) pilot.emplace(run->route());
                    // Called on every driving frame: the drive clock starts only on the first
                    // call, but a vehicle without a tag recorder gets one, including a vehicle
                    // swapped in later.
                    run->Watch();
                    Press(pilot->Drive(*vehicle, static_cast<float>(frameTime)), controls);
                }
            engine.Frame(frameTime);
        }
        // Read again because the last permitted frame may have finished the level: with a cap of
        // 600, a win during the 600th frame ends the loop by count yet is still reported as "won".
        const RunPhase phase = run->phase();
        outcome.result = phase == RunPhase::Won ? "won" : phase == RunPhase::Lost ? "lost" : "timeout";
        if (outcome.result == "timeout")
            outcome.note = "not finished after " + std::to_string(frame) + " frames" +
                           (pilot ? ", driving to waypoint " + std::to_string(pilot->next()) + " of " +
                                        std::to_string(pilot->route().size())
                                  : ", never ready to drive");
        outcome.seconds = run->elapsedSeconds();
        outcome.coins = run->coins();
        outcome.timeLimit = run->timeLimit();
        outcome.coinsPlaced = run->coinsPlaced();
        for (const std::string& tag : run->tagsMet())
            outcome.tags += (outcome.tags.empty() ? "" : ",") + tag;
    } catch (const std::exception& e) {
        outcome.result = "error";
        outcome.note = e.what();
    }
    return outcome;
}

std::string SummaryLine(const PlaySpec& spec, const LevelOutcome& outcome) {
    char numbers[96];
    // snprintf cuts off text that would not fit the buffer instead of writing past it. The limit
    // is rounded to whole seconds, while the time keeps two decimals.
    std::snprintf(numbers, sizeof numbers, " time=%.2fs limit=%.0fs coins=%d/%d", outcome.seconds,
                  outcome.timeLimit, outcome.coins, outcome.coinsPlaced);
    std::string line = "level type=" + std::to_string(spec.type) + " (" +
                       std::string(state::ModeName(spec.type)) + ") submode=" + std::to_string(spec.submode) +
                       " level=" + std::to_string(spec.level) + " result=" + outcome.result + numbers;
    line += " tags=" + (outcome.tags.empty() ? std::string("-") : outcome.tags);
    if (!outcome.note.empty()) line += " note=\"" + outcome.note + "\"";
    return line;
}

} // namespace app
