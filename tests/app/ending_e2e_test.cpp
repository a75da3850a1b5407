// A career level won over the automation driver: the car is driven through the finish line and
// the store afterwards holds the level's pay and the next level opened.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace apptest {
namespace {

using nlohmann::json;

struct Point {
    // The height is kept for placing the car on the route; distances and headings use x and z
    // alone.
    double x = 0, y = 0, z = 0;
};

Point At(const json& xyz) {
    return {xyz.at(0).get<double>(), xyz.at(1).get<double>(), xyz.at(2).get<double>()};
}
double Flat(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }
// Heading in degrees, with 0 along +z and 90 along +x, hence x as the first argument: from the
// origin to x = 10, z = 0 gives 90.
double YawTo(Point from, Point to) { return std::atan2(to.x - from.x, to.z - from.z) * 180 / M_PI; }

TEST(EndingEndToEnd, ACareerLevelDrivenThroughItsFinishPaysAndOpensTheNextLevel) {
    testkit::TempDir data;
    ChildProcess game({"--headless", "--automation", "--data-dir", data.path().string()},
                      std::chrono::minutes(2));
    ASSERT_TRUE(
        game.Request({{"op", "play"}, {"type", 0}, {"submode", 0}, {"level", 0}, {"vehicle", 0}})["ok"]);

    json vehicle;
    // Waits at most 40 simulated seconds. The null test comes first because value() throws on a
    // null json.
    for (int i = 0; i < 40 && (vehicle.is_null() || !vehicle.value("exists", false)); ++i) {
        ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 1}})["ok"]);
        vehicle =
            game.Request({{"op", "get"}, {"target", "VehicleStandardInput"}, {"field", "target"}})["value"];
    }
    ASSERT_TRUE(vehicle.is_object()) << "no vehicle was handed to the player";
    const std::string path = vehicle["path"];
    // Read before the finish, so that the pay can be checked as a difference.
    const int coinsBefore = game.Request({{"op", "store.get"}, {"key", "Coins"}, {"type", "int"}})["value"];

    // From the route point some 30 m short of the finish, facing it.
    const json finish = game.Request({{"op", "find"}, {"path", "/EndingPoint0"}});
    ASSERT_TRUE(finish.value("exists", false)) << finish.dump();
    const Point goal = At(finish["position"]);
    const json route = game.Request({{"op", "get"}, {"target", "LevelRoute"}, {"field", "points"}})["value"];
    ASSERT_TRUE(route.is_array() && !route.empty());
    Point from = At(route.front());
    // Keeps the point whose distance is closest to 30: of points 80, 42 and 25 m away, the last
    // wins, being only 5 off.
    for (const json& p : route)
        if (std::abs(Flat(At(p), goal) - 30) < std::abs(Flat(from, goal) - 30)) from = At(p);
    ASSERT_LT(std::abs(Flat(from, goal) - 30), 20) << "the route passes the finish";
    const json placed = game.Request({{"op", "teleport"},
                                      {"position", {from.x, from.y + 1, from.z}},
                                      {"rotation", {0, YawTo(from, goal), 0}}});
    ASSERT_TRUE(placed["ok"]) << placed.dump();

    ASSERT_TRUE(game.Request({{"op", "input"}, {"control", "throttle"}, {"value", 1}})["ok"]);
    bool won = false;
    // At most 150 steps of 0.2 s, so the car has 30 simulated seconds to win.
    for (int tick = 0; tick < 150 && !won; ++tick) {
        const json now = game.Request({{"op", "find"}, {"path", path}});
        const Point p = At(now["position"]);
        // Takes the shorter way round: a wanted heading of 170 at yaw -170 differs by 340, which
        // becomes -20 and steers at about -0.67. From 30 degrees on, the steering is at full lock.
        const double error = std::remainder(YawTo(p, goal) - now["rotation"][1].get<double>(), 360.0);
        ASSERT_TRUE(game.Request(
            {{"op", "input"}, {"control", "steer"}, {"value", std::clamp(error / 30, -1.0, 1.0)}})["ok"]);
        ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 0.2}})["ok"]);
        // A null or non-boolean answer compares unequal to true and counts as not won yet.
        won = game.Request({{"op", "get"}, {"target", "GameManager"}, {"field", "win"}})["value"] == true;
    }
    ASSERT_TRUE(won) << "the car crossed the finish line";

    // The finish view, the complete panel and its count-up.
    ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 10}})["ok"]);
    auto field = [&](const char* name) {
        return game.Request({{"op", "get"}, {"target", "GameManager"}, {"field", name}})["value"];
    };
    const int reward = field("levelreward");
    const int rings = field("CollectCoins");
    EXPECT_GT(reward, 0);
    // A reward of 500 with 2 rings must add exactly 700; any other payment in between would break
    // the equality.
    EXPECT_EQ(game.Request({{"op", "store.get"}, {"key", "Coins"}, {"type", "int"}})["value"],
              coinsBefore + reward + 100 * rings);
    EXPECT_EQ(game.Request({{"op", "store.get"}, {"key", "Mode0LevelsUnlocked"}, {"type", "int"}})["value"],
              1);
    // A panel that is not found has no such field to read, so the default false fails the check.
    const json panel = game.Request({{"op", "find"}, {"path", "/Canvas/EndPanels/RewardedPanel"}});
    EXPECT_TRUE(panel.value("activeInHierarchy", false)) << "the reward offer is up";
}

} // namespace
} // namespace apptest
