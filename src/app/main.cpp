/*
 * Chooses one way to run from the command line and returns its exit code. The first match wins, in
 * the order help, version, analytics report, replay, automation or script, demo, window, with a
 * headless run last. The choices up to replay return before main constructs a Game. Arguments that
 * cannot be parsed give 2, and an exception during the run gives 1.
 */
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Runner.h"
#include "app/replay/ReplayRun.h"
#include "app/replay/WindowedReplay.h"
#include "engine/app/StartupTimes.h"
#include "engine/core/Log.h"

#if STUNT_HAS_RENDER
#include "render/Display.h"
#include "render/WindowedRun.h"
#endif

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    engine::startup::Mark("program loaded");
    app::Options options;
    try {
        options = app::ParseCommandLine(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "stuntgame: " << e.what() << "\n\n" << app::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "stuntgame " << STUNT_VERSION << "\n";
        return 0;
    }
    try {
        if (options.analyticsReport) return app::PrintAnalyticsReport(options);
#if STUNT_HAS_RENDER
        // With a display the replay plays in the window; --headless (or no display) checks it.
        if (!options.replay.empty() && !options.headless && render::DisplayAvailable())
            return app::replay::RunWindowedReplay(options);
#endif
        // Reached with --headless, without a display, or in a build that has no rendering.
        if (!options.replay.empty()) return app::replay::RunReplay(options);
#if STUNT_HAS_RENDER
        // A window is the default, and any one of these options turns it off. The result also
        // decides the display check, bestRuns and the branch taken after set-up.
        const bool windowed =
            !options.headless && !options.automation && options.script.empty() && !options.demo;
        if (windowed && !render::DisplayAvailable()) { // before the game touches its data folder
            engine::log::Error(render::NoDisplayMessage());
            return render::kExitNoDisplay;
        }
        // Has to be set before the Game below is constructed with the options.
        if (windowed) options.bestRuns = true; // a player's runs are always recorded
#endif
        app::Game game(options);
        engine::startup::Mark("game set up");
        // Tested ahead of the demo, so automation or a script wins when both are asked for.
        if (options.automation || !options.script.empty()) return app::RunAutomation(game);
        if (options.demo) return app::RunDemo(game);
#if STUNT_HAS_RENDER
        if (windowed) {
            app::StartScene(game); // the splash screen, or with --play the level named
            engine::startup::Mark("first scene");
            const long long limit = game.FrameLimit();
            render::WindowedOptions windowedOptions;
            // A negative limit leaves the default of windowedOptions in place, while 0 is passed
            // on as a limit.
            if (limit >= 0) windowedOptions.frames = limit;
            windowedOptions.screenshot = options.screenshot;
            if (options.frameTimeGiven) windowedOptions.frameTime = options.frameTime;
            return render::RunWindowed(game.engine(), windowedOptions);
        }
#else
        if (!options.headless) engine::log::Warning("this build has no window: running headless");
#endif
        // In a build with rendering only --headless gets this far, because the other options that
        // rule out a window have returned above.
        return app::RunHeadless(game);
    } catch (const std::exception& e) {
        engine::log::Error("stuntgame: ", e.what());
        return 1;
    }
}
