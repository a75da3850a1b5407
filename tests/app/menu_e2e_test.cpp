// The menu driven through the automation driver of the real binary: from the splash screen's
// tap through the mode, environment and level panels to the chosen level run.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

using nlohmann::json;

// Plays the part of a new player by sending one request at a time to the game and moving its time
// forward between them. The click and step helpers go through ok, so a refused request is reported
// where it happens. The order matters, as the buttons are reached panel by panel, and the last
// checks compare the scene, the statics, the store and the HUD text.
TEST(MenuEndToEnd, ATapOnTheSplashAndFiveButtonsStartTheChosenCareerLevel) {
    testkit::TempDir data;
    ChildProcess game({"--headless", "--automation", "--data-dir", data.path().string()});
    // An answer without an "ok" field counts as a failure, but the test goes on. The locked level
    // below calls game.Request directly, because there a refusal is expected.
    const auto ok = [&](const json& request) {
        const json answer = game.Request(request);
        EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
        return answer;
    };
    const auto click = [&](const std::string& path) { ok({{"op", "click"}, {"path", path}}); };
    const auto step = [&](double seconds) { ok({{"op", "step"}, {"seconds", seconds}}); };

    step(1);
    EXPECT_EQ(ok({{"op", "scene.current"}})["name"], "splash");
    // A tap is two requests with time stepped between them, so the press and the release fall at
    // different moments.
    ok({{"op", "touch"}, {"phase", "began"}, {"x", 960}, {"y", 540}});
    step(0.1);
    ok({{"op", "touch"}, {"phase", "ended"}, {"x", 960}, {"y", 540}});
    step(0.2);
    ASSERT_EQ(ok({{"op", "scene.current"}})["name"], "menu");

    click("/Canvas/PrivacyPolicy/Box/Accept");
    click("/Canvas/MainPanel/PlayButton");
    step(3.2);
    click("/Canvas/Garage/Continue");
    step(1.1);
    click("/Canvas/ModePanel/Career");
    click("/Canvas/EnvironmentPanel/Sunny");
    step(3.2);
    EXPECT_EQ(ok({{"op", "find"}, {"path", "/Canvas/Sunny Selection"}})["activeInHierarchy"], true);
    // Only the first level is open on a fresh store.
    EXPECT_FALSE(game.Request({{"op", "click"}, {"path", "/Canvas/Sunny Selection/Viewport/Strip/Level1"}})
                     .value("ok", true));
    click("/Canvas/Sunny Selection/Viewport/Strip/Level0");
    step(0.2);

    EXPECT_EQ(ok({{"op", "scene.current"}})["name"], "GamePlay");
    const json statics = ok({{"op", "statics"}});
    EXPECT_EQ(statics["modeno"], 0);
    EXPECT_EQ(statics["ModeName"], "Challenge Mode");
    EXPECT_EQ(ok({{"op", "store.get"}, {"key", "Mode"}, {"type", "int"}})["value"], 0);
    // The stored level counts from 0 while the HUD counts from 1, hence LevelNo 0 beside "Current
    // LVL: 1".
    EXPECT_EQ(ok({{"op", "store.get"}, {"key", "LevelNo"}, {"type", "int"}})["value"], 0);
    EXPECT_EQ(ok({{"op", "find"}, {"path", "/Canvas/HUD/Top/LevelText"}})["text"], "Current LVL: 1");
}

} // namespace
} // namespace apptest
