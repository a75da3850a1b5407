// The lost run on the real gameplay scene: the loss sequence and its events per cause, the revive
// from the last save point, the skip of a failed level, and the reset and flip buttons.
#include "ending_world.h"

#include "camera/CameraFollow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/MissionFailRevivePanels.h"
#include "gameplay/TimerCountDown.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/moneyadd.h"

#include <cmath>

namespace ending_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;
using engine::Vec3;

// Fixture for lost runs. Its helpers go through gm() on each call, so after another Play they
// reach the new run's vehicle; a reference taken from them before that Play should be fetched
// again.
class Failing : public EndingTest {
protected:
    // Plays until the driving HUD is up and the level timer has started: cut scene and start
    // lights over. The character chain starts on foot and has no driving HUD to wait for.
    void PlayToDriving(int type, int mode, int level) {
        Play(type, mode, level);
        if (type != 6) {
            // Bounded at 2400 steps, so a HUD that never appears ends in the assertion below and
            // not in an endless loop.
            for (int i = 0; i < 60 * 40 && !Active("/Canvas/HUD"); ++i)
                Step();
            // A fatal assertion leaves only this helper, not the test that called it, and it
            // compiles only in a function returning void.
            ASSERT_TRUE(Active("/Canvas/HUD"));
        }
        Step(2);
    }
    engine::GameObject& Vehicle() { return gm().vehicleObj.get(); }
    physics::Rigidbody& Body() { return *Vehicle().GetComponent<physics::Rigidbody>(); }
    // Returns the component already on the vehicle, or adds one. A flag set by Crash() is
    // therefore the same flag a later check reads.
    track::moneyadd& Latch() {
        if (auto* m = Vehicle().GetComponent<track::moneyadd>()) return *m;
        return *Vehicle().AddComponent<track::moneyadd>();
    }
    // As a hurdle hit leaves the car: frozen, later hurdles ignored.
    void Crash() {
        // Tests set both of these before a revive so that finding them cleared afterwards proves
        // the revive did it; where no revive is due, the body must still be kinematic.
        Body().isKinematic = true;
        Latch().oncetime1 = true;
    }
    // Stands in for driving through a save point: a new object is placed at the position, turned
    // by yaw degrees, and both the flag and the target on the controller are set. The controller
    // keeps a pointer, so the object has to outlive the reset that uses it.
    engine::GameObject& SavePointAt(const Vec3& position, float yaw) {
        engine::GameObject& spot = engine->Create("SavePoint");
        spot.transform().SetPositionAndRotation(position, engine::EulerToQuat({0, yaw, 0}));
        gm().Savepoint = true;
        gm().resetpos = &spot;
        return spot;
    }
    // Steps until the revive (or reset) scheduled on the controller has run, and no further.
    void UntilDone(void (gameplay::GameManager::*pending)()) {
        // Stopping on the first frame without the pending call lets callers compare positions to
        // 1e-3 before the car falls or rolls away. If nothing is pending on entry, no step is
        // taken at all.
        for (int i = 0; i < 120 && gm().IsInvoking(pending); ++i)
            Step();
        ASSERT_FALSE(gm().IsInvoking(pending));
    }
    gameplay::watchadtocontiou& RevivePanel() {
        engine::GameObject& panel = Find("/Canvas/EndPanels/WatchVideoAdPanel");
        // The widgets are wired only when the component is added here; one that the scene already
        // carries keeps its own wiring.
        if (auto* p = panel.GetComponent<gameplay::watchadtocontiou>()) return *p;
        auto* p = panel.AddComponent<gameplay::watchadtocontiou>();
        p->timerText = Find("/Canvas/EndPanels/WatchVideoAdPanel/Countdown").GetComponent<engine::ui::Text>();
        p->fillingbar = Find("/Canvas/EndPanels/WatchVideoAdPanel/Fill").GetComponent<engine::ui::Image>();
        return *p;
    }
    static void ExpectNear(const Vec3& a, const Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
        EXPECT_NEAR(a.z, b.z, 1e-3);
    }
};

// TimeOver runs the level timer down, DownTrack calls MissionFail directly and Explosion goes
// through blasteffect. An explosion is reported under the same down-track names as leaving the
// track.
enum class Cause { TimeOver, DownTrack, Explosion };

