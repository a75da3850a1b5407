#pragma once

#include "Track.h"
#include "Ui.h"
#include "Vehicles.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The race against computer cars: in every race level the race manager with its computer cars'
// paths, their grid spots, the goal and the computer cars' finish line; the computer car and
// podium character prefabs; and, in the gameplay scene, the HUD place, the podium and the flags.
namespace levelgen {

inline constexpr int kRaceLevels = 10;
// Two computer cars a race: the race ends when both are home, and three racers fill the podium.
inline constexpr std::array<float, 2> kRaceLanes{-4.5f, 4.5f}; // metres right of the centre line
inline constexpr float kRaceGoalPastLine = 40.0f; // the goal stands in the run-out, past the line
inline constexpr float kRaceFinishRunOut = 45.0f; // as the track's run-out after the finish
inline const char* const kRaceHudPlace = "RacePlace";

// Computer racers' names and the flag pictures drawn with them (the player's country indexes
// the same pictures).
inline const std::vector<std::string> kRacerNames{"Alex",  "Marco", "Yuki", "Omar", "Lena", "Diego",
                                                  "Priya", "Jonas", "Mei",  "Ivan", "Sara", "Kofi"};
inline std::vector<std::string> FlagPictures() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kRacerNames.size(); ++i)
        out.push_back("flag_" + std::to_string(i));
    return out;
}

// Computer car models: garage designs of four different styles.
inline constexpr std::array<int, 4> kAiDesigns{7, 13, 16, 20};
inline std::string AiCarName(std::size_t i) { return "AICar" + std::to_string(i); }
inline std::string HeroName(std::size_t i) { return "RaceHero" + std::to_string(i); }

inline Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

// The route's points (a level's LevelRoute) up to the finish, as written in the level object.
inline std::vector<Vec3> RoutePoints(const J& level) {
    for (const J& c : level["components"])
        if (c["type"] == "LevelRoute") {
            std::vector<Vec3> out;
            for (const J& p : c["points"])
                out.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            return out;
        }
    throw std::runtime_error(level["name"].get<std::string>() + ": no route");
}

// A computer car's path: the route shifted onto its lane, carried on past the finish to the goal.
inline std::vector<Vec3> LanePath(const std::vector<Vec3>& route, float lane, const Frame& finish) {
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < route.size(); ++i) {
        const Vec3 ahead = i + 1 < route.size() ? route[i + 1] - route[i] : route[i] - route[i - 1];
        const Vec3 behind = i > 0 ? route[i] - route[i - 1] : ahead;
        Vec3 heading = Flat(glm::normalize(Flat(ahead)) + glm::normalize(Flat(behind)));
        heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : Dir(finish.yaw);
        const Vec3 right{heading.z, 0, -heading.x};
        out.push_back(route[i] + right * lane);
        // The route ends with the run-out; the goal lies inside it.
        if (glm::distance(Flat(route[i]), Flat(finish.position)) < 1.0f) {
            out.push_back(finish.position + Vec3(0, 0.5f, 0) + Dir(finish.yaw) * kRaceGoalPastLine +
                          RightOf(finish.yaw) * lane);
            return out;
        }
    }
    throw std::runtime_error("the route does not pass its finish");
}

// Racers are ranked by their straight-line distance to the goal, which is right only while it
// shrinks all along the route: a track that bends back towards its start is refused.
inline void CheckRanking(const std::string& level, const std::vector<Vec3>& route, const Frame& finish,
                         const Vec3& goal) {
    float last = 1e9f;
    for (const Vec3& p : route) {
        const float d = glm::distance(Flat(p), Flat(goal));
        if (d > last - 0.5f)
            throw std::runtime_error(
                level + ": the straight-line distance to the goal grows along the route near (" +
                std::to_string(p.x) + ", " + std::to_string(p.z) + "); racers would be misranked");
        last = d;
        if (glm::distance(Flat(p), Flat(finish.position)) < 1.0f) return;
    }
}

