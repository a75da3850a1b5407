// The level pieces met beside the dispatcher's tags, in the real binary over the automation
// driver: a mega ramp's drop zone opens the parachute over the car, a bridge's light arch turns
// green, the finish lays its flares; a race car that falls short of a landing is put back at the
// last race checkpoint; backing off the start in the mountains loses the run.
#include "AutomatedGame.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace apptest {
namespace {

using nlohmann::json;

// Where the first object of a level file that `match` accepts stands (level files stand at the
// world's origin), with its heading.
struct Spot {
    json position, rotation;
    std::string name;
};
Spot FindIn(const std::string& level, const std::function<bool(const json&)>& match) {
    std::ifstream in(std::filesystem::path(STUNT_CONTENT_DIR) / "levels" / (level + ".json"));
    const json doc = json::parse(in);
    std::function<const json*(const json&)> walk = [&](const json& object) -> const json* {
        if (match(object)) return &object;
        if (object.contains("children"))
            for (const json& child : object["children"])
                if (const json* found = walk(child)) return found;
        return nullptr;
    };
    for (const json& root : doc["objects"])
        if (const json* found = walk(root)) {
            const json t = found->value("transform", json::object());
            return {t.value("position", json::array({0, 0, 0})), t.value("rotation", json::array({0, 0, 0})),
                    found->value("name", "")};
        }
    ADD_FAILURE() << "nothing of the kind in " << level;
    return {json::array({0, 0, 0}), json::array({0, 0, 0}), ""};
}
bool Carries(const json& object, const char* type) {
    if (object.contains("components"))
        for (const json& c : object["components"])
            if (c["type"] == type) return true;
    return false;
}
auto Tagged(const char* tag) {
    return [tag](const json& o) { return o.value("tag", "") == tag; };
}
auto With(const char* type) {
    return [type](const json& o) { return Carries(o, type); };
}

double Distance(const json& a, const json& b) {
    double d = 0;
    for (int i = 0; i < 3; ++i)
        d += (a[i].get<double>() - b[i].get<double>()) * (a[i].get<double>() - b[i].get<double>());
    return std::sqrt(d);
}

class Game : public AutomatedGame {
public:
    using AutomatedGame::AutomatedGame;

    void Play(int type, int submode, int level) {
        Ok({{"op", "play"}, {"type", type}, {"submode", submode}, {"level", level}, {"vehicle", 0}});
        Step(20); // past the opening and the start lights
    }
    void Teleport(const Spot& to) {
        Ok({{"op", "teleport"}, {"position", to.position}, {"rotation", to.rotation}});
        Step(0.1);
    }
    json CarAt() { return Ok({{"op", "get"}, {"target", "GameManager"}, {"field", "vehicleObj"}})["value"]["position"]; }
};

TEST(TrackKindsEndToEnd, AMegaRampOpensItsParachuteLightsItsBridgeAndLaysItsFlares) {
    testkit::TempDir data;
    Game g(data);
    g.Play(3, 8, 0);
    g.Teleport(FindIn("MegaRamp00", With("Parachute_point")));
    const json chute = g.Find("/VehicleParent/DropParachute");
    ASSERT_TRUE(chute["activeSelf"]) << "the drop zone shows the second child of the vehicle's root";
    EXPECT_LT(Distance(chute["position"], g.CarAt()), 0.5) << "and it stands on the car";
    g.Step(5.5);
    EXPECT_FALSE(g.Find("/VehicleParent/DropParachute")["activeSelf"]) << "folded 5 s later";

    const Spot bridge = FindIn("MegaRamp00", With("newcheckpoint"));
    const std::string gate = "/LevelParent/MegaRamp00/Pickups/" + bridge.name + "/";
    ASSERT_TRUE(g.Find(gate + "Red")["activeSelf"]);
    g.Teleport(bridge);
    g.Step(0.3);
    EXPECT_FALSE(g.Find(gate + "Red")["activeSelf"]);
    EXPECT_TRUE(g.Find(gate + "Green")["activeSelf"]);

    EXPECT_FALSE(g.Find("/FinishFlares")["exists"]);
    g.Teleport(FindIn("MegaRamp00", With("newpath")));
    EXPECT_TRUE(g.Find("/FinishFlares")["exists"]) << "laid as the car crosses the line";
}

TEST(TrackKindsEndToEnd, ARaceCarThatFallsShortIsPutBackAndTheMountainsEndLosesTheRun) {
    testkit::TempDir data;
    {
        Game g(data);
        g.Play(2, 4, 1);
        const Spot checkpoint = FindIn("Race01", Tagged("CheckPoints"));
        g.Teleport(checkpoint);
        g.Teleport(FindIn("Race01", Tagged("floor")));
        EXPECT_LT(Distance(g.CarAt(), checkpoint.position), 1.0) << "back at the checkpoint passed";
    }
    Game g(data);
    g.Play(0, 1, 0);
    ASSERT_FALSE(g.Ok({{"op", "get"}, {"target", "GameManager"}, {"field", "gameover"}})["value"]);
    g.Teleport(FindIn("Career00", Tagged("EndPoint")));
    EXPECT_TRUE(g.Ok({{"op", "get"}, {"target", "GameManager"}, {"field", "gameover"}})["value"]);
}

} // namespace
} // namespace apptest