struct LossCase {
    // The level asked of Play, which is not always the number in the event: the free drive row
    // asks for 0 and its names end in 60.
    int type, mode, level;
    Cause cause;
    const char* event;       // the fail event of the analytics service, nullptr: none
    const char* progression; // the game-analytics fail progression, nullptr: none
};

TEST_F(Failing, EveryLossCauseShowsTheFailPanelAndSendsItsEventsOnce) {
    // The rows cover the exceptions too: parking sends the same Hit_Hurdles event for both causes
    // and no progression, while type 7 sends a progression and no event.
    const LossCase cases[] = {
        {0, 0, 4, Cause::TimeOver, "Career_Mode_Failed_time_over4", "Fail:Mode0Time Over4"},
        {0, 1, 2, Cause::DownTrack, "Career_Mode_Failed_down_track2", "Fail:Mode1Vehicle Down From Track2"},
        {0, 0, 1, Cause::Explosion, "Career_Mode_Failed_down_track1", "Fail:Mode0Vehicle Down From Track1"},
        {3, 9, 5, Cause::TimeOver, "MagaRamp_Mode_Failed_time_over5", "Fail:Mode9Time Over5"},
        {4, 12, 3, Cause::DownTrack, "GtStunt_Mode_Failed_down_track3",
         "Fail:Mode12Vehicle Down From Track3"},
        {5, 16, 7, Cause::TimeOver, "Parking_Mode_Failed_Hit_Hurdles7", nullptr}, // parking: this event only
        {5, 16, 8, Cause::DownTrack, "Parking_Mode_Failed_Hit_Hurdles8", nullptr},
        {1, 0, 0, Cause::DownTrack, "Free_Mode_Failed_down_track60", "Fail:Mode0Vehicle Down From Track60"},
        {6, 17, 0, Cause::DownTrack, "Gta_MagaRamp_Mode_Failed_down_track0",
         "Fail:Mode17Vehicle Down From Track0"},
        {7, 18, 1, Cause::DownTrack, nullptr, "Fail:Mode18Vehicle Down From Track1"},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level) + " cause " +
                     std::to_string(static_cast<int>(c.cause)));
        store->DeleteAll();
        PlayToDriving(c.type, c.mode, c.level);
        CollectRings(3);
        // Cleared after the start and the rings, so that only what the loss itself sends is
        // counted below.
        platform->outbox().Clear();
        switch (c.cause) {
        case Cause::TimeOver:
            // Half a second is left, so the timer itself has to end the run within the next
            // second; MissionFail is not called for it here.
            gm().timer()->totalTime = 0.5f;
            StepSeconds(1);
            EXPECT_TRUE(gm().isGameOver) << "the level timer ended the run";
            break;
        case Cause::DownTrack:
            gm().MissionFail();
            break;
        case Cause::Explosion:
            gm().blasteffect();
            EXPECT_TRUE(gm().gameover);
            EXPECT_FALSE(Active("/Canvas/HUD"));
            // 2.9 s and then 0.2 s more bracket the 3 s delay: the run must still be on at 2.9 and
            // over by 3.1.
            StepSeconds(2.9);
            EXPECT_FALSE(gm().isGameOver) << "the blast ends the run 3 s later";
            StepSeconds(0.2);
            break;
        }
        gm().MissionFail(); // a second cause reported on top: one loss
        StepSeconds(4);
        EXPECT_TRUE(Active("/Canvas/EndPanels/MissionFailPanel"));
        // Three rings at 100 each give 300, and the balance is the same figure because the store
        // was emptied at the top of the case.
        EXPECT_EQ(gm().levelfailcoin->text, "300");
        EXPECT_EQ(gm().levelfailtotalcoin->text, "300");
        EXPECT_EQ(Coins(), 300) << "the rings were paid as collected; a loss adds nothing";

        const auto events = Analytics();
        int failEvents = 0;
        // Counts failure events of whatever name, so a second one sent for a different cause is
        // caught as well; the exact name is checked separately below.
        for (const auto& name : events)
            failEvents += name.find("_Failed_") != std::string::npos;
        EXPECT_EQ(failEvents, c.event ? 1 : 0);
        if (c.event) {
            EXPECT_EQ(Count(events, c.event), 1);
        }
        int failProgressions = 0;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        for (const auto& p : Progressions())
            failProgressions += p.rfind("Fail:", 0) == 0;
        EXPECT_EQ(failProgressions, c.progression ? 1 : 0);
        if (c.progression) {
            EXPECT_EQ(Count(Progressions(), c.progression), 1);
        }
    }
}

