// Checkpoint gates, save points and the respawns that use them, the parked-car offer.
#include "ObjectsFixture.h"

#include "engine/ui/Image.h"
#include "gameplay/TimerCountDown.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/reset.h"

namespace objects_test {
namespace {

using G = state::GlobalConstant;

// Gate k of a chain at z: its marker is its first child; `next` the marker of the gate after it.
std::string Gate(int k, float z, const std::string& next) {
    // The gate lists its own marker first and then the next gate's. With an empty `next` the list
    // ends after its own marker, which is how the last gate is written.
    const std::string name = "Gate" + std::to_string(k);
    const std::string cp = R"(, {"type": "checkpoint", "Sound": "Hud/CheckPoint", "particles": "Party",
        "Checkpoints": [")" +
                           name + R"(/Marker")" + (next.empty() ? "" : R"(, ")" + next + R"(")") + "]}";
    // Only gate 1's marker starts visible, so a later marker can be seen only if passing a gate
    // has shown it.
    return TriggerAt(name, "Untagged", z, cp,
                     R"({"name": "Marker", "active": )" + std::string(k == 1 ? "true" : "false") + "}");
}

// Three gates 10 units apart, at z 8, 18 and 28. They share the hidden Party object as their
// particles.
std::string Chain() {
    return Gate(1, 8, "Gate2/Marker") + Gate(2, 18, "Gate3/Marker") + Gate(3, 28, "") +
           R"(, {"name": "Party", "active": false})";
}

engine::Vec3 Euler(const engine::Transform& t) { return t.localEulerAngles(); }

// Drives through the gates one at a time and follows the count, the markers and the remembered
// gate up to the delayed completion.
TEST_F(ObjectsTest, GatesCountInOrderAndTheLastCompletesTheLevel) {
    Load(Chain());
    gm().totalcheckpoint = 3;
    RollInto(12);
    EXPECT_EQ(gm().CollectCheckPoint, 1);
    EXPECT_FALSE(shown("/Gate1/Marker"));
    EXPECT_TRUE(shown("/Gate2/Marker"));
    // The last gate passed is remembered by its marker, even though that marker is hidden by now.
    EXPECT_EQ(gm().previousposition.getOrNull(), &Find("/Gate1/Marker"));
    RollInto(12);
    RollInto(12);
    EXPECT_EQ(gm().CollectCheckPoint, 3);
    EXPECT_TRUE(gm().win);
    EXPECT_TRUE(shown("/Party"));
    EXPECT_FALSE(gm().isGameOver) << "completion follows 5 s later";
    // Just past the 5 s delay: `win` is set at the last gate, while `isGameOver` follows only now.
    StepSeconds(5.1);
    EXPECT_TRUE(gm().isGameOver);
    TakeErrors(); // the complete sequence's panels are not in this scene
}

TEST_F(ObjectsTest, MountainGatesOnlyCountAndOthersDoNotCount) {
    // The stored mode selects the rule under test, so it is set before the scene loads.
    state::Set(state::keys::Mode, 1);
    Load(Chain() + R"(, {"name": "Prop", "transform": {"position": [0, 1, 3]},
        "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]})");
    gm().totalcheckpoint = 3;
    // A prop that is not the player slides through the first gate first: nothing counts.
    Find("/Prop").GetComponent<physics::Rigidbody>()->SetVelocity({0, 0, 20});
    // The car is frozen so that the prop is the only thing moving. From z 3 at speed 20 it gets to
    // about z 13 in 0.5 s, through the gate at 8 and short of the one at 18.
    body().isKinematic = true;
    StepSeconds(0.5);
    EXPECT_EQ(gm().CollectCheckPoint, 0);
    body().isKinematic = false;
    // Three seconds at 12 cover about 36 units, enough to pass the last gate at z 28 in one run.
    Roll(12, 3.0);
    EXPECT_EQ(gm().CollectCheckPoint, 3);
    // The count has reached the total of 3, yet in this mode that does not win the level.
    EXPECT_FALSE(gm().win);
    EXPECT_FALSE(shown("/Gate3/Marker"));
}

