// The rank list and the HUD place: racers sorted by distance to go, ties kept in their order,
// the order frozen once the race is won, and a place display that does not flicker.
#include "testkit/EngineFixture.h"

#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "track/MP_Manager.h"
#include "track/PlayersRankManager.h"
#include "track/UserInfo.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// One row of test data. The name doubles as the scene object's name, so Set can find the racer
// again; the type matters only to Load, which writes it into the scene.
struct Racer {
    const char* name;
    track::UserType type;
    float distance;
};

class RaceRankTest : public testkit::EngineTest {
protected:
    // GlobalConstant holds static state that outlives a test, so it is reset both before and
    // after; a race flag left set elsewhere would otherwise leak in.
    RaceRankTest() { state::GlobalConstant::ResetToInitial(); }
    ~RaceRankTest() override { state::GlobalConstant::ResetToInitial(); }

    // A rank keeper with its racers in the given order and an empty spawn set (no cars come).
    void Load(const std::vector<Racer>& racers) {
        std::string objects, list;
        for (const Racer& r : racers) {
            // Each racer object starts with its own comma because it is appended after the Race
            // object; the name list puts commas only between entries. An empty racer list
            // therefore still gives valid JSON.
            objects += std::string(R"(,{"name": ")") + r.name +
                       R"(", "components": [{"type": "UserInfo", "userType": )" +
                       std::to_string(static_cast<int>(r.type)) + "}]}";
            list += std::string(list.empty() ? "" : ", ") + "\"" + r.name + "\"";
        }
        // RacePlace starts inactive and reading "1st", so a test that finds it active with another
        // text knows the frame wrote it. The counter gives each load in a test its own name:
        // Rank1, Rank2 and so on.
        LoadSceneText(R"({"objects": [
  {"name": "Hud", "children": [{"name": "RacePlace", "active": false, "components": [{"type": "Text", "text": "1st"}]}]},
  {"name": "Race", "components": [{"type": "PlayersRankManager", "AllPlayer": [)" +
                          list + R"(]},
     {"type": "MP_Manager", "playersRankManager": "Race", "genManager": [{}], "placeMargin": 1.5}]})" +
                          objects + "]}",
                      "Rank" + std::to_string(++loads_));
        // The JSON carries no distances and gives the racers no goal, so the values to rank by are
        // written here, before the first Step.
        Set(racers);
    }
    track::UserInfo& info(const char* name) { return *Find(name).GetComponent<track::UserInfo>(); }
    // Racers left out keep their last distance, which lets a test move P alone. Only the distance
    // is applied; the type in the row is ignored.
    void Set(const std::vector<Racer>& racers) {
        for (const Racer& r : racers)
            info(r.name)._remainDistance = r.distance;
    }
    // Reads the keeper's own AllPlayer list, which ranking reorders in place, so the result is
    // also the starting order for ties in the next frame.
    std::string Order() {
        std::string out;
        for (const auto& r : Find("Race").GetComponent<track::PlayersRankManager>()->AllPlayer)
            out += (out.empty() ? "" : " ") + r->gameObject().name;
        return out;
    }
    std::string Place() { return Find("RacePlace").GetComponent<engine::ui::Text>()->text; }

private:
    int loads_ = 0;
};

TEST_F(RaceRankTest, RacersAreOrderedByDistanceToGoTiesKeepingTheirOrder) {
    struct Case {
        std::vector<Racer> racers; // in the list's order before the frame
        const char* order;         // after it
    };
    // The fourth case mixes both rules: A at 10 moves to the front, while B and P, level at 70,
    // stay in the order they were listed.
    const Case cases[] = {
        {{{"P", track::UserType::Player, 300},
          {"A", track::UserType::AI, 100},
          {"B", track::UserType::AI, 200}},
         "A B P"},
        {{{"P", track::UserType::Player, 50},
          {"A", track::UserType::AI, 100},
          {"B", track::UserType::AI, 200}},
         "P A B"},
        {{{"A", track::UserType::AI, 100},
          {"P", track::UserType::Player, 100},
          {"B", track::UserType::AI, 100}},
         "A P B"},
        {{{"B", track::UserType::AI, 70}, {"P", track::UserType::Player, 70}, {"A", track::UserType::AI, 10}},
         "A B P"},
        {{{"A", track::UserType::AI, 0},
          {"B", track::UserType::AI, 0},
          {"P", track::UserType::Player, 0},
          {"C", track::UserType::AI, 0}},
         "A B P C"},
        {{{"P", track::UserType::Player, 5}}, "P"},
    };
    // Every case loads afresh instead of calling Set, since a tie's outcome depends on the list
    // order and the previous case has already changed it.
    for (const Case& c : cases) {
        Load(c.racers);
        Step();
        EXPECT_EQ(Order(), c.order);
    }
}

TEST_F(RaceRankTest, HudShowsThePlaceOnlyOnceTheGapIsClear) {
    Load({{"P", track::UserType::Player, 500},
          {"A", track::UserType::AI, 100},
          {"B", track::UserType::AI, 200}});
    Step();
    EXPECT_TRUE(Find("RacePlace").activeSelf()) << "the race shows its place";
    EXPECT_EQ(Place(), "3rd");
    // Level with B: the order swaps back and forth by a few centimetres, the place stays.
    for (int i = 0; i < 20; ++i) {
        // P is 0.3 behind B on even frames and 0.3 ahead on odd ones, both inside the placeMargin
        // of 1.5.
        Set({{"P", track::UserType::Player, i % 2 ? 199.7f : 200.3f}, {"B", track::UserType::AI, 200}});
        Step();
        EXPECT_EQ(Place(), "3rd") << "frame " << i;
    }
    // 198 against B's 200 is a lead of 2, more than the margin of 1.5, so the better place shows.
    Set({{"P", track::UserType::Player, 198}});
    Step();
    EXPECT_EQ(Place(), "2nd") << "clear of B";
    Set({{"P", track::UserType::Player, 40}});
    Step();
    EXPECT_EQ(Place(), "1st");
    // A at 100 now leads P by only 0.5, so the text holds although the sorted list already has A
    // first.
    Set({{"P", track::UserType::Player, 100.5f}});
    Step();
    EXPECT_EQ(Place(), "1st") << "A has not got clear";
    // P falls behind A by 200 and B by 100, going from first to third within one frame.
    Set({{"P", track::UserType::Player, 300}});
    Step();
    EXPECT_EQ(Place(), "3rd") << "a drop of two places shows at once";
    EXPECT_EQ(Order(), "A B P");
}

TEST_F(RaceRankTest, FourthPlaceLeavesTheHudAsItWas) {
    Load({{"P", track::UserType::Player, 10},
          {"A", track::UserType::AI, 100},
          {"B", track::UserType::AI, 200},
          {"C", track::UserType::AI, 300}});
    Step();
    EXPECT_EQ(Place(), "1st");
    // 250 lies between B at 200 and C at 300, so the text reads "3rd" before the drop to fourth.
    Set({{"P", track::UserType::Player, 250}});
    Step();
    EXPECT_EQ(Place(), "3rd");
    Set({{"P", track::UserType::Player, 400}});
    Step();
    EXPECT_EQ(Order(), "A B C P");
    EXPECT_EQ(Place(), "3rd") << "there is no fourth place text";
}

// The distance to go is measured once per move of the racer or its goal, however often it is
// asked for: whatever moves (the racer, the goal, a parent of the goal, or the goal itself is
// swapped), the next frame's distance is the straight line between them.
TEST_F(RaceRankTest, DistanceToGoFollowsTheRacerAndItsGoalWhateverMoves) {
    LoadSceneText(R"({"objects": [
  {"name": "Level", "transform": {"position": [0, 0, 100]}, "children": [
     {"name": "Goal", "transform": {"position": [0, 0, 50]}},
     {"name": "Other", "transform": {"position": [0, 40, 0]}}]},
  {"name": "A", "components": [{"type": "UserInfo", "userType": 1, "distinition": "Level/Goal",
                                "isIntailzed": true}]}]})");
    track::UserInfo& a = *Find("A").GetComponent<track::UserInfo>();
    engine::Transform &racer = Find("A").transform(), &goal = Find("Level/Goal").transform();
    engine::Transform &level = Find("Level").transform(), &other = Find("Level/Other").transform();
    const engine::Quat turned = engine::EulerToQuat({0, 90, 0});
    struct Case {
        const char* move;
        std::function<void()> apply;
        float distance;
    };
    // The moves add up, each starting from where the last one left things. The goal starts at 100
    // + 50 = 150; after the parent moves to 60 it is at 70, and 70 - 30 = 40. Turning the parent
    // swings the goal 10 sideways at z 60, giving hypot(10, 30). The other goal sits on the
    // turning axis, 40 up and 30 ahead, hence 50.
    const Case cases[] = {
        {"nothing", [] {}, 150},
        {"the racer", [&] { racer.SetPosition(engine::Vec3(0, 0, 30)); }, 120},
        {"the goal", [&] { goal.SetLocalPosition(engine::Vec3(0, 0, 10)); }, 80},
        {"the goal's parent", [&] { level.SetPosition(engine::Vec3(0, 0, 60)); }, 40},
        {"the goal's parent turning", [&] { level.SetRotation(turned); }, std::hypot(10.0f, 30.0f)},
        {"another goal", [&] { a.distinition = &other; }, 50},
        {"a value written over it", [&] { a._remainDistance = -1; }, 50},
    };
    // Order matters here: a case run alone or moved would no longer match its expected distance.
    for (const Case& c : cases) {
        c.apply();
        Step();
        EXPECT_NEAR(a._remainDistance, c.distance, 1e-3f) << "after moving " << c.move;
    }
}

TEST_F(RaceRankTest, NoRepeatPickersNeverGiveTheSameIndexTwiceInARow) {
    Load({{"P", track::UserType::Player, 1}});
    track::MP_Manager& manager = *Find("Race").GetComponent<track::MP_Manager>();
    manager.flags = {"a", "b", "c"};
    manager.Cars = {"x", "y"};
    int last = manager.GetRandomNum();
    EXPECT_NE(last, 0) << "the first draw never gives 0";
    for (int i = 0; i < 50; ++i) {
        const int next = manager.GetRandomNum();
        EXPECT_NE(next, last);
        last = next;
    }
    // With two entries and no repeats each draw has one possible result, so 1 and then 0 are
    // certain, whatever the flag draws before them gave.
    EXPECT_EQ(manager.GetRandomNumCar(), 1);
    EXPECT_EQ(manager.GetRandomNumCar(), 0);
    // With a single flag a repeat cannot be avoided, so the picker has to return 0 instead of
    // drawing until the index differs.
    manager.flags = {"only"};
    EXPECT_EQ(manager.GetRandomNum(), 0) << "one entry: no endless draw";
}

} // namespace
