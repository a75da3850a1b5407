// Level scene switches by game type, level and sub-mode.
#include "ObjectsFixture.h"

#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace objects_test {
namespace {

using G = state::GlobalConstant;

// A switch object placed in the level, asleep until the test has chosen the run.
std::string Switch(const std::string& type, const std::string& fields = "") {
    // The text opens with a comma, so it continues a list of objects and is not JSON on its own.
    // The extra fields land right after the type's closing quote and must bring their own leading
    // comma: destroyAfter with , "destroyTime": 1 gives {"type": "destroyAfter", "destroyTime":
    // 1}.
    return R"(, {"name": "Switch", "active": false, "tag": "Untagged", "components": [{"type": ")" + type +
           "\"" + fields +
           R"(}], "children": [{"name": "A", "active": false}, {"name": "B", "active": false}]})";
}

TEST_F(ObjectsTest, FallZoneSwitchByGameTypeAndLevel) {
    struct Case {
        int type, level;
        bool stays;
        const char* tag;
    };
    // Types 4 and 5 hide the object at the levels tried, while type 3 hides it at 9 and 15 but
    // keeps it at 0, 1 and 5. The tag is a second result: a kept object may still be Untagged, as
    // type 0 is at level 5 but not at level 4.
    const Case cases[] = {{4, 0, false, "Untagged"},  {5, 3, false, "Untagged"}, {3, 9, false, "Untagged"},
                          {3, 15, false, "Untagged"}, {3, 0, true, "Set"},       {3, 1, true, "Set"},
                          {3, 5, true, "Untagged"},   {0, 0, true, "Set"},       {0, 4, true, "Set"},
                          {0, 5, true, "Untagged"},   {2, 0, true, "Untagged"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        G::modeno = c.type;
        Load(Switch("ColliderDisable"));
        gm().currentLevel = c.level;
        // The object is loaded asleep, so it wakes here with game type and level already in place;
        // waking it before the level is set would test the wrong case.
        Find("/Switch").SetActive(true);
        EXPECT_EQ(shown("/Switch"), c.stays);
        EXPECT_TRUE(Find("/Switch").CompareTag(c.tag));
    }
}

TEST_F(ObjectsTest, StartPointsRotateOverRunsExceptInParking) {
    std::vector<int> starts;
    for (int run = 0; run < 4; ++run) {
        Load(Switch("StartingPointOn", R"(, "StartingPoint": ["Switch/A", "Switch/B"])"));
        Find("/Switch").SetActive(true);
        // 0 stands for A, 1 for B and -1 for neither. A is asked first, so a run that showed both
        // would read as 0.
        starts.push_back(shown("/Switch/A") ? 0 : shown("/Switch/B") ? 1 : -1);
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(G::NewStartingPointNo, 0) << "the fifth run starts from the first point again";
    // The counter is back at 0 here, which showed A in the first run, so seeing neither point now
    // comes from the game type and not from the counter.
    G::modeno = 5;
    Load(Switch("StartingPointOn", R"(, "StartingPoint": ["Switch/A", "Switch/B"])"));
    Find("/Switch").SetActive(true);
    EXPECT_FALSE(shown("/Switch/A") || shown("/Switch/B"));
}

TEST_F(ObjectsTest, VisibilityByLevelVariantAndRunState) {
    struct Case {
        const char* name;
        std::string type;
        int level, mode, coinsMode;
        bool won;
        bool visible; // after its first frames
    };
    // The first three pairs differ in one input each (level, coins mode, win), so a wrong result
    // points at the input that was misread.
    const Case cases[] = {
        {"level switch on level 1", "disactivon", 1, 0, 0, false, true},
        {"level switch on level 2", "disactivon", 2, 0, 0, false, false},
        {"coins city hides", "disable", 0, 2, 1, false, false},
        {"plain city keeps", "disable", 0, 2, 0, false, true},
        {"figure before the win", "Character", 0, 0, 0, false, true},
        {"figure after the win", "Character", 0, 0, 0, true, false},
        {"line particles never show", "LineParticles", 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::Set(state::keys::Mode, c.mode);
        state::Set(state::keys::CoinsMode, c.coinsMode);
        Load(Switch(c.type));
        gm().currentLevel = c.level;
        gm().win = c.won;
        Find("/Switch").SetActive(true);
        Step(2);
        EXPECT_EQ(shown("/Switch"), c.visible);
    }
}

TEST_F(ObjectsTest, LevelOpeningShowsTheObjectiveThenTheCountdown) {
    struct Case {
        const char* name;
        int mode, coinsMode;
        double countdownAfter; // seconds until the countdown shows
        const char* text;
    };
    const Case cases[] = {{"sunny: the start point's delay", 0, 0, 0, "T2"},
                          {"city: the opening's time", 2, 0, 1.5, "T2"},
                          {"coin-collecting city", 2, 1, 1.5, "T3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::Set(state::keys::Mode, c.mode);
        state::Set(state::keys::CoinsMode, c.coinsMode);
        // Raised beforehand so that finding it false after one frame proves the opening lowered
        // it.
        G::m_RaceStart = true;
        Load(R"(, {"name": "Opening", "active": false, "components": [{"type": "objective", "time": 1.5,
                 "text": ["T0", "T1", "T2", "T3"], "counterOn": "Countdown", "FirstCamera": "Intro"}]},
               {"name": "T0", "active": false}, {"name": "T1", "active": false}, {"name": "T2", "active": false},
               {"name": "T3", "active": false}, {"name": "Countdown", "active": false}, {"name": "Intro"})");
        Find("/Opening").SetActive(true);
        Step();
        EXPECT_FALSE(G::m_RaceStart) << "the race waits for the countdown";
        EXPECT_TRUE(shown(std::string("/") + c.text));
        // A delay of 0 allows one more frame. With 1.5 s the countdown must still be hidden after
        // the first frame, and the full 1.5 s on top of that frame carries the run past the moment
        // it appears.
        if (c.countdownAfter > 0) {
            EXPECT_FALSE(shown("/Countdown"));
            StepSeconds(c.countdownAfter);
        } else {
            Step();
        }
        EXPECT_TRUE(shown("/Countdown"));
        EXPECT_FALSE(shown("/Intro"));
    }
}

TEST_F(ObjectsTest, SelfDestructionAfterItsTime) {
    Load(Switch("destroyAfter", R"(, "destroyTime": 1)"));
    // Two seconds exceed the destroyTime of 1, so a count that began at load would already have
    // removed the object. Once awake it must last 0.9 s and be gone at 1.1 s.
    StepSeconds(2);
    EXPECT_NE(engine->FindPath("/Switch"), nullptr) << "counting starts when it is shown";
    Find("/Switch").SetActive(true);
    StepSeconds(0.9);
    EXPECT_NE(engine->FindPath("/Switch"), nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(engine->FindPath("/Switch"), nullptr);
}

} // namespace
} // namespace objects_test