// What the fail panel tells the player, for each way a run is lost.
TEST_F(Failing, TheFailPanelSaysWhyTheRunWasLost) {
    struct ReasonCase {
        int type, mode, level;
        // A plain function pointer, so the lambdas in the table capture nothing and get the
        // controller as an argument in place of calling the fixture's gm().
        void (*cause)(gameplay::GameManager&);
        const char* reason;
    } const cases[] = {
        {0, 0, 4, [](gameplay::GameManager& gm) { gm.timer()->totalTime = 0.5f; }, "Time over"},
        {3, 9, 5, [](gameplay::GameManager& gm) { gm.timer()->totalTime = 0.5f; }, "Time over"},
        {0, 1, 2, [](gameplay::GameManager& gm) { gm.MissionFail(); }, "You left the track"},
        {0, 0, 1, [](gameplay::GameManager& gm) { gm.blasteffect(); }, "You left the track"},
        {4, 12, 3,
         [](gameplay::GameManager& gm) {
             // Set after the level has started, so that nothing done while starting it can replace
             // the value; the same holds for the parking count below.
             G::levelchance = 2; // the second hurdle hit with no revive to offer
             gm.MissionFail();
         },
         "Too many crashes into the barriers"},
        {5, 16, 7,
         [](gameplay::GameManager& gm) {
             G::parkingchance = 0;
             gm.MissionFail();
         },
         "Out of lives: too many knocks"},
        {1, 0, 0, [](gameplay::GameManager& gm) { gm.MissionFail(); },
         "You left the track"}, // its clock counts up
        {6, 17, 0, [](gameplay::GameManager& gm) { gm.MissionFail(); },
         "The heroes ran out before an ending point"},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " expects " + c.reason);
        store->DeleteAll();
        PlayToDriving(c.type, c.mode, c.level);
        c.cause(gm());
        // Long enough for the slowest cause in the table, the blast, which ends the run only after
        // 3 s.
        StepSeconds(4);
        ASSERT_TRUE(Active("/Canvas/EndPanels/MissionFailPanel"));
        EXPECT_EQ(Find("/Canvas/EndPanels/MissionFailPanel/Reason").GetComponent<engine::ui::Text>()->text,
                  c.reason);
    }
}

TEST_F(Failing, ReviveFromTheLastSavePointGivesFiftySecondsEachTime) {
    PlayToDriving(0, 0, 3);
    const Vec3 spot{12, 4, -30};
    SavePointAt(spot, 90);
    // The second round starts from the budget the first one raised, so the level's total grows by
    // 50 twice, and it shows that the guard against a double report does not block a later revive.
    for (int revive = 1; revive <= 2; ++revive) {
        SCOPED_TRACE("revive " + std::to_string(revive));
        Crash();
        gm().WatchVideoAdPanel->SetActive(true);
        gameplay::TimerCountDown& timer = *gm().timer();
        timer.totalTime = 20;
        const float budget = gm().totalTime;
        const int revives = G::totalsavepoint;

        gm().ResetGame();
        gm().ResetGame(); // reported twice: one revive
        UntilDone(&gameplay::GameManager::WaitResetGame);
        // The save point raised by 1.5, here (12, 5.5, -30).
        ExpectNear(Vehicle().transform().position(), spot + Vec3(0, 1.5f, 0));
        EXPECT_NEAR(Vehicle().transform().eulerAngles().y, 90, 1e-2);
        EXPECT_FALSE(Body().isKinematic);
        EXPECT_EQ(Body().velocity(), Vec3(0));
        EXPECT_FALSE(Latch().oncetime1);
        // 20 s left plus 50 granted, less the half second that runs while the reset is pending:
        // 69.5. Two grants would give 119.5.
        EXPECT_NEAR(timer.totalTime, 20 + 50 - 0.5f, 0.1f);
        EXPECT_FLOAT_EQ(gm().totalTime, budget + 50);
        // Compared with the value read before the revive, since the counter is static and carries
        // over from one round to the next.
        EXPECT_EQ(G::totalsavepoint, revives + 1);
        EXPECT_FALSE(Active("/Canvas/EndPanels/WatchVideoAdPanel"));
        EXPECT_TRUE(Active("/Canvas/HUD"));
        EXPECT_FALSE(camera::CameraFollow::instance->smoothFollowSettings.followVelocity);
        // Runs on a little, so that a loss still due within this half second would show.
        StepSeconds(0.5);
        EXPECT_FALSE(gm().isGameOver);
    }
    EXPECT_TRUE(CriticalErrors().empty());
}

