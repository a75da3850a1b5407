#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Runner.h"
#include "engine/core/Log.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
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
        app::Game game(options);
        if (options.automation || !options.script.empty()) return app::RunAutomation(game);
        if (options.demo) return app::RunDemo(game);
        // The windowed front end starts here when the build has one and --headless is not given.
        if (!options.headless) engine::log::Warning("this build has no window: running headless");
        app::StartScene(game);
        return app::RunHeadless(game);
    } catch (const std::exception& e) {
        engine::log::Error("stuntgame: ", e.what());
        return 1;
    }
}
