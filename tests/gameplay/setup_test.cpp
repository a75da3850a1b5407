// Level set-up on the real gameplay scene: what every game type builds from the menu's choices.
#include "GameplayFixture.h"

#include "camera/CameraFollow.h"
#include "engine/app/Application.h"
#include "engine/media/AudioListener.h"
#include "engine/media/Camera.h"
#include "engine/media/RenderSettings.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayObjects.h"
#include "gameplay/VehicleCameraTable.h"
#include "physics/VehicleController.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/VehicleStandardInput.h"

#include <algorithm>
#include <optional>

namespace gameplay_test {
namespace {

using G = state::GlobalConstant;

// Joins the progression events as status:progression01; in the order they were sent, so one string
// comparison checks number, order and content at once. A missing parameter reads as empty text,
// and a run without such events gives an empty string.
std::string Progressions(const std::vector<platform::AnalyticsEvent>& events) {
    std::string out;
    for (const auto& e : events)
        if (e.name == "progression")
            out += e.params.value("status", "") + ":" + e.params.value("progression01", "") + ";";
    return out;
}

// One level run's set-up, and what it must have built.
struct SetUpCase {
    // The choices handed to Play: type is what the stored-choices test below writes to G::modeno,
    // while mode and level go to the Mode and LevelNo keys.
    int type, mode, level;
    // Zero counts as a bonus, so that row expects exactly the listed time. A race row with -100
    // expects 100 seconds whatever its level.
    float bonus; // seconds on top of the listed level time; <0: a fixed time of -bonus
    bool reward; // the level pays its listed reward
    const char* label;
    int sky;                 // skyboxes entry; -1: the random pick of step 7
    const char* finish;      // finish object created by set-up, or nullptr
    const char* finishSpots; // the spots the finish stands on
    // Differs from level where set-up overrides the choice: type 0 with mode 5 asks for level 7
    // and plays 0, and type 1 asks for 5 and plays 60.
    int playedLevel;         // the level index the run plays
    const char* firstFrame;  // first-frame analytics event, or nullptr
};

class SetUpTable : public GameplayTest {};

TEST_F(SetUpTable, EveryGameTypeBuildsItsLevelRun) {
    // Labels count from one while levels count from zero, so level 13 reads "Current LVL: 14".
    // Types 1 and 6 show a mode name instead, and the same two pay no reward.
    const SetUpCase cases[] = {
        {0, 0, 0, 0, true, "Current LVL: 1", 0, "EndingPoint0", "Spots/EndPointPositions", 0,
         "Career_Mode_level_Start_0"},
        {0, 1, 13, 0, true, "Current LVL: 14", 1, "EndingPoint1", "Spots/EndPointPositions", 13,
         "Career_Mode_level_Start_13"},
        {0, 2, 59, 0, true, "Current LVL: 60", 2, "EndingPoint2", "Spots/EndPointPositions", 59,
         "Career_Mode_level_Start_59"},
        {0, 3, 20, 0, true, "Current LVL: 21", 3, "EndingPoint3", "Spots/EndPointPositions", 20,
         "Career_Mode_level_Start_20"},
        // A career "Mode" of another game type plays level 0 under the random sky.
        {0, 5, 7, 0, true, "Current LVL: 1", -1, "EndingPoint0", "Spots/EndPointPositions", 0,
         "Career_Mode_level_Start_0"},
        {1, 3, 5, -1, false, "Free Mode", -1, nullptr, nullptr, 60, "Free_Mode_Start60"},
        {2, 4, 3, -100, true, "Current LVL: 4", 0, "RaceFinish", "Spots/MultiplayerEndPointPositions", 3,
         "Multiplayer_Mode_level_Start_3"},
        {2, 7, 9, -100, true, "Current LVL: 10", 3, "RaceFinish", "Spots/MultiplayerEndPointPositions", 9,
         "Multiplayer_Mode_level_Start_9"},
        {3, 8, 9, 100, true, "Current LVL: 10", 0, "EndingPoint2", "Spots/MagaRampEndPointPositions", 9,
         "MagaRamp_Mode_level_Start_9"},
        {3, 10, 19, 0, true, "Current LVL: 20", 2, "EndingPoint0", "Spots/MagaRampEndPointPositions", 19,
         "MagaRamp_Mode_level_Start_19"},
        {4, 12, 0, 100, true, "Current LVL: 1", 0, "EndingPoint3", "Spots/GtStuntEndPointPositions", 0,
         "GtStunt_Mode_Start_new20"},
        {4, 13, 5, 100, true, "Current LVL: 6", 1, "EndingPoint1", "Spots/GtStuntEndPointPositions", 5,
         "GtStunt_Mode_Start_new25"},
        {4, 15, 10, 100, true, "Current LVL: 11", 3, nullptr, nullptr, 10, "GtStunt_Mode_Start_new210"},
        {5, 16, 29, 0, true, "Current LVL: 30", 1, nullptr, nullptr, 29, "Parking_Mode_level_Start_29"},
        {6, 19, 0, -1, false, "Heros Mode", 2, nullptr, nullptr, 0, "Gta_MagaRamp_Mode_Start_0"},
        {7, 18, 3, 0, true, "Current LVL: 4", 0, nullptr, nullptr, 3, nullptr},
        {7, 21, 12, 0, true, "Current LVL: 13", 3, nullptr, nullptr, 12, nullptr},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode << " level " << c.level);
        // The event names are compared as a complete list further down, so events left by the
        // previous row would make this one fail.
        platform->outbox().Clear();
        // The last argument is the chosen vehicle. It is 4 for all rows, which lets the vehicle
        // check near the end of the loop show which type ignores the choice.
        Play(c.type, c.mode, c.level, 4);
        gameplay::GameManager& run = gm();
        EXPECT_EQ(run.currentLevel, c.playedLevel);
        if (c.bonus < 0) {
            EXPECT_FLOAT_EQ(run.totalTime, -c.bonus);
        } else {
            // The time is looked up by the level played, not the one asked for: type 3 at level 9
            // expects leveltime[9] + 100, and type 0 with mode 5 expects leveltime[0].
            EXPECT_FLOAT_EQ(run.totalTime,
                            run.leveltime.at(static_cast<std::size_t>(c.playedLevel)) + c.bonus);
        }
        EXPECT_EQ(run.levelreward,
                  c.reward ? run.levelsreward.at(static_cast<std::size_t>(c.playedLevel)) : 0);
        EXPECT_EQ(run.CurrentLeveltxt->text, c.label);

        // For a random sky the expected entry is worked out from the number the run drew, so the
        // test holds for whatever came up: a SkyNo of 3 expects entry 3, while 1 or 2 expects
        // entry 0.
        const int sky = c.sky >= 0 ? c.sky : (run.SkyNo % 3 == 0 ? run.SkyNo : 0);
        EXPECT_EQ(engine::RenderSettings::skybox(), run.skyboxes.at(static_cast<std::size_t>(sky)));
        // Entry 3 is the night sky and has to switch the lights as well. The condition reads the
        // table's own value, so rows with a random sky skip it even when they draw 3.
        if (c.sky == 3) {
            EXPECT_FALSE(Active("Environment/DayLight"));
            EXPECT_TRUE(Active("Environment/NightLight"));
        }

        const std::vector<engine::GameObject*> finishes = Finishes();
        if (c.finish) {
            // Must be an ASSERT because the next lines index finishes[0]. A failure here ends the
            // whole test, including the rows still to come.
            ASSERT_EQ(finishes.size(), 1u);
            EXPECT_EQ(finishes[0]->name, c.finish);
            // The spots are children in level order, so a type 4 run at level 5 must have its
            // finish on child 5 of its spots object.
            const engine::Transform& spot = Find(c.finishSpots).transform().GetChild(c.playedLevel);
            EXPECT_LT(glm::distance(finishes[0]->transform().position(), spot.position()), 1e-3f);
        } else {
            EXPECT_TRUE(finishes.empty());
        }
        // Types 5 and 7 share the parking list. Types 1 and 6 end at nullptr, so the name of their
        // active level is not checked.
        const std::vector<std::string>* list = c.type == 0                  ? &run.levels
                                               : c.type == 2                ? &run.MultiPlayerLevels
                                               : c.type == 3                ? &run.MagaRampLevels
                                               : c.type == 4                ? &run.GtStuntLevels
                                               : c.type >= 5 && c.type != 6 ? &run.ParkingLevels
                                                                            : nullptr;
        if (list) {
            EXPECT_EQ(run.ActiveLevel->name, list->at(static_cast<std::size_t>(c.playedLevel)));
        }
        // Type 7 brings its own vehicle, 35, although the row asked for 4.
        EXPECT_EQ(run.currentVehicle, c.type == 7 ? 35 : 4);

        // The start event is expected by the end of the first frame. Since the outbox was emptied
        // before Play, the exact comparison also catches a second event sent during set-up.
        Step();
        const std::vector<std::string> names = EventNames("analytics");
        if (c.firstFrame) {
            EXPECT_EQ(names, std::vector<std::string>{c.firstFrame});
        } else {
            EXPECT_TRUE(names.empty());
        }
        // Valid choices must not trigger the fallback that the stored-choices test expects for
        // indexes outside the lists.
        EXPECT_TRUE(CriticalErrors().empty());
    }
}

// The vehicle is placed and handed to camera and input by OnVehicle: at once for the types
// without a cut scene, the monster truck included.
TEST_F(SetUpTable, TypesWithoutCutSceneStartOnTheirSpot) {
    // Level and child need not agree: type 1 asks for level 0 but stands on child 60, and type 6
    // stands on child 1. The race row has no spots object, so its child is not used.
    struct Case {
        int type, mode, level;
        const char* spots;
        int child; // -1: the race start spot lowered by 2
    } const cases[] = {
        {1, 0, 0, "Spots/VehiclePos", 60},          {2, 5, 6, nullptr, -1},
        {5, 16, 12, "Spots/ParkingVehiclePos", 12}, {6, 17, 0, "Spots/VehiclePosGta", 1},
        {7, 20, 8, "Spots/MTVehiclePos", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        platform->outbox().Clear();
        Play(c.type, c.mode, c.level, 2);
        gameplay::GameManager& run = gm();
        // A race has one start for its levels, and the vehicle goes two units below it: a
        // RaceStart at height 10 would expect height 8.
        engine::Vec3 expected =
            c.spots ? Find(c.spots).transform().GetChild(c.child).position()
                    : Find("RaceObjects/RaceStart").transform().position() - engine::Vec3(0, 2, 0);
        engine::GameObject& vehicle = run.vehicleObj.get();
        EXPECT_LT(glm::distance(vehicle.transform().position(), expected), 1e-3f);
        // Input and camera must both hold the vehicle just placed, but different parts of it:
        // input takes its controller, the camera its second child. The checks rely on the child
        // order, with the parachute first and the camera target second.
        EXPECT_EQ(run.vsi->target.getOrNull(), vehicle.GetComponent<physics::VehicleController>());
        EXPECT_EQ(gameplay::FollowCamera(run).target.getOrNull(), &vehicle.transform().GetChild(1));
        EXPECT_FALSE(vehicle.transform().GetChild(0).gameObject().activeSelf()) << "the parachute is packed";
        // Built from the level the run plays rather than the stored one, so free drive expects
        // "Start:Mode0Level60;". Being the full string, it also rules out a second progression
        // event.
        const std::string progression =
            "Start:Mode" + std::to_string(c.mode) + "Level" + std::to_string(run.currentLevel) + ";";
        EXPECT_EQ(Progressions(Events("game_analytics")), progression);
    }
}

// A damaged or edited store: an index outside the lists plays index 0 and reports a critical
// error instead of reading past a list.
TEST_F(SetUpTable, StoredChoicesOutsideTheListsPlayIndexZero) {
    struct Case {
        int type, mode, level, vehicle;
        // Text the error message must contain: the quoted key, a space and the bad value. The loop
        // also searches it to decide which choice should have fallen back to 0.
        const char* key;
    } const cases[] = {
        {0, 0, 75, 3, "\"LevelNo\" 75"},        {0, 2, -1, 3, "\"LevelNo\" -1"},
        {3, 9, 20, 3, "\"LevelNo\" 20"},        {5, 16, 30, 3, "\"LevelNo\" 30"},
        {0, 0, 4, 36, "\"CurrentVehicle\" 36"}, {2, 4, 1, -5, "\"CurrentVehicle\" -5"},
        {0, 40, 2, 3, "\"Mode\" 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        platform->outbox().Clear();
        // The raw values are written directly and must all be in place before the scene loads,
        // because set-up reads them during that load.
        G::modeno = c.type;
        state::Set(state::keys::Mode, c.mode);
        state::Set(state::keys::LevelNo, c.level);
        state::Set(state::keys::CurrentVehicle, c.vehicle);
        engine->scenes().LoadSceneNow("GamePlay");
        const std::vector<std::string> errors = CriticalErrors();
        // Exactly one error: the bad index is reported once, and the other choices of the row,
        // which are valid, add none. It also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        gameplay::GameManager& run = gm();
        // Only the bad choice may change. For "Mode" 40 both flags are false, so level 2 and
        // vehicle 3 must survive while the mode drops to 0.
        const bool badLevel = std::string(c.key).find("LevelNo") != std::string::npos;
        const bool badVehicle = std::string(c.key).find("CurrentVehicle") != std::string::npos;
        EXPECT_EQ(run.currentLevel, badLevel ? 0 : c.level);
        EXPECT_EQ(run.currentVehicle, badVehicle ? 0 : c.vehicle);
        if (c.mode == 40) {
            EXPECT_EQ(run.currentMode, 0);
        }
        EXPECT_TRUE(run.vehicleObj.getOrNull()) << "the run goes on with the vehicle it could make";
        // Searching backwards from position 0 makes rfind a starts-with test, so the object's name
        // may carry a suffix after the vehicle number.
        EXPECT_EQ(run.vehicleObj->name.rfind(badVehicle ? "Vehicle00" : "Vehicle03", 0), 0u)
            << run.vehicleObj->name;
        Step(2);
    }
}

TEST_F(SetUpTable, SteeringSchemeSoundAndScreenMarks) {
    // Scheme 0 shows the buttons. Schemes 1 and 2 expect the same wheel layout, so both are run.
    for (const int scheme : {0, 1, 2}) {
        SCOPED_TRACE(scheme);
        state::Set(state::keys::carcontrol, scheme);
        // Put back to 1 in each round, so the 2 read after Play must have been written by this
        // load and not by the round before.
        state::Set(state::keys::Sceneno, 1);
        Play(2, 4, 0, 0);
        const bool buttons = scheme == 0;
        EXPECT_EQ(Find("Canvas/HUD/DrivingControls/LeftButton").activeSelf(), buttons);
        EXPECT_EQ(Find("Canvas/HUD/DrivingControls/RightButton").activeSelf(), buttons);
        EXPECT_EQ(Find("Canvas/HUD/DrivingControls/ButtonsLayout").activeSelf(), buttons);
        EXPECT_EQ(Find("Canvas/HUD/DrivingControls/SteeringWheel").activeSelf(), !buttons);
        EXPECT_EQ(Find("Canvas/HUD/DrivingControls/WheelLayout").activeSelf(), !buttons);
        EXPECT_EQ(state::Get(state::keys::Sceneno), 2);
        EXPECT_TRUE(G::GameplayScreen);
        EXPECT_EQ(G::parkingchance, 2);
    }
    // The scene is loaded again after each change because the stored setting takes effect during
    // set-up. Sound switched on means a volume of 0.5, not 1.
    state::Set(state::keys::Sound, 0);
    G::modeno = 2;
    engine->scenes().LoadSceneNow("GamePlay");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    state::Set(state::keys::Sound, 1);
    engine->scenes().LoadSceneNow("GamePlay");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
}

TEST_F(SetUpTable, FreeDrivePicksQualityByMemoryAndNeverReadsTheLevel) {
    // Starts from 0, which neither branch expects, so the level read back must come from set-up.
    state::Set(state::keys::QualityLevel, 0);
    Play(1, 2, 17);
    // The comparison is strict: a size of exactly 3072 gets quality 1 and the 600 far plane. The
    // stored level, the active level and the clip distance must agree on the same branch.
    const bool big = engine::Application::systemMemorySize() > 3072;
    EXPECT_EQ(state::Get(state::keys::QualityLevel), big ? 2 : 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), big ? 2 : 1);
    EXPECT_FLOAT_EQ(gameplay::DrivingCamera(gm()).farClipPlane, big ? 750.0f : 600.0f);
    const auto& follow = gameplay::FollowCamera(gm()).smoothFollowSettings;
    EXPECT_FLOAT_EQ(follow.heightDamping, 5.0f);
    EXPECT_FLOAT_EQ(follow.rotationDamping, 3.0f);
    // The stored 17 is ignored; free drive has the fixed index 60.
    EXPECT_EQ(gm().currentLevel, 60);
    EXPECT_FALSE(Active("StartPoint"));
    EXPECT_FALSE(Active("MagaRampStartPoint"));
    EXPECT_EQ(Find("FreeModeParent").transform().childCount(), 1);
    // Goes slightly past the three-second mark so that frame rounding cannot leave the switch-off
    // just outside the wait.
    StepSeconds(3.1);
    EXPECT_FALSE(Active("MainCamera/AimCamera")) << "NosActive 3 s in";
}

TEST_F(SetUpTable, SkippedLevelIsStoredAsUnlocked) {
    // Set before Play because set-up consumes the flag: it stores the level being entered, 7,
    // under the key of mode 10 and then clears the flag, so a later load does not unlock again.
    G::SkipLevelbtn = true;
    Play(3, 10, 7);
    EXPECT_EQ(state::Get(state::keys::ModeLevelsUnlocked(10)), 7);
    EXPECT_FALSE(G::SkipLevelbtn);
}

TEST(VehicleCameraTable, HeightAndDistanceByVehicle) {
    // Runs to 36, one past the last vehicle a run accepts, and expects the same answer there as
    // for 34 and 35. Vehicles not named in the branches keep 3.0 and 5.75.
    for (int v = 0; v <= 36; ++v) {
        float height = 3.0f, distance = 5.75f;
        if (v == 4 || v == 17)
            distance = 6.25f;
        else if (v == 8 || v >= 34)
            height = 3.75f, distance = 5.5f;
        else if (v == 14 || v == 27)
            height = 3.75f;
        else if (v == 23)
            height = 6.9f, distance = 12.0f;
        const gameplay::VehicleCamera cam = gameplay::VehicleCameraFor(v);
        EXPECT_FLOAT_EQ(cam.height, height) << v;
        EXPECT_FLOAT_EQ(cam.distance, distance) << v;
        EXPECT_EQ(cam.resetsThirdCutscene, v == 23) << v;
    }
}

TEST(FinishStyleTables, CareerMegaRampAndGtStunt) {
    // The row number is the expected style. The levels are written out because the pattern of four
    // breaks at level 19, which has style 0 where the pattern would give 3.
    const std::vector<std::vector<int>> career = {
        {0, 4, 8, 12, 16, 19, 21, 25, 29, 31, 34, 38, 44, 45, 49, 55},
        {1, 5, 9, 13, 17, 22, 26, 30, 35, 39, 41, 43, 51, 54, 56, 58},
        {2, 6, 10, 14, 18, 23, 27, 33, 37, 42, 46, 48, 53, 57, 59},
        {3, 7, 11, 15, 20, 24, 28, 32, 36, 40, 47, 50, 52}};
    int listed = 0;
    for (int k = 0; k < 4; ++k)
        for (int level : career[static_cast<std::size_t>(k)]) {
            EXPECT_EQ(gameplay::CareerFinishStyle(level), k) << level;
            ++listed;
        }
    // Guards the lists themselves: a level dropped from them would otherwise go untested without
    // notice.
    EXPECT_EQ(listed, 60);
    // The styles run 1, 2, 3, 0 and repeat: level 9 gives (1 + 1) % 4 = 2 and level 19 gives (3 +
    // 1) % 4 = 0, matching the finishes in the set-up table.
    for (int level = 0; level < 20; ++level)
        EXPECT_EQ(gameplay::MegaRampFinishStyle(level), (level % 4 + 1) % 4);
    // Indexed by level % 4, so level 5 has style 1. The loop stops before level 10, where the
    // set-up table expects no finish object.
    const int gt[4] = {3, 1, 2, 0};
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(gameplay::GtStuntFinishStyle(level), gt[level % 4]);
}

class VehicleCameraInScene : public GameplayTest {};

TEST_F(VehicleCameraInScene, FollowCameraTunedForTheVehicle) {
    // One vehicle for each kind of table entry: 4 changes the distance, 8 both values, 14 the
    // height, 23 has its own pair and 30 keeps the defaults. Expected values come from the table,
    // so this tests that set-up applies them.
    for (const int v : {4, 8, 14, 23, 30}) {
        Play(2, 4, 0, v);
        const gameplay::VehicleCamera cam = gameplay::VehicleCameraFor(v);
        const auto& s = gameplay::FollowCamera(gm()).smoothFollowSettings;
        EXPECT_FLOAT_EQ(s.height, cam.height) << v;
        EXPECT_FLOAT_EQ(s.distance, cam.distance) << v;
    }
    // Vehicle 8 has a table height of 3.75, so parking expects 4.75.
    Play(5, 16, 0, 8); // parking raises the camera by one and looks lower
    EXPECT_FLOAT_EQ(gameplay::FollowCamera(gm()).smoothFollowSettings.height, 4.75f);
    EXPECT_FLOAT_EQ(gameplay::FollowCamera(gm()).smoothFollowSettings.viewHeightRatio, 0.4f);
}

// With the big truck a counter that set-up has just raised to 3 goes back to 1, so the third cut
// scene never plays with it; the rule does not look at the game type.
TEST_F(VehicleCameraInScene, Vehicle23NeverPlaysTheThirdCutScene) {
    // The career run raises 2 to 3, the truck's rule turns that into 1, and the first cut scene is
    // the one shown.
    G::CutSceneCounter = 2;
    Play(0, 0, 1, 23);
    EXPECT_EQ(G::CutSceneCounter, 1);
    EXPECT_TRUE(Active("Cutscenes/Career1"));
    EXPECT_FALSE(Active("Cutscenes/Career3"));

    // A race does not raise the counter, so it starts at 3 here to give the rule something to
    // reset.
    G::CutSceneCounter = 3;
    Play(2, 4, 0, 23);
    EXPECT_EQ(G::CutSceneCounter, 1) << "a race leaves the cycle alone but the truck's rule still applies";

    // The counter-check with another vehicle: from the same start the counter stays at 3 and the
    // third scene plays, so the reset above is due to vehicle 23.
    G::CutSceneCounter = 2;
    Play(0, 0, 1, 22);
    EXPECT_EQ(G::CutSceneCounter, 3);
    EXPECT_TRUE(Active("Cutscenes/Career3"));
}

} // namespace
} // namespace gameplay_test
