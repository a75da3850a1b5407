#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Runner.h"
#include "engine/core/Log.h"

#if STUNT_HAS_RENDER
#include "app/Play.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "render/Display.h"
#include "render/WindowedRun.h"
#include "state/StoredKeys.h"
#endif

#include <exception>
#include <iostream>

#if STUNT_HAS_RENDER
namespace {

// Until the menus exist, a windowed start drives at once: the gameplay screen with the stored
// career selection, or the first career level when what is stored does not name one.
void StartWindowed(app::Game& game) {
    if (game.options().play || !game.engine().scenes().Has("GamePlay")) return app::StartScene(game);
    app::PlaySpec spec;
    spec.submode = game.store().GetInt(state::keys::Mode.name, app::SubmodesOf(spec.type).first);
    spec.level = game.store().GetInt(state::keys::LevelNo.name, 0);
    try {
        app::ValidatePlaySpec(spec);
    } catch (const std::invalid_argument&) {
        spec = app::PlaySpec{};
        spec.submode = app::SubmodesOf(spec.type).first;
    }
    app::StartPlay(game.engine(), game.store(), spec);
}

} // namespace
#endif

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
        if (options.analyticsReport) return app::PrintAnalyticsReport(options);
#if STUNT_HAS_RENDER
        const bool windowed =
            !options.headless && !options.automation && options.script.empty() && !options.demo;
        if (windowed && !render::DisplayAvailable()) { // before the game touches its data folder
            engine::log::Error(render::NoDisplayMessage());
            return render::kExitNoDisplay;
        }
#endif
        app::Game game(options);
        if (options.automation || !options.script.empty()) return app::RunAutomation(game);
        if (options.demo) return app::RunDemo(game);
#if STUNT_HAS_RENDER
        if (windowed) {
            StartWindowed(game);
            const long long limit = game.FrameLimit();
            render::WindowedOptions windowedOptions;
            if (limit >= 0) windowedOptions.frames = limit;
            windowedOptions.screenshot = options.screenshot;
            if (options.frameTimeGiven) windowedOptions.frameTime = options.frameTime;
            return render::RunWindowed(game.engine(), windowedOptions);
        }
#else
        if (!options.headless) engine::log::Warning("this build has no window: running headless");
#endif
        app::StartScene(game);
        return app::RunHeadless(game);
    } catch (const std::exception& e) {
        engine::log::Error("stuntgame: ", e.what());
        return 1;
    }
}