// The fall zone puts the car back where the rules say, kinematic for 0.1 s.
TEST_F(ObjectsTest, FallZoneRespawnsAtTheLastSavePointElseTheStartByGameType) {
    // `type` goes into modeno, `savePoint` adds a save volume ahead of the fall zone, and position
    // and yaw (in degrees) are where the car must stand afterwards.
    struct Case {
        const char* name;
        int type;
        bool savePoint;
        engine::Vec3 position;
        float yaw;
    };
    // Both save-point rows expect yaw 30, because Save stands at the root of the scene, where
    // local and world rotation agree. The other rows have no save point and fall back to a start
    // chosen by game type.
    const Case cases[] = {
        {"save point", 0, true, {2, 1.5f, 8}, 30},
        {"save point, GT stunt takes its world rotation", 4, true, {2, 1.5f, 8}, 30},
        {"career start of the level", 0, false, {-5, 3, 7}, 45},
        {"mega ramp start", 3, false, {5, 2, 5}, 180},
        {"GT stunt start at the fixed height", 4, false, {5, -34, 5}, 90},
        {"parking start of the level", 5, false, {9, 1, 9}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These values are static and outlive a scene load. They are reset first and the game type
        // is set after that, so no case sees what the one before it left.
        G::ResetToInitial();
        G::modeno = c.type;
        track::reset::firsttime = false;
        // The save volume at z 8 lies before the fall zone at z 20, so the car meets it first.
        const std::string save =
            c.savePoint
                ? R"(, {"name": "Save", "tag": "positions", "transform": {"position": [2, 1.5, 8], "rotation": [0, 30, 0]},
            "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 3, 1]}]})"
                : "";
        Load(save + TriggerAt("Fall", "Set", 20));
        // Level 1 is picked so that the career start (-5, 3, 7) cannot be mistaken for level 0's
        // start at (5, 2, 5).
        gm().currentLevel = 1;
        if (c.savePoint) {
            RollInto(12);
            EXPECT_TRUE(gm().Savepoint);
            EXPECT_TRUE(track::reset::firsttime);
            EXPECT_EQ(gm().resetpos.getOrNull(), &Find("/Save"));
            EXPECT_FALSE(shown("/Save"));
            EXPECT_TRUE(shown("/Hud/SaveText"));
        }
        // The pose is read right after the contact, while the body is still held kinematic and
        // cannot drift from the respawn point.
        RollInto(12);
        const engine::Transform& t = car().transform();
        EXPECT_NEAR(glm::distance(t.position(), c.position), 0, 1e-3f);
        EXPECT_NEAR(Euler(t).y, c.yaw, 1e-2f);
        EXPECT_TRUE(body().isKinematic);
        // Steps past the 0.1 s hold, after which physics must have the car again.
        StepSeconds(0.15);
        EXPECT_FALSE(body().isKinematic);
        // The car went in at about 12. The limit is 2 and not 0 because the released body may
        // already have begun to drop.
        EXPECT_LT(glm::length(body().velocity()), 2.0f) << "put back at rest, not at the fall's speed";
    }
}

// A save point tagged Reset1 sets Savepoint and resetpos as a "positions" one does, but leaves
// `firsttime` false. The fall zone therefore still sends the car to the start.
TEST_F(ObjectsTest, AResetSavePointServesTheResetButtonButNotTheFallZone) {
    Load(R"(, {"name": "Save1", "tag": "Reset1", "transform": {"position": [0, 1, 8]},
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 3, 1]}],
        "children": [{"name": "Flag"}]})" +
         TriggerAt("Fall", "Set", 20));
    RollInto(12);
    EXPECT_TRUE(gm().Savepoint);
    EXPECT_EQ(gm().resetpos.getOrNull(), &Find("/Save1"));
    // Here the flag below the save point is hidden, whereas a "positions" save point is hidden as
    // a whole.
    EXPECT_FALSE(shown("/Save1/Flag"));
    EXPECT_FALSE(track::reset::firsttime);
    RollInto(12);
    EXPECT_NEAR(glm::distance(car().transform().position(), engine::Vec3(5, 2, 5)), 0,
                1e-3f); // level 0's start
    StepSeconds(2.1);
    EXPECT_FALSE(shown("/Hud/SaveText")) << "the notice goes after a moment";
}

TEST_F(ObjectsTest, FallZoneAfterTheEndLeavesTheCarWhereItIs) {
    Load(TriggerAt("Fall", "Set", 8));
    gm().gameover = true;
    RollInto(12);
    EXPECT_GT(car().transform().position().z, 4);
    // A respawn would hold the body kinematic for 0.1 s, so a free body right after the contact
    // shows that none took place.
    EXPECT_FALSE(body().isKinematic);
}

// The vehicle index is the number in the object's name less one: Car12 gives 11 and the picture
// car_11, Car5 gives 4.
TEST_F(ObjectsTest, ParkedCarOfferNamesItsVehicleAndOffersOnce) {
    G::modeno = 1;
    Load(TriggerAt("Car12", "NewCar", 8) + TriggerAt("Car5", "NewCar", 30));
    Find("/Hud/Timer").GetComponent<gameplay::TimerCountDown>()->totalTime = 10;
    RollInto(12);
    EXPECT_EQ(Find("/Hud/Picture").GetComponent<engine::ui::Image>()->sprite, "car_11");
    EXPECT_EQ(gm().watchvideoCarno, 11);
    EXPECT_EQ(gm().FreeModeAdVehicle.getOrNull(), &Find("/Car12"));
    EXPECT_FLOAT_EQ(body().drag, 15);
    EXPECT_FALSE(shown("/Hud/Giftpack"));
    EXPECT_TRUE(G::Videoplay);
    EXPECT_TRUE(G::Stoptimer);
    // The contact takes the timer from the 10 set above to 15. Stoptimer is set as well, and the
    // same 15 is read again after the second car.
    EXPECT_FLOAT_EQ(Find("/Hud/Timer").GetComponent<gameplay::TimerCountDown>()->totalTime, 15);
    const auto errors = TakeErrors(); // the controller asks for the advert when it publishes it
    // Errors from the advert request are accepted here, as long as none names the method that was
    // to be called. Taking them also empties the list for the check at the end.
    for (const std::string& e : errors)
        EXPECT_NE(e.find("watchvideoadtonewcar"), std::string::npos) << e;

    // While the video runs, another parked car only hides the gift and brakes.
    gm().Giftpack->SetActive(true);
    // The first car's brake of 15 is taken off, or the car would hardly get out of the volume.
    body().drag = 0;
    Roll(12, 0.4); // out of the first car's volume: the gift button is back
    EXPECT_TRUE(shown("/Hud/Giftpack"));
    RollInto(20);
    // The second car still replaces the remembered vehicle, 5 - 1 = 4, although it makes no new
    // offer and adds no time.
    EXPECT_EQ(gm().watchvideoCarno, 4);
    EXPECT_FALSE(shown("/Hud/Giftpack"));
    EXPECT_FLOAT_EQ(Find("/Hud/Timer").GetComponent<gameplay::TimerCountDown>()->totalTime, 15);
    EXPECT_TRUE(TakeErrors().empty()) << "no second advert request";
}

} // namespace
} // namespace objects_test