// The race parts of a race level, as a child of its level object.
inline Node RaceParts(const J& level, const Frame& finish) {
    const std::string name = level["name"].get<std::string>();
    float width = 12.0f;
    for (const J& c : level["components"])
        if (c["type"] == "LevelRoute" && !c["widths"].empty()) width = c["widths"].back().get<float>();
    const std::vector<Vec3> route = RoutePoints(level);
    const std::string at = name + "/Race/";
    const Vec3 goal = finish.position + Vec3(0, 1.0f, 0) + Dir(finish.yaw) * kRaceGoalPastLine;
    CheckRanking(name, route, finish, goal);

    Node race("Race");
    race.Child(Node("Goal").Pos(goal));
    Node grid("Grid"), paths("Paths");
    J pathRefs = J::array(), spotRefs = J::array();
    const Frame start{route.front() - Vec3(0, 0.5f, 0), engine::YawOf(route[1] - route[0])};
    for (std::size_t i = 0; i < kRaceLanes.size(); ++i) {
        const std::string id = std::to_string(i);
        grid.Child(Node(id)
                       .Pos(start.position + RightOf(start.yaw) * kRaceLanes[i] + Vec3(0, 1.0f, 0))
                       .Yaw(start.yaw));
        Node path(id);
        int n = 0;
        for (const Vec3& p : LanePath(route, kRaceLanes[i], finish)) {
            std::string waypoint = std::to_string(n++); // built in place: GCC 12 misreads "W" + temporary
            waypoint.insert(waypoint.begin(), 'W');
            path.Child(Node(waypoint).Pos(p));
        }
        paths.Child(path);
        pathRefs.push_back(at + "Paths/" + id);
        spotRefs.push_back(at + "Grid/" + id);
    }
    race.Child(grid);
    race.Child(paths);

    Node line("ComputerFinishLine");
    line.Pos(finish.position + Vec3(0, 2.5f, 0)).Yaw(finish.yaw);
    line.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({width + 4.0f, 5.0f, 2.0f})}});
    line.Add(Component("FinishedLineMP"));
    race.Child(line);

    // One race object serves whichever level index it is loaded at: its own goal and spawn set
    // stand at every index of the manager's lists by level.
    J goals = J::array(), sets = J::array();
    for (int l = 0; l < kRaceLevels; ++l) {
        goals.push_back(at + "Goal");
        sets.push_back(J{{"name", name}, {"path", pathRefs}, {"genPoints", spotRefs}});
    }
    J cars = J::array();
    for (std::size_t i = 0; i < kAiDesigns.size(); ++i)
        cars.push_back(AiCarName(i));
    race.Add(Component("PlayersRankManager"));
    race.Add(J{{"type", "AudioSource"}, {"clip", "crash"}, {"playOnAwake", false}});
    race.Add(J{{"type", "MP_Manager"},
               {"playersRankManager", name + "/Race"},
               {"flags", FlagPictures()},
               {"namesList", kRacerNames},
               {"finalPoint", goals},
               {"Cars", cars},
               {"genManager", sets},
               {"damgeAudio", name + "/Race"},
               {"clipDamge", J::array({"crash", "hurdle"})}});
    return race;
}

// Every string of `value` that starts with `from` starts with `to` instead.
inline void RenameRoot(J& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.rfind(from, 0) == 0) value = to + text.substr(from.size());
    } else if (value.is_structured()) {
        for (J& item : value)
            RenameRoot(item, from, to);
    }
}

// A computer car: a garage design under physics with its path follower (guiding its driver),
// the race components and a name tag with a flag.
inline J AiCar(std::size_t i) {
    const std::string name = AiCarName(i);
    J car = BuildVehicle(kAiDesigns[i]).json();
    car["name"] = name;
    car["tag"] = "AI";
    car["layer"] = "Opponent";
    car["components"].push_back(J{{"type", "PathFollower"},
                                  {"enabled", false},
                                  {"mode", 1},
                                  {"lookAhead", 12.0},
                                  {"cornerGrip", 7.0},
                                  {"braking", 7.0}});
    car["components"].push_back(J{{"type", "AICar"},
                                  {"splineMove", name},
                                  {"enginSound", name},
                                  {"boostParticle", J::array({name + "/BoostFlame"})}});
    car["components"].push_back(J{{"type", "UserInfo"},
                                  {"userType", 1},
                                  {"_name", name + "/NameTag"},
                                  {"flag", name + "/NameTag/Flag"}});
    // Paths inside the car (its wheel models, its celebration's parts) are named from the vehicle
    // the design was built as.
    RenameRoot(car, VehicleName(kAiDesigns[i]) + "/", name + "/");
    Node flame("BoostFlame");
    flame.Active(false).Pos({0, 0.6f, -2.6f}).Scale({0.6f, 0.4f, 1.2f});
    Visual(flame, "sphere", "neon_blue");
    Node tag("NameTag");
    tag.Pos({0, 2.6f, 0}).Add(TextComponent("", 24, 4));
    Node flagPicture("Flag");
    flagPicture.Pos({0, 0.5f, 0}).Add(J{{"type", "Image"}, {"sprite", "flag_0"}});
    tag.Child(flagPicture);
    car["children"].push_back(flame.json());
    car["children"].push_back(tag.json());
    return car;
}

