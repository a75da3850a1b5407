#pragma once

#include "Chain.h"
#include "Race.h"
#include "Recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

// Every level list of the gameplay screen built from the recipes, and the spots the gameplay
// scene needs to match them: where each level starts and where its finish stands.
namespace levelgen {

// Start spots shared by whole game types: the gameplay screen places career, mega-ramp and
// GT-stunt vehicles at fixed points, and every race starts from one grid.
inline const Vec3 kCareerSpawn{-2515.0f, -16.6f, -315.0f}; // also the mega-ramp spawn
inline constexpr float kCareerYaw = 180.0f;
inline constexpr float kGtSpawnHeight = -34.0f;
inline const Vec3 kRaceSpawn{1500.0f, 1.0f, 0.0f};
inline const Vec3 kParkingSpawn{0.0f, 1.0f, 1500.0f};
inline constexpr float kMonsterTruckBack = 12.0f; // the truck starts this far behind the car
inline const Vec3 kFreeDriveSpawn{0.0f, 1.0f, 0.0f};
inline const Vec3 kCharacterMapStart{-1500.0f, 60.0f, 1500.0f};
inline constexpr float kSpawnLift = 1.0f; // vehicles are placed this far above the road

struct LevelInfo {
    std::string name;
    Frame start, finish;
    float estimate = 0;
};

struct LevelSet {
    std::vector<LevelInfo> career, race, mega, gt, parking;
    LevelInfo freeDrive, characterMap;
    std::vector<Frame> characterSpots;
    std::vector<float> leveltime;
    std::vector<int> levelsreward;
};

inline Theme SkyTheme(std::string decor) {
    Theme t;
    t.decor = std::move(decor);
    return t;
}
inline Theme GroundTheme(std::string ground, std::string decor) {
    Theme t;
    t.elevated = false;
    t.ground = std::move(ground);
    t.decor = std::move(decor);
    return t;
}

inline Frame RoadFrame(const Vec3& spawn, float yaw) { return {spawn - Vec3(0, kSpawnLift, 0), yaw}; }

// The character chain's markers on its map, one entry per character in turn: the boarding
// marker over the spot whose vehicle is next, the parked vehicles still waiting (the first
// character's vehicle is the real one), the marker of the ending point the driver aims for, the
// finished vehicle shown on each ending point, and the camera that looks over the result.
inline Node ChainMarkers(const std::string& map, const std::vector<Frame>& spots,
                         const std::vector<Frame>& endings) {
    constexpr std::size_t kTurns = 6; // the first character and the five after it
    if (spots.size() < kTurns + 1 || endings.size() < kTurns)
        throw std::runtime_error(map + ": the character chain needs " + std::to_string(kTurns + 1) +
                                 " spots and " + std::to_string(kTurns) + " ending points");
    const std::string base = map + "/ChainMarkers/";
    const engine::Quat none(1, 0, 0, 0);
    Node markers("ChainMarkers");
    J points = J::array(), cars = J::array(), ends = J::array(), finished = J::array();
    for (std::size_t k = 0; k < kTurns; ++k) {
        const std::string n = std::to_string(k);
        const Frame& spot = spots[k + 1];
        const Frame& end = endings[k];
        markers.Child(
            Block("Point" + n, "sphere", "neon_green", spot.position + Vec3(0, 6, 0), none, Vec3(1.2f), false)
                .Active(false));
        Node waiting("Carno" + n);
        waiting.Pos(spot.position + Vec3(0, kSpawnLift, 0)).Yaw(spot.yaw);
        if (k > 0)
            waiting.Child(Block("Body", "box", "car_silver", {0, -0.2f, 0}, none, {2.0f, 1.2f, 4.4f}, false));
        else
            waiting.Active(false);
        markers.Child(waiting);
        markers.Child(Block("EndPoint" + n, "cylinder", "checker_flag", end.position + Vec3(0, 4, 0), none,
                            {1, 8, 1}, false)
                          .Active(false));
        Node done("EndCarno" + n);
        done.Pos(end.position + Vec3(0, kSpawnLift, 0)).Yaw(end.yaw).Active(false);
        done.Child(Block("Body", "box", "car_red", {0, -0.2f, 0}, none, {2.0f, 1.2f, 4.4f}, false));
        markers.Child(done);
        points.push_back(base + "Point" + n);
        cars.push_back(base + "Carno" + n);
        ends.push_back(base + "EndPoint" + n);
        finished.push_back(base + "EndCarno" + n);
    }
    const Vec3 middle = (spots.front().position + endings.back().position) * 0.5f;
    const Vec3 eye = middle + Vec3(0, 120, -160);
    Node camera("Movingcam");
    camera.Pos(eye).Rot(engine::LookRotation(middle - eye, engine::kUp)).Active(false);
    camera.Add(J{{"type", "Camera"}, {"depth", 7}, {"fieldOfView", 60.0}});
    markers.Child(camera);
    markers.Add(J{{"type", "Characterinfo"},
                  {"Points", points},
                  {"Carno", cars},
                  {"EndPoints", ends},
                  {"EndCarnos", finished},
                  {"Movingcam", base + "Movingcam"}});
    return markers;
}

// Road laid behind the start of an elevated track, so the whole vehicle stands on the road
// where it is placed rather than hanging its rear over the edge.
inline constexpr float kRunIn = 10.0f;

inline std::vector<LevelInfo> BuildList(const std::filesystem::path& recipes, const char* file,
                                        const std::filesystem::path& out, Frame start, const Theme& theme,
                                        std::size_t expected, int decor) {
    const std::string path = (recipes / file).string();
    const std::vector<Recipe> list = ReadRecipes(path);
    if (list.size() != expected)
        throw std::runtime_error(path + ": " + std::to_string(list.size()) + " levels, expected " +
                                 std::to_string(expected));
    std::vector<LevelInfo> levels;
    for (const Recipe& r : list) {
        const float runIn = theme.elevated ? kRunIn : 0.0f;
        Track track(r.name, {start.position - Dir(start.yaw) * runIn, start.yaw}, theme);
        if (runIn > 0) {
            if (!r.tokens.empty() && r.tokens[0][0] == 'w') track.Width(std::stof(r.tokens[0].substr(1)));
            track.Straight(runIn, 18.0f);
        }
        Apply(r, file, track);
        track.Finish();
        Node level = track.Build(decor);
        if (std::string(file) == "race.txt") level.Child(RaceParts(level.json(), track.finish()));
        WriteDocument((out / (r.name + ".json")).string(), J::array({level.json()}));
        levels.push_back({r.name, start, track.finish(), track.EstimatedSeconds()});
    }
    return levels;
}

inline float CeilTo(float v, float step) { return std::ceil(v / step) * step; }

inline LevelSet BuildLevels(const std::filesystem::path& recipes, const std::filesystem::path& content) {
    const auto out = content / "levels";
    std::filesystem::create_directories(out);
    LevelSet set;
    const Frame career = RoadFrame(kCareerSpawn, kCareerYaw);
    Vec3 gtSpawn = kCareerSpawn;
    gtSpawn.y = kGtSpawnHeight;
    set.career = BuildList(recipes, "career.txt", out, career, SkyTheme("tree"), 60, 24);
    set.mega = BuildList(recipes, "megaramp.txt", out, career, SkyTheme("rock"), 20, 16);
    set.gt = BuildList(recipes, "gtstunt.txt", out, RoadFrame(gtSpawn, kCareerYaw), SkyTheme("rock"), 11, 16);
    set.race =
        BuildList(recipes, "race.txt", out, RoadFrame(kRaceSpawn, 0), GroundTheme("grass", "tree"), 10, 40);
    BuildRacePrefabs(content);
    const Frame truck{kParkingSpawn - Vec3(0, kSpawnLift, kMonsterTruckBack), 0};
    set.parking = BuildList(recipes, "parking.txt", out, truck, GroundTheme("concrete", "building"), 30, 12);

    const std::string mapsFile = (recipes / "maps.txt").string();
    for (const Recipe& r : ReadRecipes(mapsFile)) {
        const bool character = r.name == "GtaMegaRampMap";
        if (!character && r.name != "FreeDriveMap")
            throw std::runtime_error(mapsFile + ": unknown map " + r.name);
        Theme theme = character ? SkyTheme("rock") : GroundTheme("grass", "building");
        if (character) theme.fallTag = tags::kChainPoint; // a vehicle that falls hands over too
        Track track(r.name, character ? Frame{kCharacterMapStart, 0} : RoadFrame(kFreeDriveSpawn, 0), theme);
        Apply(r, "maps.txt", track, character ? &set.characterSpots : nullptr);
        track.Finish();
        Node map = track.Build(character ? 20 : 60);
        if (character) map.Child(ChainMarkers(r.name, set.characterSpots, track.endings()));
        if (character) map.Child(BoardingPoints(set.characterSpots));
        if (!character) map.Child(Roadside(r.name, map.json()));
        WriteDocument((out / (r.name + ".json")).string(), J::array({map.json()}));
        (character ? set.characterMap : set.freeDrive) = {r.name, track.start(), track.finish(),
                                                          track.EstimatedSeconds()};
    }
    if (set.characterSpots.size() < 7)
        throw std::runtime_error(mapsFile + ": the character map needs 7 spots");

    // One time list serves every game type at the same index: each entry gives the slowest
    // level of that index half as much time again as a clean run, plus the start.
    for (int n = 0; n < 60; ++n) {
        float need = set.career[static_cast<std::size_t>(n)].estimate;
        if (n < 20)
            need = std::max(need, set.mega[static_cast<std::size_t>(n)].estimate - (n == 9 ? 100.0f : 0.0f));
        if (n < 11) need = std::max(need, set.gt[static_cast<std::size_t>(n)].estimate - 100.0f);
        if (n < 30) need = std::max(need, set.parking[static_cast<std::size_t>(n)].estimate);
        set.leveltime.push_back(CeilTo(need * 1.5f + 15.0f, 5.0f));
        set.levelsreward.push_back(500 + 50 * n);
    }
    return set;
}

} // namespace levelgen
