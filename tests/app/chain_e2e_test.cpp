// The mega-ramp character chain played on the real binary over the automation driver, by input
// alone: the overview's skip button is clicked, every character is walked with the stick to the
// boarding point beside its vehicle, and each vehicle is driven with the pedals and steering,
// the first along the road to its ending point, the rest off the road into the water, until the
// chain ends in a win. The test reads positions and the level's route as a tool would; it calls
// no operation of the game.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace apptest {
namespace {

using nlohmann::json;

struct Point {
    double x = 0, y = 0, z = 0;
};
Point At(const json& v) { return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()}; }
double Flat(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.z - b.z); }
constexpr double kDegrees = 3.14159265358979 / 180;

class ChainEndToEnd : public ::testing::Test {
protected:
    ChainEndToEnd() : game({"--headless", "--automation", "--data-dir", data.path().string()}) {}

    json Find(const std::string& path) { return game.Request({{"op", "find"}, {"path", path}}); }
    bool Shown(const std::string& path) { return Find(path)["activeInHierarchy"] == true; }
    void Step(double seconds) { game.Request({{"op", "step"}, {"seconds", seconds}}); }
    void Press(const char* control, double value) {
        game.Request({{"op", "input"}, {"control", control}, {"value", value}});
    }
    json Get(const char* target, const char* field) {
        return game.Request({{"op", "get"}, {"target", target}, {"field", field}})["value"];
    }
    // The stick held from `from` towards `to`, relative to a camera looking along `viewYaw`.
    void Stick(const Point& from, const Point& to, double viewYaw) {
        const double dx = to.x - from.x, dz = to.z - from.z, d = std::hypot(dx, dz);
        const double yaw = viewYaw * kDegrees;
        const double side = (dx * std::cos(yaw) - dz * std::sin(yaw)) / d,
                     ahead = (dx * std::sin(yaw) + dz * std::cos(yaw)) / d;
        Press("steer", side);
        Press("throttle", std::max(0.0, ahead));
        Press("brake", std::max(0.0, -ahead));
    }

    // Walks the character to the boarding point nearest its vehicle; true once it has boarded.
    bool Walk(const std::vector<Point>& boarding) {
        const Point vehicle = At(Get("GameManager", "vehicleObj")["position"]);
        const Point goal =
            *std::min_element(boarding.begin(), boarding.end(), [&](const Point& a, const Point& b) {
                return Flat(a, vehicle) < Flat(b, vehicle);
            });
        for (int i = 0; i < 150 && Shown("/CharacterController"); ++i) {
            const Point figure = At(Find("/CharacterController")["position"]);
            Stick(figure, goal, Find("/CharacterCamer")["rotation"][1].get<double>());
            Step(0.05);
        }
        Press("steer", 0);
        Press("throttle", 0);
        Press("brake", 0);
        return !Shown("/CharacterController");
    }

    // Follows the level's route from the vehicle's nearest point, aiming 18 m ahead, holding the
    // route's speed; stops when the character chain moves on (the vehicle changes) or it ends.
    void DriveTheRoute(const std::vector<Point>& route, const std::vector<double>& speeds) {
        const int turn = Turn();
        for (int i = 0; i < 1200 && Turn() == turn && !Ended(); ++i) {
            const json car = Get("GameManager", "vehicleObj");
            const Point at = At(car["position"]);
            std::size_t nearest = 0;
            for (std::size_t k = 1; k < route.size(); ++k)
                if (std::hypot(Flat(route[k], at), route[k].y - at.y) <
                    std::hypot(Flat(route[nearest], at), route[nearest].y - at.y))
                    nearest = k;
            std::size_t aim = nearest;
            while (aim + 1 < route.size() && Flat(route[aim], at) < 18)
                ++aim;
            const double yaw = car["rotation"][1].get<double>() * kDegrees;
            const double dx = route[aim].x - at.x, dz = route[aim].z - at.z;
            const double error =
                std::atan2(dx * std::cos(yaw) - dz * std::sin(yaw), dx * std::sin(yaw) + dz * std::cos(yaw));
            Press("steer", std::clamp(error / (25 * kDegrees), -1.0, 1.0));
            const double speed = Get("VehicleController", "m_speed");
            const bool fast = speed > speeds[std::min(aim, speeds.size() - 1)];
            Press("throttle", fast ? 0 : 1);
            Press("brake", speed > speeds[std::min(aim, speeds.size() - 1)] + 4 ? 1 : 0);
            Step(0.05);
        }
        Press("throttle", 0);
        Press("brake", 0);
        Press("steer", 0);
    }

