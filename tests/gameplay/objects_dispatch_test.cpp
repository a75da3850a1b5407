// The player's trigger dispatcher: each tag driven into with real physics, its effect, and that it
// happens once.
#include "ObjectsFixture.h"

#include "camera/CameraFollow.h"
#include "engine/app/Application.h"
#include "engine/media/Camera.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/ShapeRenderer.h"
#include "gameplay/TimerCountDown.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/VehicleNitro1.h"

#include <functional>

namespace objects_test {
namespace {

using G = state::GlobalConstant;

// The table's checks capture nothing and reach the scene only through the test object they are
// given.
float Drag(ObjectsTest& t) { return t.body().drag; }

// One row of the table: the tag to drive into, whether the volume loses that tag, and the checks.
// `right` runs straight after the contact; `afterwards`, if given, runs `later` seconds on.
// Without `afterwards` the delay is not used.
struct TagCase {
    const char* tag;
    bool untagged;                                     // the volume is re-tagged so it fires once
    std::function<void(ObjectsTest&)> right;           // just after the contact
    double later = 0;                                  // then, this many seconds on ...
    std::function<void(ObjectsTest&)> afterwards = {}; // ... the delayed part of the effect
};

class DispatchTest : public ObjectsTest {
protected:
    gameplay::TimerCountDown& timer() { return *Find("/Hud/Timer").GetComponent<gameplay::TimerCountDown>(); }
};

TEST_F(DispatchTest, EachTagHasItsEffectOnce) {
    // Each delay lies a little beyond the effect it waits for, so a longer effect in the
    // dispatcher needs a longer delay here.
    const TagCase cases[] = {
        {"Ring1", false,
         [](ObjectsTest& t) {
             // The loop empties the purse before each row, so 100 is what one ring pays.
             EXPECT_EQ(state::Get(state::keys::Coins), 100);
             EXPECT_EQ(t.gm().CollectCoins, 1);
             EXPECT_FALSE(t.shown("/Zone"));
             EXPECT_TRUE(t.shown("/Hud/CoinsAnim"));
         }},
        {"Sky1", false, [](ObjectsTest&) { EXPECT_EQ(engine::RenderSettings::skybox().str(), "sky_day"); }},
        {"Sky2", true,
         [](ObjectsTest& t) {
             EXPECT_FALSE(t.shown("/Hud/Panel"));
             EXPECT_TRUE(t.shown("/Hud/PreComplete"));
             // The loop sets the timer to 100 before the drive, and this contact takes it to 155.
             EXPECT_FLOAT_EQ(t.Find("/Hud/Timer").GetComponent<gameplay::TimerCountDown>()->totalTime, 155);
             EXPECT_FLOAT_EQ(Drag(t), 3);
             EXPECT_TRUE(t.shown("/Zone/Child"));
             EXPECT_EQ(engine::RenderSettings::skybox().str(), "sky_cloudy");
         },
         5.0,
         [](ObjectsTest& t) {
             // After 5 s the panels have changed back and the brake is off; the timer and the sky
             // are not looked at again.
             EXPECT_TRUE(t.shown("/Hud/Panel"));
             EXPECT_FALSE(t.shown("/Hud/PreComplete"));
             EXPECT_FLOAT_EQ(Drag(t), 0);
         }},
        {"Sky3", true, [](ObjectsTest&) { EXPECT_EQ(engine::RenderSettings::skybox().str(), "sky_sunset"); }},
        {"Text2", true, [](ObjectsTest& t) { EXPECT_TRUE(t.shown("/Hud/ModeText1")); }},
        {"Drag1", false, [](ObjectsTest& t) { EXPECT_FLOAT_EQ(Drag(t), 4); }, 1.5,
         [](ObjectsTest& t) { EXPECT_FLOAT_EQ(Drag(t), 0); }},
        {"BoostDisable", false,
         [](ObjectsTest& t) {
             // The booster flag and the drag are set together and must both be released by 2.6 s.
             EXPECT_TRUE(G::BoosterPressing);
             EXPECT_FLOAT_EQ(Drag(t), 5);
         },
         2.6,
         [](ObjectsTest& t) {
             EXPECT_FALSE(G::BoosterPressing);
             EXPECT_FLOAT_EQ(Drag(t), 0);
         }},
        {"AutoNitro", false, [](ObjectsTest&) { EXPECT_TRUE(track::VehicleNitro1::NitroClicked); }, 3.1,
         [](ObjectsTest&) { EXPECT_FALSE(track::VehicleNitro1::NitroClicked); }},
        {"Stop", false,
         [](ObjectsTest& t) {
             EXPECT_TRUE(t.body().isKinematic);
             EXPECT_FALSE(G::drift);
         },
         0.15, [](ObjectsTest& t) { EXPECT_FALSE(t.body().isKinematic); }},
        {"Hardle", false,
         [](ObjectsTest& t) {
             // The first hurdle counts levelchance from 0 to 1, offers one more chance and holds
             // the car. It also sets the oncetime1 latch, which keeps later hurdles from counting
             // until it is cleared.
             EXPECT_EQ(G::levelchance, 1);
             EXPECT_TRUE(t.shown("/Hud/OneMore"));
             EXPECT_TRUE(t.body().isKinematic);
             EXPECT_TRUE(t.dispatcher().oncetime1);
         }},
        {"Laser", true,
         [](ObjectsTest& t) {
             // The loop starts parkingchance at 2. One hit leaves 1 and takes the first heart
             // only.
             EXPECT_EQ(G::parkingchance, 1);
             EXPECT_FALSE(t.shown("/Hud/Heart1"));
             EXPECT_TRUE(t.shown("/Hud/Heart2"));
             EXPECT_FALSE(t.shown("/Zone"));
         }},
        {"Parking", false,
         [](ObjectsTest& t) {
             EXPECT_TRUE(t.gm().win);
             // The view passes from the driving camera to the parking camera, so one is on and the
             // other off.
             EXPECT_TRUE(t.shown("/Hud/Parkingcam"));
             EXPECT_FALSE(t.shown("/Rig/DrivingCamera"));
             EXPECT_TRUE(t.body().isKinematic);
             EXPECT_FALSE(t.shown("/Zone"));
         }},
        {"StuntCam", true,
         [](ObjectsTest& t) {
             EXPECT_FALSE(t.shown("/Rig/DrivingCamera/StuntEffect"));
             // Nothing is counted at the contact itself: the counters move only when the stunt
             // view ends, checked 2.1 s later. The volume is untagged in between, so it cannot
             // fire again while the view is running.
             EXPECT_EQ(G::ballonno, 0);
         },
         2.1,
         [](ObjectsTest& t) {
             EXPECT_TRUE(t.Find("/Zone").CompareTag("StuntCam")); // works again on the next pass
             EXPECT_EQ(t.dispatcher().anglecount, 1);
             EXPECT_EQ(G::stuntcamno, 1);
             EXPECT_EQ(G::ballonno, 1);
         }},
        {"Drag", true, [](ObjectsTest& t) { EXPECT_FLOAT_EQ(Drag(t), 2.5f); }, 0.6,
         [](ObjectsTest& t) { EXPECT_FLOAT_EQ(Drag(t), 0); }},
        {"Revalue", false,
         [](ObjectsTest& t) {
             EXPECT_TRUE(G::workingcheck);
             EXPECT_TRUE(t.shown("/Hud/Fade"));
             // The pending call is checked and not waited for, since this row is about the contact
             // alone.
             EXPECT_TRUE(t.dispatcher().IsInvoking(&track::moneyadd::calling)) << "the next character in 1 s";
         }},
        {"EP", true,
         [](ObjectsTest& t) {
             EXPECT_TRUE(t.shown("/Hud/Fade"));
             EXPECT_FALSE(t.shown("/Zone"));
             EXPECT_TRUE(t.body().isKinematic);
             EXPECT_TRUE(t.dispatcher().IsInvoking(&track::moneyadd::calling1));
         }},
        {"SpeedCheck", false,
         [](ObjectsTest& t) {
             // Driving into this tag must change nothing: no win, no brake, no coin.
             EXPECT_FALSE(t.gm().win);
             EXPECT_FLOAT_EQ(Drag(t), 0);
             EXPECT_EQ(t.gm().CollectCoins, 0);
         }},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // Globals, stored coins and the nitro flag outlive a scene load. All are put back before
        // each row, or one tag's effect would show up in the next.
        G::ResetToInitial();
        G::parkingchance = 2;
        state::Set(state::keys::Coins, 0);
        track::VehicleNitro1::NitroClicked = false;
        // One volume at z 8 with a hidden child. The child is there for the row that checks that
        // the contact shows it.
        Load(TriggerAt("Zone", c.tag, 8, "", R"({"name": "Child", "active": false})"));
        Find("/Hud/Timer").GetComponent<gameplay::TimerCountDown>()->totalTime = 100;
        RollInto(12);
        // The tag is read before any time is stepped, because a volume may get its tag back later,
        // as StuntCam does.
        EXPECT_EQ(Find("/Zone").CompareTag("Untagged"), c.untagged);
        c.right(*this);
        if (c.afterwards) {
            StepSeconds(c.later);
            c.afterwards(*this);
        }
        // An error logged during the contact or the delay fails the row, and the trace names the
        // tag.
        for (const std::string& e : TakeErrors())
            ADD_FAILURE() << e;
    }
}

TEST_F(DispatchTest, TwoRingsInOneStepPayEachOnceAndNeverAgain) {
    // The rings are only 0.2 apart, about what the car covers in one step of 1/60 s at speed 12,
    // so their contacts come together.
    Load(TriggerAt("RingA", "Ring1", 8) + TriggerAt("RingB", "Ring1", 8.2f));
    Roll(12, 1.0);
    EXPECT_EQ(state::Get(state::keys::Coins), 200);
    EXPECT_EQ(gm().CollectCoins, 2);
    // Only RingA is shown again. The second pass therefore pays one more 100, from 200 to 300, and
    // RingB, still hidden, pays nothing.
    Find("/RingA").SetActive(true); // shown again and driven through again: nothing more
    // The car goes back to the start of the road so that it meets z 8 again.
    car().transform().SetPosition({0, 0.9f, 0});
    Roll(12, 1.0);
    EXPECT_EQ(state::Get(state::keys::Coins), 300) << "a ring shown again is a new ring";
}

TEST_F(DispatchTest, HurdlesOfferOneMoreChanceThenTheAdvertOrTheFail) {
    struct Case {
        const char* name;
        bool savepoint, online;
        bool advert;
    };
    // The advert is offered only with both a save point and a connection. Lacking either, the
    // second hurdle ends the run.
    const Case cases[] = {{"saved and online", true, true, true},
                          {"saved but offline", true, false, false},
                          {"online without a save point", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G::levelchance = 0;
        engine::Application::SetInternetReachability(
            c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                     : engine::NetworkReachability::NotReachable);
        // The hurdles stand 8 apart and each of the first two stops the car, so every roll below
        // deals with one hurdle.
        Load(TriggerAt("H1", "Hardle", 8) + TriggerAt("H2", "Hardle", 16) + TriggerAt("H3", "Hardle", 24));
        gm().Savepoint = c.savepoint;
        Roll(12, 1.0);
        EXPECT_TRUE(shown("/Hud/OneMore"));
        // The player takes the chance: the car goes on, the reset clears the latch.
        body().isKinematic = false;
        dispatcher().oncetime1 = false;
        Roll(12, 1.0);
        // The second hurdle uses up the chance. From here the advert and the end of the run
        // exclude each other.
        EXPECT_EQ(G::levelchance, 2);
        EXPECT_EQ(shown("/Hud/WatchAd"), c.advert);
        // Two flags are in play: `gameover` is set at the hurdle, `isGameOver` only when the
        // delayed fail goes through.
        EXPECT_EQ(gm().gameover, !c.advert);
        if (!c.advert) {
            EXPECT_FALSE(gm().isGameOver) << "the fail waits 1.5 s";
        }
        // Only the body is released this time. The latch stays set, so the third hurdle must not
        // count.
        body().isKinematic = false;
        // 1.6 s does two jobs: at speed 12 it covers about 19 units, past the third hurdle, and it
        // outlasts the 1.5 s before the fail.
        Roll(12, 1.6);
        EXPECT_EQ(G::levelchance, 2) << "the latch holds off the third hurdle";
        EXPECT_EQ(gm().isGameOver, !c.advert);
        TakeErrors();
    }
}

TEST_F(DispatchTest, HurdleAfterTheWinOnlyResetsTheCameraAndTheFailWaitsForTheWin) {
    Load(TriggerAt("H1", "Hardle", 8));
    // With the win already set, the hurdle neither uses the chance nor offers another.
    gm().win = true;
    Roll(12, 1.0);
    EXPECT_EQ(G::levelchance, 0);
    EXPECT_FALSE(shown("/Hud/OneMore"));

    Load(TriggerAt("H1", "Hardle", 8) + TriggerAt("H2", "Hardle", 20));
    // Starting at 1 makes the first hurdle met act as the second one. Without a save point that
    // leads straight to the fail.
    G::levelchance = 1;
    Roll(12, 1.0);
    EXPECT_TRUE(gm().gameover);
    // The win is set while the fail is still pending, so the fail has to look at it when its time
    // comes and not when it is scheduled.
    gm().win = true; // won within the 1.5 s
    StepSeconds(1.6);
    EXPECT_FALSE(gm().isGameOver);
}

TEST_F(DispatchTest, FinishLineWinsAndSetsUpTheFinishView) {
    struct Case {
        int type;
        bool finishView; // fade, stop following, the skid, the win stage
    };
    // Types 0 and 3 get the finish view. Type 1 wins on the same line, but without the fade or the
    // skid, and with the camera still following.
    for (const Case c : {Case{0, true}, Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.type);
        G::ResetToInitial();
        G::modeno = c.type;
        Load(TriggerAt("Line", "FinishLine", 8, R"(, {"type": "AudioSource", "playOnAwake": false})",
                       R"({"name": "Stage"})"));
        Roll(12, 1.0);
        EXPECT_TRUE(gm().win);
        EXPECT_TRUE(Find("/Line").CompareTag("Untagged"));
        EXPECT_EQ(G::drift, c.finishView);
        EXPECT_EQ(shown("/Hud/Fade"), c.finishView);
        // Compares two truths: the line's first child must be the final vehicle position exactly
        // when this type has a finish view.
        EXPECT_EQ(gm().FinalVehiclePosition.getOrNull() == &Find("/Line/Stage").transform(), c.finishView);
        // Following stops by letting go of the target, so a camera at rest has no living target.
        EXPECT_EQ(Find("/Rig").GetComponent<camera::CameraFollow>()->target.alive(), !c.finishView);
        if (c.finishView) {
            StepSeconds(2.1);
            EXPECT_FALSE(shown("/Hud/Fade"));
        }
    }
}

TEST_F(DispatchTest, ARevalueGateFiresOncePerCharacter) {
    Load(TriggerAt("R1", "Revalue", 8) + TriggerAt("R2", "Revalue", 14));
    RollInto(12);
    // A pending call could run during the next roll and change the state that the second gate is
    // meant to find.
    dispatcher().CancelInvoke(&track::moneyadd::calling); // the chain's next character is not under test
    // The fade is switched off by hand, so if it is on again after the second gate, that gate has
    // fired.
    Find("/Hud/Fade").SetActive(false);
    RollInto(12);
    EXPECT_FALSE(shown("/Hud/Fade")) << "the second gate waits for the next character";
    EXPECT_FALSE(dispatcher().IsInvoking(&track::moneyadd::calling));
}

TEST_F(DispatchTest, NothingFiresOnceTheRunHasEnded) {
    Load(TriggerAt("Ring", "Ring1", 8) + TriggerAt("Line", "FinishLine", 16));
    // Set before the car moves. Two seconds at 12 take it past both the ring and the line, and
    // neither may have an effect.
    gm().isGameOver = true;
    Roll(12, 2.0);
    EXPECT_EQ(gm().CollectCoins, 0);
    EXPECT_FALSE(gm().win);
}

TEST_F(DispatchTest, ParkingObstaclesCostALifeAndFlash) {
    // The pole has a solid collider and no trigger, so the life is lost through a collision.
    Load(R"(, {"name": "Pole", "tag": "Poll", "transform": {"position": [0, 1, 8]},
               "components": [{"type": "BoxCollider", "size": [4, 2, 1]}, {"type": "ShapeRenderer"}]})");
    Roll(12, 1.0);
    EXPECT_EQ(G::parkingchance, 1);
    EXPECT_FALSE(shown("/Hud/Heart1"));
    EXPECT_TRUE(Find("/Pole").CompareTag("Untagged"));
    // Read anew on each call, since the hit changes the material for a while.
    const auto material = [&] { return Find("/Pole").GetComponent<engine::ShapeRenderer>()->material.str(); };
    StepSeconds(0.7);
    EXPECT_EQ(material(), "car_white");
    EXPECT_EQ(G::parkingchance, 1) << "hitting the untagged pole again costs nothing";
}

} // namespace
} // namespace objects_test