TEST_F(Failing, ReviveWithoutSavePointReturnsToTheLevelStartWithNoExtraTime) {
    struct Case {
        int type, mode, level;
        const char* spots; // parent of the spawn spots; child `child`
        int child;
        float height; // NAN: the spot's own
        float yaw;    // NAN: the spot's own
    };
    // In the first two rows the child index equals the level, 6 and 4. The type 3 and type 4 rows
    // expect child 0 although they play levels 2 and 1, with a fixed yaw of 180 and a fixed height
    // of -34.
    const Case cases[] = {
        {0, 0, 6, "/Spots/VehiclePos", 6, NAN, NAN},
        {5, 16, 4, "/Spots/ParkingVehiclePos", 4, NAN, NAN},
        {3, 8, 2, "/Spots/VehiclePos", 0, NAN, 180},
        {4, 12, 1, "/Spots/VehiclePos", 0, -34, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        PlayToDriving(c.type, c.mode, c.level);
        // Far from the spawn spots, so that only the reset can explain the car being back on one.
        Vehicle().transform().SetPosition({300, 50, 300});
        Crash();
        gameplay::TimerCountDown& timer = *gm().timer();
        timer.totalTime = 20;
        gm().ResetGame();
        UntilDone(&gameplay::GameManager::WaitResetGame);
        const engine::Transform& spot = Find(c.spots).transform().GetChild(c.child);
        Vec3 expected = spot.position();
        // NAN marks "use the spot's own value" and has to be tested with isnan, because NAN
        // compares unequal even to itself.
        if (!std::isnan(c.height)) expected.y = c.height;
        ExpectNear(Vehicle().transform().position(), expected);
        const float yaw = std::isnan(c.yaw) ? spot.eulerAngles().y : c.yaw;
        EXPECT_NEAR(Vehicle().transform().eulerAngles().y, yaw, 1e-2);
        EXPECT_FALSE(Body().isKinematic);
        EXPECT_FALSE(Latch().oncetime1);
        EXPECT_NEAR(timer.totalTime, 20 - 0.5f, 0.1f) << "no extra time";
    }
}

TEST_F(Failing, RevivePanelPaysTheAdvertWatchedAndWaitsWhileAnAdvertCoversIt) {
    PlayToDriving(0, 0, 2);
    const Vec3 spot{5, 3, 8};
    SavePointAt(spot, 0);
    Crash();
    gameplay::watchadtocontiou& panel = RevivePanel();
    gm().WatchVideoAdPanel->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(panel.timerText->text, "4");

    // With the hold on, the advert stays open until Finish is called, which lets the test choose
    // how long it covers the panel and how it ends.
    platform->screen().SetHold(true);
    panel.WatchADtoContiou();
    // The advert must be up before the remaining time is sampled, or the countdown could still
    // move between the sample and the check.
    StepSeconds(1);
    ASSERT_TRUE(platform->screen().Current().has_value());
    const float left = panel.totalTime;
    // Far longer than the countdown had left, as its text read 4 before the advert, so time
    // counted here would have lost the run.
    StepSeconds(10);
    EXPECT_FLOAT_EQ(panel.totalTime, left) << "no time passes under the advert";
    EXPECT_FALSE(gm().isGameOver);
    platform->screen().Finish(true);
    StepSeconds(1);
    // Height is subtracted out because the car has had time to drop since the reset; only x and z
    // are compared, against 5 and 8.
    ExpectNear(Vehicle().transform().position() - Vec3(0, Vehicle().transform().position().y, 0),
               Vec3(spot.x, 0, spot.z));
    EXPECT_FALSE(Active("/Canvas/EndPanels/WatchVideoAdPanel"));
    EXPECT_FALSE(gm().isGameOver);

    // Closed early: no revive, the countdown goes on and the run is lost.
    Crash();
    gm().WatchVideoAdPanel->SetActive(true);
    panel.WatchADtoContiou();
    StepSeconds(1);
    ASSERT_TRUE(platform->screen().Current().has_value());
    platform->screen().Finish(false);
    // Outlasts what is left of the countdown, so the loss comes from the panel running out.
    StepSeconds(6);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_TRUE(Body().isKinematic) << "no revive for an advert closed early";
    StepSeconds(2);
    EXPECT_TRUE(Active("/Canvas/EndPanels/MissionFailPanel"));
    EXPECT_FALSE(Active("/Canvas/EndPanels/WatchVideoAdPanel"));
    gm().ResetGame(); // a reward that arrives after the loss revives nothing
    StepSeconds(1);
    EXPECT_TRUE(Body().isKinematic);
}

TEST_F(Failing, RevivePanelWithoutNetworkLosesTheRunAtOnceWithItsEvents) {
    PlayToDriving(0, 0, 2);
    SavePointAt({0, 2, 0}, 0);
    // Called for its side effect: the panel must have its component before it is shown.
    RevivePanel();
    platform->reachability().Set(false);
    // One frame between losing the network and showing the panel, so the controller and panel
    // start from the offline state.
    Step();
    platform->outbox().Clear();
    // The checks that follow take no step first, so the whole loss, fail panel included, must
    // happen inside this call.
    gm().WatchVideoAdPanel->SetActive(true);
    EXPECT_TRUE(gm().gameover);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_FALSE(Active("/Canvas/EndPanels/WatchVideoAdPanel"));
    EXPECT_TRUE(Active("/Canvas/EndPanels/MissionFailPanel"));
    StepSeconds(3);
    EXPECT_EQ(Count(Analytics(), "Career_Mode_Failed_down_track2"), 1);
    EXPECT_EQ(G::revivecount, 0) << "no advert asked for";
}

TEST_F(Failing, SecondReviveOfferRunsOutIntoItsMissedSignOrStopsForTheAdvert) {
    PlayToDriving(0, 0, 2);
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "left alone");
        engine::GameObject& panel = engine->Create("SecondOffer");
        // Kept inactive while the fields are filled in, so that the component starts running only
        // once its text, bar, button and sign are set.
        panel.SetActive(false);
        auto* offer = panel.AddComponent<gameplay::watchadtocontiou1>();
        offer->timerText = engine->Create("Countdown", &panel.transform()).AddComponent<engine::ui::Text>();
        offer->fillingbar = engine->Create("Fill", &panel.transform()).AddComponent<engine::ui::Image>();
        offer->rewardedbtn = &engine->Create("Button", &panel.transform());
        offer->missit = &engine->Create("Missed", &panel.transform());
        offer->missit->SetActive(false);
        panel.SetActive(true);
        StepSeconds(5);
        // After 5 s the text reads 15 and the bar 0.75, which is 15 of 20 seconds.
        EXPECT_EQ(offer->timerText->text, "15");
        EXPECT_NEAR(offer->fillingbar->fillAmount, 0.75f, 0.01f);
        if (pressed) {
            offer->WatchADtoContiou();
            EXPECT_EQ(G::watchvideo, 7);
        }
        // Brings the total to 21 s, just past the 20 s countdown: left alone, the button gives way
        // to the missed sign, and once pressed neither changes.
        StepSeconds(16);
        EXPECT_EQ(offer->rewardedbtn->activeSelf(), pressed);
        EXPECT_EQ(offer->missit->activeSelf(), !pressed);
        engine->Destroy(panel);
        Step();
    }
}