// A podium character: a figure whose animator takes the pose of its place.
inline Node Hero(std::size_t i) {
    static const char* const kCloth[] = {"car_red", "car_blue", "car_green", "car_yellow"};
    Node hero(HeroName(i));
    hero.Add(J{{"type", "Animator"}, {"controller", "PodiumIdle"}, {"enabled", false}});
    hero.Add(Component(i % 2 ? "radomanim1" : "radomanim")); // a new idle pose now and then
    hero.Child(Block("Body", "capsule", kCloth[i % 4], {0, 0.9f, 0}, engine::Quat(1, 0, 0, 0),
                     {0.6f, 1.8f, 0.6f}, false));
    hero.Child(Block("Head", "sphere", "cloth", {0, 2.0f, 0}, engine::Quat(1, 0, 0, 0), Vec3(0.45f), false));
    return hero;
}

inline void BuildRacePrefabs(const std::filesystem::path& content) {
    const auto out = content / "prefabs";
    std::filesystem::create_directories(out);
    for (std::size_t i = 0; i < kAiDesigns.size(); ++i)
        WriteDocument((out / (AiCarName(i) + ".json")).string(), J::array({AiCar(i)}));
    for (std::size_t i = 0; i < 4; ++i)
        WriteDocument((out / (HeroName(i) + ".json")).string(), J::array({Hero(i).json()}));
}

// The HUD's place text, hidden until a race shows it.
inline Node RaceHudPlace() {
    // Under the level line, where the other game types show their clock (a race has none).
    return Label(kRaceHudPlace, "1st", 80, kTop, {260, 110}, {0, -165},
                 J::array({1.0, 0.85, 0.1, 1.0}))
        .Active(false);
}

// The podium behind the race start, shown as the race's ending view: three steps with a car
// slot and a character spot each, confetti, the player's place and a camera that closes in on
// the player's car.
inline Node RacePodium(const std::string& name, const Frame& raceStart) {
    const Vec3 centre = raceStart.position - Dir(raceStart.yaw) * 70.0f;
    const float yaw = raceStart.yaw + 180.0f; // facing the start line
    const Vec3 right = RightOf(yaw);
    const std::string at = name + "/";
    Node podium(name);
    podium.Active(false);
    static const float kHeights[] = {1.5f, 1.0f, 0.6f};
    static const float kSides[] = {0.0f, -7.0f, 7.0f};
    J slots = J::array(), spots = J::array(), confetti = J::array();
    for (int i = 0; i < 3; ++i) {
        const Vec3 base = centre + right * kSides[i];
        podium.Child(Block("Step" + std::to_string(i), "box", i == 0 ? "coin_gold" : "concrete",
                           base + Vec3(0, kHeights[i] / 2, 0), engine::EulerToQuat({0, yaw, 0}),
                           {6, kHeights[i], 7}));
        podium.Child(Node("CarSlot" + std::to_string(i)).Pos(base + Vec3(0, kHeights[i] + 1.0f, 0)).Yaw(yaw));
        podium.Child(Node("HeroSpot" + std::to_string(i))
                         .Pos(base + Dir(yaw) * 4.5f + Vec3(0, kHeights[i], 0))
                         .Yaw(yaw));
        slots.push_back(at + "CarSlot" + std::to_string(i));
        spots.push_back(at + "HeroSpot" + std::to_string(i));
    }
    for (int i = 0; i < 6; ++i) {
        Node burst("Confetti" + std::to_string(i));
        burst.Active(false)
            .Pos(centre + right * (static_cast<float>(i) * 3.0f - 7.5f) + Vec3(0, 6.0f, 0))
            .Scale(Vec3(1.2f));
        Visual(burst, "sphere", i % 2 ? "neon_pink" : "neon_yellow");
        podium.Child(burst);
        confetti.push_back(at + "Confetti" + std::to_string(i));
    }
    podium.Child(Node("Place").Pos(centre + Vec3(0, 5, 0)).Add(TextComponent("", 96, 4)));
    const Vec3 eye = centre + Dir(yaw) * 40.0f + Vec3(0, 7.0f, 0);
    Node camera("PodiumCamera");
    camera.Pos(eye).Rot(engine::LookRotation(centre + Vec3(0, 1.5f, 0) - eye, engine::kUp));
    camera.Add(J{{"type", "Camera"}, {"depth", 6}});
    camera.Add(Component("Mp_MoveTowardPlayer"));
    podium.Child(camera);
    J heroes = J::array();
    for (std::size_t i = 0; i < 4; ++i)
        heroes.push_back(HeroName(i));
    podium.Add(J{{"type", "Mp_FinalPointController"},
                 {"carPosition", slots},
                 {"heroPosition", spots},
                 {"heroPlayer", heroes},
                 {"heroPlayerUnique", heroes},
                 {"animator", J::array({"PodiumFirst", "PodiumSecond", "PodiumThird"})},
                 {"confetii", confetti},
                 {"playerPosition", at + "Place"}});
    return podium;
}

} // namespace levelgen
