// A career level driven over the automation driver, with the throttle and steering a player uses:
// the real binary on pipes, its own content.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace apptest {
namespace {

using nlohmann::json;

struct Point {
    double x = 0, z = 0;
};

Point At(const json& xyz) { return {xyz.at(0).get<double>(), xyz.at(2).get<double>()}; }
double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Index of the route point nearest to p.
std::size_t Nearest(const std::vector<Point>& route, Point p) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        if (Distance(route[i], p) < Distance(route[best], p)) best = i;
    return best;
}

// Steps the level run until the cut scene and the start lights hand the vehicle to the player;
// its `find` answer, or null.
json PlayersVehicle(ChildProcess& game) {
    for (int i = 0; i < 40; ++i) {
        game.Request({{"op", "step"}, {"seconds", 1}});
        const json answer =
            game.Request({{"op", "get"}, {"target", "VehicleStandardInput"}, {"field", "target"}});
        if (answer["value"].is_object() && answer["value"].value("exists", false)) return answer["value"];
    }
    return nullptr;
}

TEST(DrivingEndToEnd, ACareerLevelIsDrivenAlongItsRouteWithThrottleAndSteering) {
    testkit::TempDir data;
    ChildProcess game({"--headless", "--automation", "--data-dir", data.path().string()},
                      std::chrono::minutes(2));
    ASSERT_TRUE(
        game.Request({{"op", "play"}, {"type", 0}, {"submode", 0}, {"level", 0}, {"vehicle", 0}})["ok"]);

    const json vehicle = PlayersVehicle(game);
    ASSERT_TRUE(vehicle.is_object()) << "no vehicle was handed to the player";
    const std::string path = vehicle["path"];

    const json routeAnswer = game.Request({{"op", "get"}, {"target", "LevelRoute"}, {"field", "points"}});
    ASSERT_TRUE(routeAnswer["ok"]) << routeAnswer.dump();
    std::vector<Point> route;
    for (const json& p : routeAnswer["value"])
        route.push_back(At(p));
    ASSERT_GE(route.size(), 3u);

    auto pose = [&] { return game.Request({{"op", "find"}, {"path", path}}); };
    const Point start = At(pose()["position"]);
    const std::size_t startIndex = Nearest(route, start);

    // Throttle held; every 0.2 s the steering turns the nose toward a point 25 m on along the route.
    ASSERT_TRUE(game.Request({{"op", "input"}, {"control", "throttle"}, {"value", 1}})["ok"]);
    std::size_t reached = startIndex;
    double steered = 0;
    for (int tick = 0; tick < 100; ++tick) {
        const json now = pose();
        const Point p = At(now["position"]);
        const double yaw = now["rotation"][1].get<double>();
        reached = std::max(reached, Nearest(route, p));
        std::size_t aim = reached;
        while (aim + 1 < route.size() && Distance(route[aim], p) < 25)
            ++aim;
        const double wanted = std::atan2(route[aim].x - p.x, route[aim].z - p.z) * 180 / M_PI;
        const double error = std::remainder(wanted - yaw, 360.0);
        const double steer = std::clamp(error / 30, -1.0, 1.0);
        steered = std::max(steered, std::abs(steer));
        const json set = game.Request({{"op", "input"}, {"control", "steer"}, {"value", steer}});
        ASSERT_TRUE(set["ok"]) << set.dump();
        EXPECT_DOUBLE_EQ(set["steer"].get<double>(), static_cast<float>(steer));
        ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 0.2}})["ok"]);
        if (reached + 1 == route.size()) break;
    }
    const Point end = At(pose()["position"]);
    EXPECT_GT(Distance(start, end), 100) << "the vehicle drove";
    EXPECT_GE(reached, startIndex + 2) << "along the route: past two of its points";
    EXPECT_LT(Distance(end, route[Nearest(route, end)]), 30) << "and still near it";
    EXPECT_GT(steered, 0.05) << "the steering took part";

    // The teleport puts it back at the start, at rest.
    const json back =
        game.Request({{"op", "teleport"}, {"position", {start.x, vehicle["position"][1], start.z}}});
    ASSERT_TRUE(back["ok"]) << back.dump();
    ASSERT_TRUE(game.Request({{"op", "input"}, {"control", "throttle"}, {"value", 0}})["ok"]);
    ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 0.1}})["ok"]);
    EXPECT_LT(Distance(At(pose()["position"]), start), 1.5);
    const json speed = game.Request({{"op", "get"}, {"target", "VehicleController"}, {"field", "m_speed"}});
    EXPECT_LT(std::abs(speed["value"].get<double>()), 2);

    const json refused = game.Request({{"op", "teleport"}, {"position", {0, "up", 0}}});
    EXPECT_FALSE(refused["ok"]);
    EXPECT_NE(refused["error"].get<std::string>().find("position"), std::string::npos) << refused.dump();
}

