/*
 * Carries out each way the process can run and turns its result into an exit code. The automation
 * and headless runs start the scene through StartRecordedScene, do their work, and pass their code
 * through FinishRecording, so a recording that cannot be written makes the exit code 1. The demo
 * goes through PlayLevel for each level instead, and the analytics report works from the options
 * alone, without a Game.
 */
#include "app/Runner.h"

#include "app/Demo.h"
#include "app/Game.h"
#include "app/Play.h"
#include "app/automation/Automation.h"
#include "app/automation/Server.h"
#include "app/replay/ReplayRun.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/AutomationApi.h"

#if STUNT_HAS_RENDER
#include "engine/app/Screen.h"
#include "render/Photographer.h"
#include "render/Window.h"
#endif

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace app {
namespace {
constexpr double kDemoLevelSeconds = 600; // a level the autopilot has not finished by then is a timeout
}

void StartScene(Game& game) {
    if (game.options().play)
        StartPlay(game.engine(), game.store(), *game.options().play);
    else
        game.Boot();
}

namespace {

// StartScene, with --record: the state before the level is set up is taken first, and the
// recorder joins once the level has started.
std::unique_ptr<replay::RecordingSession> StartRecordedScene(Game& game) {
    const Options& o = game.options();
    std::unique_ptr<replay::RecordingSession> session;
    // A null session means that nothing is recorded. A record path needs play to be set as well,
    // since *o.play is read here.
    if (!o.record.empty())
        session = std::make_unique<replay::RecordingSession>(game.engine(), game.store(), o.record, *o.play,
                                                             o.seed, o.frameTime);
    StartScene(game);
    if (session) session->Begin();
    return session;
}

// Writes the recording; 1 when it cannot be written.
int FinishRecording(std::unique_ptr<replay::RecordingSession>& session, int code) {
    // Without a session the caller's code passes through unchanged; with one, a failed write
    // replaces even a 0 with 1.
    if (!session) return code;
    try {
        session->Stop();
    } catch (const replay::ReplayError& e) {
        engine::log::Error("--record ", e.what());
        return 1;
    }
    return code;
}

} // namespace

int RunAutomation(Game& game) {
    // This comes before the scene starts, so that start-up code already runs with stdout reserved.
    const int answers = ReserveStdoutForAnswers();
    auto session = StartRecordedScene(game);
    Automation automation(game.engine(), game.store(), game.options().frameTime, game.options().seed);
    // Without a script the requests come from stdin; either way the answers go to the reserved
    // descriptor.
    const int code = game.options().script.empty() ? Serve(automation, STDIN_FILENO, answers)
                                                   : RunScript(automation, game.options().script, answers);
    ::close(answers);
    // The session is stopped only after serving has ended, so it spans all the requests.
    return FinishRecording(session, code);
}

int RunDemo(Game& game) {
    const Options& o = game.options();
    const std::string unavailable = DemoUnavailableReason(game.engine());
    if (!unavailable.empty()) {
        std::printf("demo: no level can be played in this build: %s\n", unavailable.c_str());
        return 0;
    }
    const long long limit = game.FrameLimit();
    // With no frame limit (a negative one) the cap is 600 seconds of game time counted in frames:
    // at a frame time of 0.02 that is 30000. The cap holds for each level, not for the whole tour.
    const long long frameCap = limit >= 0 ? limit : static_cast<long long>(kDemoLevelSeconds / o.frameTime);
    const std::vector<PlaySpec> levels = o.play ? std::vector<PlaySpec>{*o.play} : DemoTour();
    int won = 0;
    for (const PlaySpec& spec : levels) {
        const LevelOutcome outcome = PlayLevel(game.engine(), game.store(), o.frameTime, spec, frameCap);
        if (outcome.result == "won") ++won;
        std::printf("%s\n", SummaryLine(spec, outcome).c_str());
        // Output to a pipe or file is usually held back in a buffer; flushing shows a level's line
        // as soon as that level ends.
        std::fflush(stdout);
    }
    std::printf("demo: %d of %zu levels won\n", won, levels.size());
    return won == static_cast<int>(levels.size()) ? 0 : 1;
}

int PrintAnalyticsReport(const Options& options) {
    const auto dataDir = ResolveDataDir(options);
    std::string error;
    if (platform::automation::WriteAnalyticsReport(dataDir, std::cout, error)) return 0;
    engine::log::Error("analytics report: ", error);
    return 1;
}

int RunHeadless(Game& game) {
    auto session = StartRecordedScene(game);
    const long long limit = game.FrameLimit();
    // A negative limit never ends the loop by itself, so then only a quit or a failed run does.
    // With a limit of 0 no frame is stepped.
    for (long long frame = 0; (limit < 0 || frame < limit) && !engine::Application::quitRequested();
         ++frame) {
        // A level that cannot be built ends a headless run with an error instead of running on
        // without a level or a vehicle.
        if (!engine::Application::runFailure().empty()) break;
        game.Step();
    }
    // Asked again after the loop, because the failure may come from StartScene or from the last
    // frame allowed. The recording is still finished, but the exit code is 1 and no screenshot is
    // made.
    if (const std::string& failure = engine::Application::runFailure(); !failure.empty()) {
        engine::log::Error("stuntgame: ", failure);
        return FinishRecording(session, 1);
    }
    const int code = FinishRecording(session, 0);
    if (code != 0 || game.options().screenshot.empty()) return code;
    return WriteHeadlessScreenshot(game.options().screenshot);
}

// A std::exception from the renderer becomes a log message and a 1. A build without the renderer
// compiles only the refusal, so a picture that was asked for is not silently left out.
int WriteHeadlessScreenshot(const std::string& file) {
#if STUNT_HAS_RENDER
    try {
        // At the size the game lays its interface out for (1920x1080 headless).
        render::Photographer photographer;
        photographer.Capture(file, engine::Screen::width(), engine::Screen::height());
        return 0;
    } catch (const std::exception& e) {
        engine::log::Error("--screenshot ", file, ": ", e.what());
        return 1;
    }
#else
    engine::log::Error("--screenshot ", file, ": this build has no renderer");
    return 1;
#endif
}

} // namespace app
