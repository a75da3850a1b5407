// A career level started through the automation driver of the real binary, as a test tool would:
// its label, its timer and the level-start events.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace apptest {
namespace {

using nlohmann::json;

TEST(GameplayEndToEnd, CareerLevelShowsItsLabelRunsItsTimerAndReportsItsStart) {
    testkit::TempDir data;
    ChildProcess game({"--headless", "--automation", "--data-dir", data.path().string()});
    ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 1}})["ok"]) << "the splash screen's services start";

    const json play =
        game.Request({{"op", "play"}, {"type", 0}, {"submode", 1}, {"level", 6}, {"vehicle", 2}});
    ASSERT_TRUE(play.value("ok", false)) << play.dump();
    EXPECT_EQ(game.Request({{"op", "scene.current"}})["name"], "GamePlay");
    EXPECT_EQ(game.Request({{"op", "find"}, {"path", "/Canvas/HUD/Top/LevelText"}})["text"],
              "Current LVL: 7");
    EXPECT_EQ(game.Request({{"op", "get"}, {"target", "GameManager"}, {"field", "currentVehicle"}})["value"],
              2);
    const double budget =
        game.Request({{"op", "get"}, {"target", "GameManager"}, {"field", "totalTime"}})["value"];
    EXPECT_GT(budget, 30.0);

    // The first frame reports the career level start.
    game.Request({{"op", "step"}, {"frames", 1}});
    const json first = game.Request({{"op", "events"}, {"clear", true}})["events"];
    int starts = 0;
    for (const json& e : first)
        starts += e["service"] == "analytics" && e["name"] == "Career_Mode_level_Start_6";
    EXPECT_EQ(starts, 1) << first.dump();

    // The cut scene hands the car over and the start lights end in the HUD; the timer then runs down.
    json hud;
    for (int i = 0; i < 40; ++i) {
        game.Request({{"op", "step"}, {"seconds", 1}});
        hud = game.Request({{"op", "find"}, {"path", "/Canvas/HUD"}});
        if (hud["activeInHierarchy"] == true) break;
    }
    ASSERT_EQ(hud["activeInHierarchy"], true) << "the driving HUD after the cut scene and the start lights";
    // The hand-over reports the progression start to game analytics, started by the splash screen.
    const json handOver = game.Request({{"op", "events"}})["events"];
    int progressions = 0;
    for (const json& e : handOver)
        progressions += e["service"] == "game_analytics" && e["name"] == "progression" &&
                        e["params"]["status"] == "Start" && e["params"]["progression01"] == "Mode1Level6";
    EXPECT_EQ(progressions, 1) << handOver.dump();
    auto timeLeft = [&] {
        return game.Request({{"op", "get"}, {"target", "TimerCountDown"}, {"field", "totalTime"}})["value"]
            .get<double>();
    };
    const double before = timeLeft();
    EXPECT_LE(before, budget);
    EXPECT_GT(before, budget - 1.5);
    game.Request({{"op", "step"}, {"seconds", 3}});
    const double left = timeLeft();
    EXPECT_NEAR(before - left, 3.0, 0.05);
    const std::string shown =
        game.Request({{"op", "find"}, {"path", "/Canvas/HUD/Top/TimerGroup/Timer"}})["text"];
    const int seconds = static_cast<int>(left + 0.5);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%02d:%02d", seconds / 60, seconds % 60);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(game.Request({{"op", "statics"}})["GameplayScreen"], true);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << game.errors();
}

} // namespace
} // namespace apptest
