// Best runs on the real binary: a won level run is kept in the data folder with its time and
// replays bit for bit, a slower one does not replace it, the level panel shows the time, and the
// next run of the level drives beside a see-through ghost of it that changes nothing of that run.
#include "ChildProcess.h"
#include "testkit/Png.h"
#include "testkit/TempDir.h"

#include "app/replay/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace apptest {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Point {
    double x = 0, z = 0;
};
Point At(const json& xyz) { return {xyz.at(0).get<double>(), xyz.at(2).get<double>()}; }
double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

const json kLevel = {{"type", 0}, {"submode", 0}, {"level", 0}, {"vehicle", 0}};
constexpr const char* kBestFile = "best-runs/type0-mode0-level0.run";

std::unique_ptr<ChildProcess> Game(const fs::path& data) {
    auto game = std::make_unique<ChildProcess>(
        std::vector<std::string>{"--headless", "--automation", "--best-runs", "--data-dir", data.string()},
        std::chrono::minutes(3));
    // Through the splash screen to the menu, where a player chooses the level.
    game->Request({{"op", "step"}, {"seconds", 1}});
    game->Request({{"op", "touch"}, {"phase", "began"}, {"x", 960}, {"y", 540}});
    game->Request({{"op", "step"}, {"seconds", 0.1}});
    game->Request({{"op", "touch"}, {"phase", "ended"}, {"x", 960}, {"y", 540}});
    game->Request({{"op", "step"}, {"seconds", 0.2}});
    EXPECT_EQ(game->Request({{"op", "scene.current"}})["name"], "menu");
    return game;
}

// Starts the level with `op` (play or record) and waits for the vehicle to be handed over.
std::string Start(ChildProcess& game, json op) {
    op.update(kLevel);
    const json started = game.Request(op);
    if (!started["ok"].get<bool>()) return "";
    for (int i = 0; i < 40; ++i) {
        game.Request({{"op", "step"}, {"seconds", 1}});
        const json v = game.Request({{"op", "get"}, {"target", "VehicleStandardInput"}, {"field", "target"}});
        if (v["value"].is_object() && v["value"].value("exists", false)) return v["value"]["path"];
    }
    return "";
}

// Drives along the level's route to its finish by throttle and steering alone, as a player does,
// after `idle` seconds standing; false when the finish is not reached within `limit` seconds.
bool DriveToFinish(ChildProcess& game, const std::string& vehicle, double idle, double limit = 120) {
    std::vector<Point> route;
    const json points = game.Request({{"op", "get"}, {"target", "LevelRoute"}, {"field", "points"}});
    for (const json& p : points["value"])
        route.push_back(At(p));
    route.push_back(At(game.Request({{"op", "find"}, {"path", "/EndingPoint0"}})["position"]));
    if (idle > 0) game.Request({{"op", "step"}, {"seconds", idle}});
    game.Request({{"op", "input"}, {"control", "throttle"}, {"value", 1}});
    std::size_t aim = 0;
    for (double t = 0; t < limit; t += 0.2) {
        const json now = game.Request({{"op", "find"}, {"path", vehicle}});
        const Point p = At(now["position"]);
        while (aim + 1 < route.size() && Distance(route[aim], p) < 20)
            ++aim;
        const double wanted = std::atan2(route[aim].x - p.x, route[aim].z - p.z) * 180 / M_PI;
        const double error = std::remainder(wanted - now["rotation"][1].get<double>(), 360.0);
        game.Request({{"op", "input"}, {"control", "steer"}, {"value", std::clamp(error / 30, -1.0, 1.0)}});
        game.Request({{"op", "step"}, {"seconds", 0.2}});
        if (game.Request({{"op", "get"}, {"target", "GameManager"}, {"field", "win"}})["value"] == true) {
            game.Request({{"op", "input"}, {"control", "throttle"}, {"value", 0}});
            game.Request({{"op", "step"}, {"seconds", 1}});
            return true;
        }
    }
    return false;
}

using testkit::Image;
using testkit::ReadBytes;
using testkit::ReadPng;

