#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"

#include <cstdio>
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
        game.Boot();
        const long long limit = game.FrameLimit();
        for (long long frame = 0; limit < 0 || frame < limit; ++frame)
            game.Step();
        return 0;
    } catch (const std::exception& e) {
        engine::log::Error("stuntgame: ", e.what());
        return 1;
    }
}
