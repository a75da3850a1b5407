// The committed content is the generator's output, and every level of every list loads.
#include "GameplayFixture.h"

#include "../../tools/levelgen/Scene.h"

#include "engine/content/Resources.h"
#include "gameplay/LevelRoute.h"
#include "testkit/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace gameplay_test {
namespace {

namespace fs = std::filesystem;

using testkit::ReadBytes;

// Every file under `root` by its path relative to it.
std::set<std::string> Files(const fs::path& root) {
    std::set<std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

TEST(GeneratedContent, CommittedFilesAreTheGeneratorsOutputByteForByte) {
    const testkit::TempDir scratch;
    const fs::path& out = scratch.path();
    const fs::path content = STUNT_CONTENT_DIR;
    const levelgen::Generated made = levelgen::Generate(out, content.parent_path() / "tools" / "recipes");
    EXPECT_EQ(made.levels, 133u);
    EXPECT_EQ(made.vehicles, 36u);

    for (const char* folder : {"levels", "vehicles", "prefabs"}) {
        const std::set<std::string> generated = Files(out / folder), committed = Files(content / folder);
        EXPECT_EQ(generated, committed)
            << folder << ": files the generator no longer writes, or new ones not committed";
        for (const std::string& f : generated) {
            if (!committed.count(f)) continue;
            EXPECT_TRUE(ReadBytes(out / folder / f) == ReadBytes(content / folder / f))
                << folder << "/" << f << " differs from the generator's output: run levelgen and commit";
        }
    }
    EXPECT_TRUE(ReadBytes(out / "scenes" / "GamePlay.json") ==
                ReadBytes(content / "scenes" / "GamePlay.json"))
        << "scenes/GamePlay.json differs from the generator's output: run levelgen and commit";
}

// A recipe with a fault is refused with its file, line and piece named.
TEST(GeneratedContent, RecipeFaultsNameTheirPlace) {
    const testkit::TempDir scratch;
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "bad.txt") << "# comment\nLevelA: s40 q12\n";
    levelgen::Track track("LevelA", {{0, 0, 0}, 0}, levelgen::Theme{});
    try {
        levelgen::Apply(levelgen::ReadRecipes((dir / "bad.txt").string()).at(0), "bad.txt", track);
        ADD_FAILURE() << "an unknown piece was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bad.txt:2: LevelA: 'q12'"), std::string::npos) << e.what();
    }
    std::ofstream(dir / "bad.txt") << "LevelB: s4x0\n";
    EXPECT_THROW(levelgen::Apply(levelgen::ReadRecipes((dir / "bad.txt").string()).at(0), "bad.txt", track),
                 std::runtime_error);
}

class LevelLists : public GameplayTest {};

// Every entry of every list the controller reads loads as a template and builds; every level
// carries a route from its start to a finish within its time.
TEST_F(LevelLists, EveryLevelVehicleAndFinishLoadsAndBuilds) {
    Play(2, 4, 0);
    gameplay::GameManager& run = gm();
    struct List {
        const char* name;
        const std::vector<std::string>* entries;
        std::size_t size;
    } const lists[] = {
        {"levels", &run.levels, 60},
        {"MultiPlayerLevels", &run.MultiPlayerLevels, 10},
        {"MagaRampLevels", &run.MagaRampLevels, 20},
        {"GtStuntLevels", &run.GtStuntLevels, 11},
        {"ParkingLevels", &run.ParkingLevels, 30},
        {"endingPoint", &run.endingPoint, 5},
    };
    std::vector<std::string> names;
    for (const List& l : lists) {
        EXPECT_EQ(l.entries->size(), l.size) << l.name;
        names.insert(names.end(), l.entries->begin(), l.entries->end());
    }
    names.push_back(run.freeMode);
    names.push_back(run.GtaMagaRamp);
    EXPECT_EQ(run.leveltime.size(), 60u);
    EXPECT_EQ(run.levelsreward.size(), 60u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::GameObject& made = engine::Instantiate(engine::Resources::Load(name), &run.LevelParent.get());
        if (const gameplay::LevelRoute* route = made.GetComponent<gameplay::LevelRoute>()) {
            EXPECT_GE(route->points.size(), 3u);
            EXPECT_EQ(route->speeds.size(), route->points.size());
            EXPECT_EQ(route->widths.size(), route->points.size());
        }
        Step(); // it runs a frame
        engine->Destroy(made);
        Step();
    }
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Every vehicle the garage can pick, and the monster truck, drives a level run.
    EXPECT_EQ(run.vehicles.size(), 36u);
    for (int v = 0; v <= 35; ++v) {
        SCOPED_TRACE(v);
        Play(v == 35 ? 7 : 1, 18, 0, v);
        engine::GameObject& vehicle = gm().vehicleObj.get();
        EXPECT_EQ(vehicle.name, gm().vehicles.at(static_cast<std::size_t>(v)));
        EXPECT_GE(vehicle.transform().childCount(), 3) << "parachute, camera pivot and celebration";
        Step(30);
        EXPECT_TRUE(gm().playerDriving());
    }
}

// Each of the 36 vehicles looks and drives unlike every other.
TEST(GeneratedContent, VehiclesHaveDistinctLooksAndTuning) {
    std::set<std::string> looks, tunings;
    for (int i = 0; i < 36; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Vehicle%02d.json", i);
        const auto doc = nlohmann::json::parse(ReadBytes(fs::path(STUNT_CONTENT_DIR) / "vehicles" / name));
        const auto& root = doc.at("objects").at(0);
        std::string look;
        for (const auto& child : root.at("children"))
            if (child.at("name") == "Body") look = child.dump();
        for (const auto& c : root.at("components"))
            if (c.at("type") == "VehicleController")
                tunings.insert(c.at("maxSpeedForward").dump() + "/" + c.at("maxDriveForce").dump());
        EXPECT_FALSE(look.empty()) << name;
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), 36u);
    EXPECT_EQ(tunings.size(), 36u);
}

// A good driver reaches the finish in the level's time: the clean-run estimate of each level's
// route fits in the time the set-up rules give it.
TEST_F(LevelLists, EveryLevelFitsItsTime) {
    Play(2, 4, 0);
    gameplay::GameManager& run = gm();
    struct List {
        const std::vector<std::string>* entries;
        float bonus; // the set-up's extra seconds (per level below)
        int type;
    } const lists[] = {{&run.levels, 0, 0},
                       {&run.MagaRampLevels, 0, 3},
                       {&run.GtStuntLevels, 100, 4},
                       {&run.ParkingLevels, 0, 5},
                       {&run.MultiPlayerLevels, 0, 2}};
    for (const List& l : lists)
        for (std::size_t i = 0; i < l.entries->size(); ++i) {
            const std::string& name = (*l.entries)[i];
            engine::GameObject& made = engine::Instantiate(engine::Resources::Load(name), nullptr);
            // A parking level holds the lot's course and the monster truck's, each with its line.
            const auto routes = made.GetComponentsInChildren<gameplay::LevelRoute>(true);
            ASSERT_EQ(routes.size(), l.type == 5 ? 2u : 1u) << name;
            const float time = l.type == 2
                                   ? 100.0f
                                   : run.leveltime.at(i) + l.bonus + (l.type == 3 && i == 9 ? 100.0f : 0.0f);
            for (const gameplay::LevelRoute* route : routes) {
                EXPECT_LT(route->estimatedSeconds * 1.2f, time) << name;
                EXPECT_GT(route->estimatedSeconds, 5.0f) << name << " is real driving";
            }
            engine->Destroy(made);
        }
    Step();
}

} // namespace
} // namespace gameplay_test