// The data folder after one won run of the level, shared by the cases below (made once).
class BestRuns : public testing::Test {
protected:
    static void SetUpTestSuite() {
        won_ = new testkit::TempDir;
        auto game = Game(won_->path());
        const std::string vehicle = Start(*game, {{"op", "play"}});
        ASSERT_FALSE(vehicle.empty()) << "no vehicle was handed to the player";
        ASSERT_TRUE(DriveToFinish(*game, vehicle, 0)) << "the level was won by driving it";
        game->CloseInput();
        ASSERT_EQ(game->Wait(), 0) << game->errors();
    }
    static void TearDownTestSuite() {
        delete won_;
        won_ = nullptr;
    }
    // A copy of the won folder to play on, so each case starts from the same progress.
    static void CopyWon(const fs::path& to) {
        fs::copy(won_->path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    static inline testkit::TempDir* won_ = nullptr;
};

TEST_F(BestRuns, AWonRunIsKeptWithItsTimeAndReplaysBitForBit) {
    const fs::path file = won_->path() / kBestFile;
    ASSERT_TRUE(fs::exists(file)) << "the best run is kept in the data folder";
    const app::replay::Recording best = app::replay::Decode(ReadBytes(file));
    ASSERT_TRUE(best.finishTime.has_value());
    EXPECT_GT(*best.finishTime, 5);
    EXPECT_LT(*best.finishTime, 120);
    EXPECT_EQ(best.vehicle, "Vehicle00");
    EXPECT_EQ(best.play.type, 0);
    EXPECT_GT(best.path.size(), static_cast<std::size_t>(*best.finishTime * 9)) << "ten points a second";
    EXPECT_FALSE(fs::exists(won_->path() / "best-runs" / "type0-mode0-level0.run.partial"));

    ChildProcess replay({"--headless", "--replay", file.string()});
    EXPECT_EQ(replay.Wait(), 0) << replay.errors();
}

TEST_F(BestRuns, ASlowerRunDoesNotReplaceTheBestAndTheLevelPanelShowsItsTime) {
    testkit::TempDir data;
    CopyWon(data.path());
    const std::string kept = ReadBytes(data.path() / kBestFile);
    const double time = *app::replay::Decode(kept).finishTime;
    {
        auto game = Game(data.path());
        const std::string vehicle = Start(*game, {{"op", "play"}});
        ASSERT_TRUE(DriveToFinish(*game, vehicle, 3)) << "won again, three seconds later";
        game->CloseInput();
        ASSERT_EQ(game->Wait(), 0) << game->errors();
    }
    EXPECT_EQ(ReadBytes(data.path() / kBestFile), kept) << "the slower run is not kept";

    // The level panel, opened through the menu as a player opens it.
    auto game = Game(data.path());
    const auto click = [&](const std::string& path) { return game->Request({{"op", "click"}, {"path", path}}); };
    click("/Canvas/PrivacyPolicy/Box/Accept"); // shown until it is accepted once
    ASSERT_TRUE(click("/Canvas/MainPanel/PlayButton")["ok"]);
    game->Request({{"op", "step"}, {"seconds", 3.2}});
    ASSERT_TRUE(click("/Canvas/Garage/Continue")["ok"]);
    game->Request({{"op", "step"}, {"seconds", 1.1}});
    ASSERT_TRUE(click("/Canvas/ModePanel/Career")["ok"]);
    ASSERT_TRUE(click("/Canvas/EnvironmentPanel/Sunny")["ok"]);
    game->Request({{"op", "step"}, {"seconds", 3.2}});
    const std::string panel = "/Canvas/Sunny Selection/Viewport/Strip/";
    const json best = game->Request({{"op", "find"}, {"path", panel + "Level0/BestTime"}});
    ASSERT_TRUE(best.value("activeInHierarchy", false)) << best.dump();
    char expected[32];
    std::snprintf(expected, sizeof expected, "BEST %.1fs", time);
    EXPECT_EQ(best["text"], expected);
    EXPECT_EQ(game->Request({{"op", "find"}, {"path", panel + "Level1/BestTime"}})["text"], "")
        << "a level without a best run shows none";
}

// The same run, driven the same way, with the best run's ghost and without it: the ghost is
// drawn, and every second's state hash is the same in both.
TEST_F(BestRuns, TheNextRunDrawsTheGhostWhichTouchesNothing) {
    testkit::TempDir with, without;
    CopyWon(with.path());
    CopyWon(without.path());
    fs::remove(without.path() / kBestFile);
    // Under AddressSanitizer the children run without the leak check at exit: the GL driver
    // behind the off-screen screenshot keeps its allocations to the end of the process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);

    auto drive = [](const fs::path& data, bool ghost) {
        auto game = Game(data);
        const std::string vehicle = Start(*game, {{"op", "record"}, {"file", (data / "run.rec").string()}});
        EXPECT_FALSE(vehicle.empty());
        const json found = game->Request({{"op", "find"}, {"path", "/Ghost"}});
        EXPECT_EQ(found.value("exists", false), ghost) << found.dump();
        // A slow start once the start lights are out: the ghost pulls away in front of the camera.
        game->Request({{"op", "input"}, {"control", "throttle"}, {"value", 0.3}});
        game->Request({{"op", "step"}, {"seconds", 10}});
        if (ghost) {
            const json moved = game->Request({{"op", "find"}, {"path", "/Ghost"}});
            const json car = game->Request({{"op", "find"}, {"path", vehicle}});
            EXPECT_GT(Distance(At(moved["position"]), At(car["position"])), 5) << "the ghost drives its own run";
        }
        EXPECT_TRUE(game->Request({{"op", "screenshot"}, {"file", (data / "shot.png").string()}})["ok"]);
        game->Request({{"op", "input"}, {"control", "steer"}, {"value", 0.5}});
        game->Request({{"op", "step"}, {"seconds", 4}});
        EXPECT_TRUE(game->Request({{"op", "record.stop"}})["ok"]);
        game->CloseInput();
        EXPECT_EQ(game->Wait(), 0) << game->errors();
        return app::replay::Decode(ReadBytes(data / "run.rec"));
    };
    const app::replay::Recording a = drive(with.path(), true);
    const app::replay::Recording b = drive(without.path(), false);
    ASSERT_EQ(a.checkpoints.size(), b.checkpoints.size());
    ASSERT_GE(a.checkpoints.size(), 8u);
    for (std::size_t i = 0; i < a.checkpoints.size(); ++i)
        EXPECT_EQ(a.checkpoints[i].hash, b.checkpoints[i].hash) << "second " << a.checkpoints[i].second;
    EXPECT_EQ(a.finalHash, b.finalHash);

    // The ghost shows in the picture: the two screenshots differ where it is drawn, and only there.
    const Image shotA = ReadPng(with.path() / "shot.png"), shotB = ReadPng(without.path() / "shot.png");
    ASSERT_FALSE(shotA.rgb.empty());
    ASSERT_EQ(shotA.rgb.size(), shotB.rgb.size());
    long long differing = 0;
    for (std::size_t i = 0; i < shotA.rgb.size(); i += 3)
        differing += std::abs(shotA.rgb[i] - shotB.rgb[i]) + std::abs(shotA.rgb[i + 1] - shotB.rgb[i + 1]) +
                         std::abs(shotA.rgb[i + 2] - shotB.rgb[i + 2]) >
                     30;
    const long long pixels = static_cast<long long>(shotA.rgb.size() / 3);
    EXPECT_GT(differing, pixels / 500) << "the ghost car is on screen";
    EXPECT_LT(differing, pixels / 5) << "and nothing else changed";
}

// The best run played back in a window on a virtual screen: it plays out as recorded and the
// picture is the game's; a recording whose first second's hash is wrong is caught as it plays.
TEST_F(BestRuns, TheBestRunPlaysBackInAWindowAndIsCheckedAsItPlays) {
    const fs::path xvfb = "/usr/bin/xvfb-run";
    if (!fs::exists(xvfb)) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    testkit::TempDir dir;
    const fs::path good = won_->path() / kBestFile, bad = dir.path() / "bad.run";
    app::replay::Recording broken = app::replay::Decode(ReadBytes(good));
    broken.checkpoints.front().hash ^= 1;
    app::replay::WriteRecording(bad, broken);

    // Under AddressSanitizer the windowed children run without the leak check at exit: the GL
    // driver keeps its allocations to the end of the process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    // The game's own exit status is read from its last line: xvfb-run answers with a code of its
    // own when it cannot tidy its temporary folder after the game has ended (seen under load).
    auto watch = [&](const fs::path& file, const fs::path& shot) {
        ChildProcess window({"-a", "-s", "-screen 0 1280x720x24", "sh", "-c", "\"$0\" \"$@\"; echo \"game exit $?\" >&2",
                             STUNT_BINARY, "--replay", file.string(), "--frames", "90", "--screenshot",
                             shot.string()},
                            std::chrono::minutes(2), xvfb.string());
        window.CloseInput();
        window.Wait();
        const std::string errors = window.errors();
        const std::size_t at = errors.rfind("game exit ");
        const int code = at == std::string::npos ? -1 : std::atoi(errors.c_str() + at + 10);
        return std::pair{code, errors};
    };
    const auto [played, log] = watch(good, dir.path() / "good.png");
    EXPECT_EQ(played, 0) << log;
    const Image shot = ReadPng(dir.path() / "good.png");
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);

    const auto [caught, errors] = watch(bad, dir.path() / "bad.png");
    EXPECT_EQ(caught, 1);
    EXPECT_NE(errors.find("differs from the recording at second 1 "), std::string::npos) << errors;
}

TEST_F(BestRuns, ADamagedBestFileIsSetAsideAndTheLevelPlaysWithoutAGhost) {
    testkit::TempDir data;
    CopyWon(data.path());
    std::string bytes = ReadBytes(data.path() / kBestFile);
    bytes.resize(bytes.size() / 2);
    std::ofstream(data.path() / kBestFile, std::ios::binary | std::ios::trunc) << bytes;

    auto game = Game(data.path());
    ASSERT_FALSE(Start(*game, {{"op", "play"}}).empty()) << game->errors();
    EXPECT_FALSE(game->Request({{"op", "find"}, {"path", "/Ghost"}}).value("exists", false));
    game->CloseInput();
    EXPECT_EQ(game->Wait(), 0);
    EXPECT_FALSE(fs::exists(data.path() / kBestFile));
    EXPECT_EQ(ReadBytes(data.path() / "best-runs/type0-mode0-level0.run.damaged"), bytes)
        << "kept aside as it was";
    EXPECT_NE(game->errors().find("set aside"), std::string::npos) << game->errors();
}

} // namespace
} // namespace apptest