TEST_F(Failing, SkippingAFailedLevelUnlocksTheNextOneAndNeverLowersTheCounter) {
    struct Case {
        int unlockedBefore, level, unlockedAfter;
    };
    // Winning the skip opens level + 1 only if that is higher: 3 at level 3 gives 4, 7 at level 2
    // stays 7, and 59 at level 59 stays 59.
    const Case cases[] = {{0, 0, 1}, {3, 3, 4}, {7, 2, 7}, {58, 58, 59}, {59, 59, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlockedBefore) + " level " + std::to_string(c.level));
        store->DeleteAll();
        state::Set(keys::ModeLevelsUnlocked(2), c.unlockedBefore);
        Play(0, 2, c.level);
        WatchAdvert(&gameplay::GameManager::SkipLevelFailAd); // no offer before the run is lost
        EXPECT_EQ(Unlocked(2), c.unlockedBefore);

        FailAndSettle();
        platform->screen().SetHold(true);
        gm().SkipLevelFailAd();
        StepSeconds(1);
        platform->screen().Finish(false); // closed early: nothing skipped
        StepSeconds(2);
        EXPECT_EQ(Unlocked(2), c.unlockedBefore);
        platform->screen().SetHold(false);

        WatchAdvert(&gameplay::GameManager::SkipLevelFailAd);
        EXPECT_EQ(Unlocked(2), c.unlockedAfter);
        EXPECT_FALSE(Active("/Canvas/EndPanels/MissionFailPanel"));
        // Puts the old count back so that a repeated report would show. With the count left at 1
        // after skipping level 0, a second skip would give 1 again and go unnoticed.
        state::Set(keys::ModeLevelsUnlocked(2), c.unlockedBefore);
        gm().SkipLevelFailAdDone(); // a second report of the same reward
        StepSeconds(1);
        EXPECT_EQ(Unlocked(2), c.unlockedBefore);
    }
}

