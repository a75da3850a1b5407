#pragma once

#include "Chain.h"
#include "Prefabs.h"
#include "Race.h"
#include "Recipe.h"

#include "state/GameTypes.h"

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
    std::string summary; // what the level holds, for its story line
};

struct LevelSet {
    std::vector<LevelInfo> career, race, mega, gt, parking, truck;
    LevelInfo freeDrive, characterMap;
    std::vector<Frame> characterSpots;
    std::vector<float> leveltime;
    std::vector<int> levelsreward;
};

inline Theme Elevated(unsigned features) {
    Theme t;
    t.features = features;
    return t;
}
// Roads on the ground; `environment` is the dressing where the game type has no environments.
inline Theme OnGround(int environment, unsigned features) {
    Theme t;
    t.elevated = false;
    t.environment = environment;
    t.features = features;
    return t;
}

namespace f = features;
inline constexpr unsigned kCareerFeatures = f::kSkyGates | f::kHints | f::kRoadProps | f::kSpeedZones | f::kMovers;
// Mega ramps keep their run-ups clear: nothing that slows the car on the way to the big jump.
inline constexpr unsigned kMegaRampFeatures = f::kSkyGates | f::kHints | f::kRoadProps | f::kMovers | f::kDropZones;
inline constexpr unsigned kGtStuntFeatures = kCareerFeatures;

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

struct BuiltLevel {
    LevelInfo info;
    Node node;
};

inline BuiltLevel BuildTrack(const Recipe& r, const char* file, Frame start, const Theme& theme, int decor,
                             const std::string& parent = "") {
    const float runIn = theme.elevated ? kRunIn : 0.0f;
    Track track(r.name, {start.position - Dir(start.yaw) * runIn, start.yaw}, theme);
    if (!parent.empty()) track.NestIn(parent);
    if (runIn > 0) {
        if (!r.tokens.empty() && r.tokens[0][0] == 'w') track.Width(std::stof(r.tokens[0].substr(1)));
        track.Straight(runIn, 18.0f);
    }
    Apply(r, file, track);
    track.Finish();
    Node level = track.Build(decor);
    if (std::string(file) == "race.txt") level.Child(RaceParts(level.json(), track.finish()));
    return {{r.name, start, track.finish(), track.EstimatedSeconds(), track.Summary()}, level};
}

inline std::vector<Recipe> ReadList(const std::filesystem::path& recipes, const char* file, std::size_t expected) {
    const std::string path = (recipes / file).string();
    std::vector<Recipe> list = ReadRecipes(path);
    if (list.size() != expected)
        throw std::runtime_error(path + ": " + std::to_string(list.size()) + " levels, expected " +
                                 std::to_string(expected));
    return list;
}

// Set-up places the finish of the first `finishedBySetUp` levels of a list; the levels after them
// carry their own finish line.
inline std::vector<LevelInfo> BuildList(const std::filesystem::path& recipes, const char* file,
                                        const std::filesystem::path& out, Frame start, const Theme& theme,
                                        std::size_t expected, int decor, std::size_t finishedBySetUp) {
    std::vector<LevelInfo> levels;
    for (const Recipe& r : ReadList(recipes, file, expected)) {
        BuiltLevel built = BuildTrack(r, file, start, theme, decor);
        if (levels.size() >= finishedBySetUp) {
            Node line = Finish("FinishLine", "checker_flag", "finish", 16.0f, r.name + "/FinishLine");
            line.Pos(built.info.finish.position).Yaw(built.info.finish.yaw);
            built.node.Child(line);
        }
        WriteDocument((out / (r.name + ".json")).string(), J::array({built.node.json()}));
        levels.push_back(built.info);
    }
    return levels;
}

inline Node OnlyIn(Node n, int gameType) {
    n.Add(J{{"type", "GameTypeOnly"}, {"gameTypes", J::array({gameType})}});
    return n;
}

// The parking levels, which the monster truck plays as well: each level object holds the lot
// and cones of the parking game type and a course of the truck's own (mud, wrecks to crush,
// jumps and a finish line), and shows the one of the game type it is played in.
inline void BuildParkingAndTruck(const std::filesystem::path& recipes, const std::filesystem::path& out,
                                 const Frame& truck, LevelSet& set) {
    const std::vector<Recipe> lots = ReadList(recipes, "parking.txt", 30);
    const std::vector<Recipe> courses = ReadList(recipes, "monstertruck.txt", 30);
    for (std::size_t i = 0; i < lots.size(); ++i) {
        const std::string& name = lots[i].name;
        BuiltLevel lot = BuildTrack(lots[i], "parking.txt", truck, OnGround(kCity, f::kParkingHazards), 12, name);
        BuiltLevel course =
            BuildTrack(courses[i], "monstertruck.txt", truck, OnGround(kSunny, f::kTruckProps), 16, name);
        Node line = Finish("FinishLine", "checker_flag", "finish", 16.0f, name + "/" + courses[i].name + "/FinishLine");
        line.Pos(course.info.finish.position).Yaw(course.info.finish.yaw);
        course.node.Child(line);
        Node level(name);
        level.Child(OnlyIn(lot.node, state::kParking));
        level.Child(OnlyIn(course.node, state::kMonsterTruck));
        WriteDocument((out / (name + ".json")).string(), J::array({level.json()}));
        set.parking.push_back(lot.info);
        course.info.name = name;
        set.truck.push_back(course.info);
    }
}

inline float CeilTo(float v, float step) { return std::ceil(v / step) * step; }

inline LevelSet BuildLevels(const std::filesystem::path& recipes, const std::filesystem::path& content) {
    const auto out = content / "levels";
    std::filesystem::create_directories(out);
    LevelSet set;
    const Frame career = RoadFrame(kCareerSpawn, kCareerYaw);
    Vec3 gtSpawn = kCareerSpawn;
    gtSpawn.y = kGtSpawnHeight;
    set.career = BuildList(recipes, "career.txt", out, career, Elevated(kCareerFeatures), 60, 24, 60);
    set.mega = BuildList(recipes, "megaramp.txt", out, career, Elevated(kMegaRampFeatures), 20, 16, 20);
    set.gt = BuildList(recipes, "gtstunt.txt", out, RoadFrame(gtSpawn, kCareerYaw), Elevated(kGtStuntFeatures),
                       11, 16, 10);
    set.race = BuildList(recipes, "race.txt", out, RoadFrame(kRaceSpawn, 0), OnGround(kSunny, f::kRaceProps), 10,
                         40, 10);
    BuildRacePrefabs(content);
    const Frame truck{kParkingSpawn - Vec3(0, kSpawnLift, kMonsterTruckBack), 0};
    BuildParkingAndTruck(recipes, out, truck, set);

    const std::string mapsFile = (recipes / "maps.txt").string();
    for (const Recipe& r : ReadRecipes(mapsFile)) {
        const bool character = r.name == "GtaMegaRampMap";
        if (!character && r.name != "FreeDriveMap")
            throw std::runtime_error(mapsFile + ": unknown map " + r.name);
        Theme theme = character ? Elevated(0) : OnGround(kCity, f::kRoadProps);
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
                                                          track.EstimatedSeconds(), track.Summary()};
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
        if (n < 30)
            need = std::max({need, set.parking[static_cast<std::size_t>(n)].estimate,
                             set.truck[static_cast<std::size_t>(n)].estimate});
        set.leveltime.push_back(CeilTo(need * 1.5f + 15.0f, 5.0f));
        set.levelsreward.push_back(500 + 50 * n);
    }
    return set;
}

} // namespace levelgen
