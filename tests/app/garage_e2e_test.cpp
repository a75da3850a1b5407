// The garage driven through the automation driver of the real binary: from the splash screen
// through the garage, where a vehicle is browsed to and bought, on to a level that starts with
// that vehicle, its model and its tuning; and `--play` without a vehicle keeps the one bought.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace apptest {
namespace {

using nlohmann::json;

// The driving tuning of a vehicle as the content file holds it.
json TuningInContent(const std::string& vehicle) {
    std::ifstream in(std::string(STUNT_CONTENT_DIR) + "/vehicles/" + vehicle + ".json");
    const json file = json::parse(in);
    for (const json& c : file.at("objects").at(0).at("components"))
        if (c.at("type") == "VehicleController") return c;
    return {};
}

TEST(GarageEndToEnd, AVehicleBoughtInTheGarageIsTheOneTheNextLevelAndALaterPlayStartWith) {
    testkit::TempDir data;
    {
        ChildProcess game({"--headless", "--automation", "--data-dir", data.path().string()});
        const auto ok = [&](const json& request) {
            const json answer = game.Request(request);
            EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
            return answer;
        };
        const auto click = [&](const std::string& path) { ok({{"op", "click"}, {"path", path}}); };
        const auto step = [&](double seconds) { ok({{"op", "step"}, {"seconds", seconds}}); };
        const auto find = [&](const std::string& path) { return ok({{"op", "find"}, {"path", path}}); };
        const auto stored = [&](const std::string& key) {
            return ok({{"op", "store.get"}, {"key", key}, {"type", "int"}})["value"].get<int>();
        };

        step(1);
        ok({{"op", "touch"}, {"phase", "began"}, {"x", 960}, {"y", 540}});
        step(0.1);
        ok({{"op", "touch"}, {"phase", "ended"}, {"x", 960}, {"y", 540}});
        step(0.2);
        ASSERT_EQ(ok({{"op", "scene.current"}})["name"], "menu");
        ok({{"op", "store.set"}, {"key", "Coins"}, {"type", "int"}, {"value", 20000}});

        click("/Canvas/PrivacyPolicy/Box/Accept");
        click("/Canvas/MainPanel/PlayButton");
        step(3.2);
        ASSERT_EQ(find("/Canvas/Garage")["activeInHierarchy"], true);
        EXPECT_EQ(find("/Showroom/Cars/Vehicle00")["activeInHierarchy"], true);
        for (int n = 0; n < 3; ++n)
            click("/Canvas/Garage/Next");
        EXPECT_EQ(find("/Showroom/Cars/Vehicle00")["activeInHierarchy"], false);
        EXPECT_EQ(find("/Showroom/Cars/Vehicle03/Vehicle03/Body")["activeInHierarchy"], true)
            << "the showroom shows the level's own model";
        const std::string price = find("/Canvas/Garage/Buy/PriceText")["text"];
        ASSERT_EQ(price.front(), ':');
        const int cost = std::stoi(price.substr(1));
        EXPECT_GT(cost, 0);

        click("/Canvas/Garage/Buy");
        EXPECT_EQ(stored("Coins"), 20000 - cost);
        EXPECT_EQ(stored("Vehicle3"), 1);
        click("/Canvas/Garage/Continue");
        step(1.1);
        click("/Canvas/ModePanel/Career");
        click("/Canvas/EnvironmentPanel/Sunny");
        step(3.2);
        click("/Canvas/Sunny Selection/Viewport/Strip/Level0");
        step(0.5);

        ASSERT_EQ(ok({{"op", "scene.current"}})["name"], "GamePlay");
        EXPECT_EQ(stored("CurrentVehicle"), 3);
        EXPECT_EQ(ok({{"op", "get"}, {"target", "GameManager"}, {"field", "currentVehicle"}})["value"], 3);
        const json vehicle = ok({{"op", "get"}, {"target", "GameManager"}, {"field", "vehicleObj"}})["value"];
        const std::string path = vehicle.at("path");
        EXPECT_NE(path.find("Vehicle03"), std::string::npos) << path;
        const json tuning = TuningInContent("Vehicle03");
        for (const char* field : {"maxSpeedForward", "maxDriveForce", "frictionSlip"})
            EXPECT_NEAR(ok({{"op", "get"},
                            {"target", {{"path", path}, {"component", "VehicleController"}}},
                            {"field", field}})["value"]
                            .get<double>(),
                        tuning.at(field).get<double>(), 1e-4)
                << field;
        // The win stage's camera keeps facing the car it will show.
        EXPECT_EQ(ok({{"op", "get"},
                      {"target", {{"path", "/WinStage/StageCamera"}, {"component", "Vehiclerefernce"}}},
                      {"field", "source"}})["value"]["path"],
                  path);
        // The settings store writes on its own thread: the game must end by itself, flushing
        // what it has, before the next start reads the folder; killing it could lose the last writes.
        ok({{"op", "app.quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }
    // A later start straight into a level, naming no vehicle, drives the one bought.
    ChildProcess game({"--headless", "--automation", "--data-dir", data.path().string()});
    const json played = game.Request({{"op", "play"}, {"type", 0}, {"submode", 0}, {"level", 0}});
    ASSERT_TRUE(played.value("ok", false)) << played.dump();
    const json current =
        game.Request({{"op", "get"}, {"target", "GameManager"}, {"field", "currentVehicle"}});
    EXPECT_EQ(current["value"], 3) << current.dump();
}

} // namespace
} // namespace apptest