    // Full throttle and full lock: off the side of the road and down into the water.
    void DriveOffTheRoad() {
        const int turn = Turn();
        Press("throttle", 1);
        Press("steer", -1);
        for (int i = 0; i < 400 && Turn() == turn && !Ended(); ++i)
            Step(0.05);
        Press("throttle", 0);
        Press("steer", 0);
    }

    int Turn() { return game.Request({{"op", "statics"}})["SuperheroCharters"].get<int>(); }
    bool Ended() { return Get("GameManager", "isGameOver") == true || Get("GameManager", "win") == true; }

    testkit::TempDir data;
    ChildProcess game;
};

TEST_F(ChainEndToEnd, TheChainIsPlayedThroughToAWinByInputAlone) {
    ASSERT_TRUE(game.Request({{"op", "step"}, {"seconds", 1}})["ok"]);
    ASSERT_TRUE(
        game.Request({{"op", "play"}, {"type", 6}, {"submode", 17}, {"level", 0}, {"vehicle", 0}})["ok"]);
    std::vector<Point> boarding, route;
    for (int k = 0; k < 6; ++k)
        boarding.push_back(At(Find("/LevelParent/GtaMegaRampMap/BoardingPoints/Boarding" + std::to_string(k) +
                                   "/SP")["position"]));
    for (const json& p : Get("LevelRoute", "points"))
        route.push_back(At(p));
    const std::vector<double> speeds = Get("LevelRoute", "speeds");

    for (int i = 0; i < 20 && !Shown("/Canvas/CharacterSkip"); ++i)
        Step(0.5);
    const json clicked = game.Request({{"op", "click"}, {"path", "/Canvas/CharacterSkip"}});
    ASSERT_TRUE(clicked["ok"]) << clicked.dump();
    Step(0.2);

    int characters = 0;
    while (!Ended() && characters < 6) {
        for (int i = 0; i < 40 && !Shown("/CharacterController") && !Ended(); ++i)
            Step(0.25); // the interstitial between characters
        if (Ended()) break;
        ASSERT_TRUE(Shown("/Canvas/Joystick")) << "character " << characters << " is on foot";
        ASSERT_TRUE(Walk(boarding)) << "character " << characters << " reached its vehicle";
        Step(1.2); // the fade, then the vehicle is driven
        ASSERT_TRUE(Shown("/Canvas/HUD"));
        EXPECT_EQ(game.Request({{"op", "statics"}})["TPC"], false);
        if (characters == 0)
            DriveTheRoute(route, speeds);
        else
            DriveOffTheRoad();
        ++characters;
    }
    EXPECT_GE(game.Request({{"op", "statics"}})["Endingpointcount"].get<int>(), 1)
        << "the first vehicle reached its ending point";
    for (int i = 0; i < 40 && Get("GameManager", "isGameOver") != true; ++i)
        Step(0.5);
    EXPECT_EQ(Get("GameManager", "win"), true);
    for (int i = 0; i < 20 && !Shown("/Canvas/EndPanels/MissionCompletePanel") &&
                    !Shown("/Canvas/EndPanels/RewardedPanel");
         ++i)
        Step(0.5);
    EXPECT_TRUE(Shown("/Canvas/EndPanels/MissionCompletePanel") || Shown("/Canvas/EndPanels/RewardedPanel"))
        << "the level-complete panels";
    EXPECT_FALSE(Shown("/Canvas/EndPanels/MissionFailPanel"));
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << game.errors();
}

} // namespace
} // namespace apptest