TEST_F(Failing, FlipAndResetButtons) {
    PlayToDriving(0, 0, 5);
    // Makes sure the component exists before the buttons are pressed; if it were first added by a
    // later check, that check would read a fresh flag.
    Latch();
    engine::Transform& car = Vehicle().transform();
    car.SetPositionAndRotation({10, 2, 10}, engine::EulerToQuat({30, 45, 20}));
    gm().reset();
    // From (10, 2, 10) the car moves by -2, +1.75 and +2 at this heading. Pitch 30 and roll 20 are
    // cleared while the yaw of 45 is kept, all without a step in between.
    ExpectNear(car.position(), {8, 3.75f, 12});
    ExpectNear(car.eulerAngles(), {0, 45, 0});

    // Outside free drive and parking: frozen, then put back at the save point raised by 1.
    const Vec3 spot{-20, 6, 40};
    SavePointAt(spot, 270);
    gm().resetbtn();
    EXPECT_TRUE(Body().isKinematic);
    EXPECT_TRUE(Latch().oncetime1);
    EXPECT_TRUE(Active("/Canvas/SaveText"));
    // UntilDone returns at once when InterReset is not pending yet, so a short run first gives the
    // button time to schedule it.
    StepSeconds(0.1);
    UntilDone(&gameplay::GameManager::InterReset);
    ExpectNear(car.position(), spot + Vec3(0, 1, 0));
    EXPECT_FALSE(Body().isKinematic);
    EXPECT_FALSE(Latch().oncetime1);

    // A reset volume puts the car on the level's start spot.
    gm().ResetVehicle();
    // Child 5 matches the level being played, and the save point given earlier in this run is not
    // the target.
    ExpectNear(car.position(), Find("/Spots/StartPointPositions").transform().GetChild(5).position());

    // Free drive: the vehicle's own reset, and only below 15.
    PlayToDriving(1, 0, 0);
    auto& controller = *Vehicle().GetComponent<physics::VehicleController>();
    Vehicle().transform().SetPosition({50, 20, 50});
    // Exactly on the limit, which must already refuse the reset. It is set right before the press,
    // with no step between in which the controller could update it.
    controller.m_speed = 15;
    gm().resetbtn();
    StepSeconds(0.5);
    // Half a second on, the car was neither frozen nor is a reset waiting, so the press was
    // dropped and not merely delayed.
    EXPECT_FALSE(Body().isKinematic);
    EXPECT_FALSE(gm().IsInvoking(&gameplay::GameManager::WaitInterReset));
}

} // namespace
} // namespace ending_test