// With --platform desktop the vehicle input reads the controls as axes: the car drives while the
// on-screen accelerator is never pressed.
TEST(DrivingEndToEnd, TheDesktopPlatformDrivesFromTheAxes) {
    testkit::TempDir data;
    ChildProcess game(
        {"--headless", "--automation", "--platform", "desktop", "--data-dir", data.path().string()},
        std::chrono::minutes(2));
    ASSERT_TRUE(
        game.Request({{"op", "play"}, {"type", 0}, {"submode", 0}, {"level", 0}, {"vehicle", 0}})["ok"]);
    const json vehicle = PlayersVehicle(game);
    ASSERT_TRUE(vehicle.is_object()) << "no vehicle was handed to the player";
    ASSERT_TRUE(game.Request({{"op", "input"}, {"control", "throttle"}, {"value", 1}})["ok"]);
    ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 3}})["ok"]);
    const json speed = game.Request({{"op", "get"}, {"target", "VehicleController"}, {"field", "m_speed"}});
    EXPECT_GT(speed["value"].get<double>(), 8);
    EXPECT_EQ(game.Request({{"op", "get"}, {"target", "VehicleStandardInput"}, {"field", "race"}})["value"],
              0);
}

// Both rule sets drive from the same controls: a finger on the on-screen accelerator moves the
// car, and a pedal held part way (a trigger, here the automation driver) gives that much throttle.
TEST(DrivingEndToEnd, TheOnScreenAcceleratorAndPartThrottleDriveUnderBothPlatforms) {
    for (const char* platform : {"phone", "desktop"}) {
        SCOPED_TRACE(platform);
        testkit::TempDir data;
        ChildProcess game(
            {"--headless", "--automation", "--platform", platform, "--data-dir", data.path().string()},
            std::chrono::minutes(2));
        // Parking hands the car over from the first frame.
        ASSERT_TRUE(
            game.Request({{"op", "play"}, {"type", 5}, {"submode", 16}, {"level", 3}, {"vehicle", 0}})["ok"]);
        ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 2}})["ok"]);
        auto value = [&](const char* target, const char* field) {
            return game.Request({{"op", "get"}, {"target", target}, {"field", field}})["value"].get<double>();
        };

        // The accelerator sits at the bottom right of the 1920x1080 canvas.
        const json pedal =
            game.Request({{"op", "find"}, {"path", "/Canvas/HUD/DrivingControls/AccelButton"}});
        ASSERT_TRUE(pedal.value("activeInHierarchy", false)) << pedal.dump();
        const double x = 1920 + pedal["position"][0].get<double>(), y = pedal["position"][1].get<double>();
        ASSERT_TRUE(game.Request({{"op", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}})["ok"]);
        ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 2}})["ok"]);
        EXPECT_GT(value("VehicleController", "m_speed"), 3) << "the finger on the pedal drives";
        ASSERT_TRUE(game.Request({{"op", "touch"}, {"phase", "ended"}, {"x", x}, {"y", y}})["ok"]);
        ASSERT_TRUE(game.Request({{"op", "step"}, {"frames", 2}})["ok"]);
        EXPECT_EQ(value("VehicleController", "throttleInput"), 0) << "and letting go stops driving";

        ASSERT_TRUE(game.Request({{"op", "input"}, {"control", "throttle"}, {"value", 0.7}})["ok"]);
        ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 0.5}})["ok"]);
        EXPECT_NEAR(value("VehicleController", "throttleInput"), 0.7, 1e-6);
    }
}

} // namespace
} // namespace apptest
