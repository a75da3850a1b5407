// The running level: cut scenes, start lights, the timer, pause and the radio.
#include "GameplayFixture.h"

#include "camera/CameraFollow.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayObjects.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/TimerCountDown.h"
#include "gameplay/startinglight.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "state/GlobalConstant.h"
#include "track/VehicleStandardInput.h"

#include <functional>

namespace gameplay_test {
namespace {

using G = state::GlobalConstant;

// Tests here follow one pattern: put the static state in place, call Play, wait for a milestone
// such as HandedOver or a started timer, then step by fixed times. Those times add up from the
// milestone, so changing one StepSeconds shifts every later check in the same test.
class LevelRunTest : public GameplayTest {
protected:
    // Steps until the condition holds; false when `seconds` pass first.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the loop, so the last frame still counts. Elapsed time is therefore
        // exact to a frame when it returns true.
        for (int i = 0; i < static_cast<int>(seconds / frameTime) && !done(); ++i)
            Step();
        return done();
    }
    bool HandedOver() {
        // The vehicle may not exist yet, hence getOrNull. Control has passed to the player once
        // the input component targets this very vehicle's controller.
        engine::GameObject* v = gm().vehicleObj.getOrNull();
        return v && gm().vsi->target.getOrNull() == v->GetComponent<physics::VehicleController>();
    }
    int StartEvents() {
        int n = 0;
        // The default given to value keeps progression events without a status out of the count
        // instead of failing on them.
        for (const auto& e : Events("game_analytics"))
            if (e.name == "progression" && e.params.value("status", "") == "Start") ++n;
        return n;
    }
    // The result is dereferenced unchecked, so a level has to be loaded by Play first.
    gameplay::TimerCountDown& timer() { return *gm().timer(); }
    bool DrivingCameraOn() { return gameplay::DrivingCamera(gm()).enabled; }
    engine::Vec3 LevelSpot(int level) {
        return Find("Spots/VehiclePos").transform().GetChild(level).position();
    }
};

TEST_F(LevelRunTest, CutSceneCounterCyclesOverCareerMegaRampAndGtStuntRuns) {
    // The rows form one sequence and cannot be reordered, because the counter carries over from
    // run to run. Types 0, 3 and 4 move it on and wrap from 3 to 1, while types 1 and 2 leave it
    // alone: 1, 2, 2, 3, 1, 2, 2, 3.
    struct Run {
        int type, mode, level;
        int counter;
        bool skipOffered;
    } const runs[] = {
        {0, 0, 3, 1, false}, {3, 8, 3, 2, false}, {2, 4, 3, 2, false}, {4, 12, 3, 3, false},
        {0, 0, 3, 1, true},  {0, 0, 2, 2, false}, {1, 0, 0, 2, false}, {0, 1, 3, 3, true},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " level " << r.level);
        Play(r.type, r.mode, r.level);
        EXPECT_EQ(G::CutSceneCounter, r.counter);
        // The row's index comes from its address, which works only because r is a reference into
        // the array. From the fifth row on, after the counter has been round once, skipping is
        // allowed; the button is a separate matter and stays hidden at level 2 of type 0.
        EXPECT_EQ(G::Cutsceneskip, r.counter != 0 && (&r - runs) >= 4);
        EXPECT_EQ(Find("Canvas/SkipCutscene").activeSelf(), r.skipOffered);
        const char* const lists[] = {"Career", "", "", "Mega", "Gt"};
        if (r.type == 0 || r.type == 3 || r.type == 4) {
            // The scene name joins the type's prefix and the counter, so type 3 with counter 2
            // gives Cutscenes/Mega2. Types 1 and 2 have no scene to look for and are kept out by
            // the condition above.
            const std::string scene = std::string("Cutscenes/") + lists[r.type] + std::to_string(r.counter);
            EXPECT_TRUE(Active(scene)) << scene;
            // During the scene the vehicle hangs from the scene's mount; the hand-over later moves
            // it to VehicleParent.
            EXPECT_EQ(gm().vehicleObj->transform().parent(), &Find(scene + "/Mount").transform());
        }
    }
}

TEST_F(LevelRunTest, FirstCutSceneFadesAndHandsTheVehicleOver) {
    Play(0, 0, 5);
    ASSERT_EQ(G::CutSceneCounter, 1);
    EXPECT_FALSE(HandedOver());
    // The checks bracket each event: 6.3 s and 6.5 s lie either side of the fade at 6.4 s, and 0.9
    // s more reaches 7.4 s, just past the hand-over at 7.35 s.
    StepSeconds(6.3);
    EXPECT_FALSE(Active("Canvas/Fadeimagenew"));
    StepSeconds(0.2);
    EXPECT_TRUE(Active("Canvas/Fadeimagenew")) << "the fade at 6.4 s";
    EXPECT_FALSE(HandedOver());
    StepSeconds(0.9);
    ASSERT_TRUE(HandedOver()) << "handed over 0.95 s after the fade";
    EXPECT_FALSE(Active("Canvas/Fadeimagenew"));
    EXPECT_FALSE(Active("Cutscenes/Career1"));
    EXPECT_EQ(gm().vehicleObj->transform().parent(), &Find("VehicleParent").transform());
    EXPECT_EQ(StartEvents(), 1);
    EXPECT_TRUE(Find("Canvas/StartLights").GetComponent<gameplay::startinglight>()->enabled)
        << "the start lights begin";
    // Now at 8.1 s, past the aiming camera's start at 7.95 s. The next 7 s outlast it.
    StepSeconds(0.7);
    EXPECT_TRUE(Active("MainCamera/AimCamera")) << "the aiming camera 0.6 s later";
    EXPECT_FALSE(DrivingCameraOn());
    StepSeconds(7);
    EXPECT_FALSE(Active("MainCamera/AimCamera"));
    EXPECT_TRUE(DrivingCameraOn());
}

TEST_F(LevelRunTest, SecondCutSceneDropsTheVehicleOnItsParachute) {
    // Play moves the counter on before choosing the scene, so 1 here selects the second scene.
    G::CutSceneCounter = 1;
    Play(0, 0, 7);
    ASSERT_EQ(G::CutSceneCounter, 2);
    engine::GameObject& parachute = gm().vehicleObj->transform().GetChild(0).gameObject();
    // Measured from the start, the checks fall at 9.3, 9.4, 13.6 and 16.8 s. The parachute opens
    // at 9.35, the release follows at 13.5 and the hand-over at 13.5 + 2.2 + 0.95 = 16.65 s.
    StepSeconds(9.3);
    EXPECT_FALSE(parachute.activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(parachute.activeSelf()) << "opened at 9.35 s";
    StepSeconds(4.2);
    EXPECT_FLOAT_EQ(gm().vehicleBody()->drag, 8.5f) << "released 4.15 s later";
    EXPECT_GT(gm().vehicleObj->transform().position().y, LevelSpot(7).y + 5) << "above the level start";
    EXPECT_FALSE(HandedOver());
    StepSeconds(3.2);
    EXPECT_TRUE(HandedOver()) << "fade 2.2 s after the release, hand-over 0.95 s after that";
    // The hand-over has to undo the drag of the drop, or the player would drive with 8.5 still on
    // the body.
    EXPECT_FLOAT_EQ(gm().vehicleBody()->drag, 0.0f);
    EXPECT_FALSE(parachute.activeSelf());
}

TEST_F(LevelRunTest, ThirdCutSceneGoesStraightToTheFade) {
    G::CutSceneCounter = 2;
    Play(3, 9, 2, 1);
    ASSERT_EQ(G::CutSceneCounter, 3);
    // The fade is already up at 4.45 s, and 0.95 s more is the same gap between fade and hand-over
    // as in the other scenes.
    StepSeconds(4.45);
    EXPECT_TRUE(Active("Canvas/Fadeimagenew"));
    StepSeconds(0.95);
    EXPECT_TRUE(HandedOver());
    EXPECT_FALSE(gm().vehicleObj->transform().GetChild(0).gameObject().activeSelf()) << "no parachute step";
    const engine::Vec3 p = gm().vehicleObj->transform().position();
    EXPECT_LT(glm::distance(p, gameplay::kMegaRampStart), 0.5f);
}

TEST_F(LevelRunTest, SkipDuringTheParachuteDropStartsAtOnceAndIgnoresPendingSteps) {
    G::CutSceneCounter = 1;
    Play(0, 0, 9);
    // Ten seconds lie between the opening at 9.35 s and the release at 13.5 s, so the release, the
    // fade and the hand-over are all still pending when the skip comes.
    StepSeconds(10);
    ASSERT_TRUE(gm().vehicleObj->transform().GetChild(0).gameObject().activeSelf());
    gm().CutsceneSkip();
    EXPECT_TRUE(G::Cutsceneskipbtn);
    EXPECT_TRUE(HandedOver());
    // Compared before another frame runs, so the tight tolerance tests the placement itself and
    // not where the car settles.
    EXPECT_LT(glm::distance(gm().vehicleObj->transform().position(), LevelSpot(9)), 1e-3f);
    for (const char* s : {"Career1", "Career2", "Career3", "Mega2", "Gt3"})
        EXPECT_FALSE(Active(std::string("Cutscenes/") + s)) << s;
    // This reaches 20 s, beyond the 16.65 s at which the last pending step would fall due. A
    // second Start event, new drag or a fade would show that one of them still ran.
    StepSeconds(10);
    EXPECT_EQ(StartEvents(), 1) << "the pending release, fade and hand-over do nothing";
    EXPECT_FLOAT_EQ(gm().vehicleBody()->drag, 0.0f);
    EXPECT_FALSE(Active("Canvas/Fadeimagenew"));
    Play(0, 0, 9);
    EXPECT_FALSE(G::Cutsceneskipbtn) << "the next run's set-up clears the skip";
}

// The skip-ahead offer (after its advert) puts the vehicle at a fixed spot: a road of its own
// stands there, so the car stays up and driving on crosses a finish line.
TEST_F(LevelRunTest, SkipAheadPutsTheVehicleOnARoadThatEndsInAFinish) {
    Play(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));
    StepSeconds(8); // the aiming camera hands over to the driving camera
    gm().TurroeialSkipFntD();
    // Three seconds of free fall would carry the car far outside the 1.5 tolerance below, so the
    // height check needs this wait to mean anything.
    StepSeconds(3);
    engine::Transform& vehicle = gm().vehicleObj->transform();
    EXPECT_NEAR(vehicle.position().y, -185.55f, 1.5f) << "it stands on the road instead of falling";
    EXPECT_FALSE(gm().gameover);
    // Throttle is given once and has to last through all the frames of the wait that follows.
    gm().vsi->RaceInput(1);
    EXPECT_TRUE(StepUntil([&] { return gm().win; }, 30)) << "the road leads to a finish line";
}

TEST_F(LevelRunTest, StartLightsRunRedYellowGreenThenTheHud) {
    G::CutSceneCounter = 2; // the short cut scene
    Play(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));
    auto lit = [&](int i) { return Find("Canvas/StartLights/Light" + std::to_string(i)).activeSelf(); };
    // Read before the lights run, because the end of the sequence is checked as this distance plus
    // 1.
    const float distance = gameplay::FollowCamera(gm()).smoothFollowSettings.distance;
    // Counted from the hand-over, the checks come at 2.2, 4.35, 7.25 and 8.95 s, each inside the
    // phase of the light it expects. Asking for the previous light as well proves that the lights
    // replace each other.
    StepSeconds(2.2);
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(0));
    StepSeconds(2.15);
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(1));
    StepSeconds(2.9);
    EXPECT_TRUE(lit(3));
    EXPECT_FALSE(lit(2) || lit(4) || lit(5) || lit(6));
    EXPECT_FALSE(Active("Canvas/HUD"));
    StepSeconds(1.7);
    EXPECT_FALSE(lit(3));
    EXPECT_TRUE(Active("Canvas/HUD"));
    EXPECT_FALSE(Active("Canvas/StartLights/Image"));
    EXPECT_FLOAT_EQ(gameplay::FollowCamera(gm()).smoothFollowSettings.distance, distance + 1);
    EXPECT_FLOAT_EQ(gameplay::FollowCamera(gm()).smoothFollowSettings.viewHeightRatio, 0.4f);
    // Going green in a career level leaves the race flag down; only the race test below expects it
    // to rise.
    EXPECT_FALSE(G::m_RaceStart);
}

TEST_F(LevelRunTest, StartLightSkipOpensTheHudAndHoldsTheDrivingCamera) {
    G::CutSceneCounter = 2;
    Play(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));
    // The aiming camera appears 0.6 s after the hand-over, so after one second it is up and the
    // skip has something to end.
    StepSeconds(1);
    ASSERT_TRUE(Active("MainCamera/AimCamera"));
    Find("Canvas/StartLights").GetComponent<gameplay::startinglight>()->Skips();
    EXPECT_TRUE(G::Skipbnt);
    EXPECT_TRUE(Active("Canvas/HUD"));
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(Find("Canvas/StartLights/Light" + std::to_string(i)).activeSelf()) << i;
    // The camera change is checked a frame after the skip, whereas the HUD and the lights must
    // have changed by the time Skips returns.
    Step();
    EXPECT_FALSE(Active("MainCamera/AimCamera")) << "the skip ends the aiming camera";
    EXPECT_TRUE(DrivingCameraOn());
    StepSeconds(7.1);
    EXPECT_FALSE(G::Skipbnt) << "cleared 7 s later";
}

TEST_F(LevelRunTest, RaceStartsTheComputerCarsAtGoAndHasNoTimer) {
    Play(2, 4, 0);
    Step();
    EXPECT_FALSE(Active("Canvas/Controlspanle")) << "the race hides the overlay at once";
    EXPECT_TRUE(Active("Canvas/StartLights"));
    EXPECT_TRUE(Active("Canvas/WaitingPanel"));
    // The waiting panel is gone by 5.3 s but the cars are still held; the flag must be up by 9 s.
    StepSeconds(5.3);
    EXPECT_FALSE(Active("Canvas/WaitingPanel"));
    EXPECT_FALSE(G::m_RaceStart);
    StepSeconds(3.7);
    EXPECT_TRUE(G::m_RaceStart);
    EXPECT_TRUE(gm().playerDriving());
    EXPECT_FALSE(gm().timerobj->activeSelf())
        << "the timer hides itself with the HUD shown: races have no timer";
    StepSeconds(120);
    EXPECT_FALSE(gm().gameover) << "no timer ends a race";
}

TEST_F(LevelRunTest, TimerCountsDownPausesAndTimesOut) {
    Play(5, 16, 3); // parking starts driving at once
    ASSERT_TRUE(StepUntil([&] { return gm().playerDriving() && timer().started(); }, 2));
    // The manager holds the level's budget while the timer counts its own totalTime down from it;
    // endtime goes the other way and holds the seconds used.
    const float budget = gm().totalTime;
    StepSeconds(2);
    EXPECT_NEAR(timer().totalTime, budget - 2, 0.05);
    EXPECT_EQ(timer().endtime, 2);
    EXPECT_EQ(Find("Canvas/HUD/Top/TimerGroup/Timer/FinishTime").GetComponent<engine::ui::Text>()->text, "2 Sec");

    gm().Pause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Active("Canvas/PausePanel"));
    EXPECT_FALSE(Active("Canvas/HUD"));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    const float paused = timer().totalTime;
    // Frames keep running during the pause, but with a time scale of 0 they add nothing to the
    // clock.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(timer().totalTime, paused) << "game time stands still";
    gm().Resume();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Active("Canvas/PausePanel"));
    EXPECT_TRUE(Active("Canvas/HUD"));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);

    timer().totalTime = 119.7f; // 1:59.7 shows as the next minute
    Step();
    EXPECT_EQ(timer().timerText->text, "02:00");
    // The clock has 0.2 s left and 0.5 s are stepped, so it runs out within this call.
    timer().totalTime = 0.2f;
    StepSeconds(0.5);
    EXPECT_TRUE(gm().gameover);
    EXPECT_TRUE(timer().timeOut);
    // The label is hidden by a scale of 0, not by deactivation, so Active would not tell whether
    // it can be seen.
    EXPECT_EQ(Find("Canvas/HUD/Top/TimerGroup/TimeOver").transform().localScale(), engine::Vec3(0))
        << "parking shows no TIME OVER";
}

TEST_F(LevelRunTest, TimeOverLabelOutsideParking) {
    G::CutSceneCounter = 2;
    Play(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return timer().started(); }));
    EXPECT_EQ(Find("Canvas/HUD/Top/TimerGroup/TimeOver").transform().localScale(), engine::Vec3(0));
    timer().totalTime = 0.1f;
    StepSeconds(0.5);
    EXPECT_EQ(Find("Canvas/HUD/Top/TimerGroup/TimeOver").transform().localScale(), engine::Vec3(1));
    EXPECT_FALSE(Find("Canvas/HUD/Top/TimerGroup/Timer/TimeLabel").activeSelf());
}

TEST_F(LevelRunTest, ARaceHasNoTimerAndSoNoTimeOver) {
    Play(2, 4, 0);
    // Twenty seconds is well past the start of the race, so the timer is missing while the cars
    // drive and not just during the lights.
    StepSeconds(20);
    EXPECT_FALSE(Find("Canvas/HUD/Top/TimerGroup/Timer").activeSelf()) << "races have no timer";
    EXPECT_EQ(Find("Canvas/HUD/Top/TimerGroup/TimeOver").transform().localScale(), engine::Vec3(0));
}

TEST_F(LevelRunTest, ParkingRunEndsWhenTheLivesAreGone) {
    Play(5, 16, 2);
    Step(2);
    G::parkingchance = 0;
    // One frame is enough for the run to notice that no lives are left and to switch cameras; the
    // fail panel waits for its own delay.
    Step();
    EXPECT_TRUE(gm().gameover);
    EXPECT_FALSE(gm().win);
    EXPECT_TRUE(Active("Parkingcam"));
    EXPECT_FALSE(Active("MainCamera/DrivingCamera"));
    EXPECT_FALSE(Active("Canvas/HUD"));
    StepSeconds(3.9);
    EXPECT_FALSE(Active("Canvas/EndPanels/MissionFailPanel"));
    StepSeconds(3);
    EXPECT_TRUE(Active("Canvas/EndPanels/MissionFailPanel")) << "the loss 4 s later";
}

TEST_F(LevelRunTest, NumericCountdownAndSelfHidingButtons) {
    Play(0, 0, 0);
    engine::GameObject& panel = engine->Create("Panel");
    // Panel, label and buttons are put to sleep before their components are set up, so that each
    // component wakes with its fields filled in.
    panel.SetActive(false);
    engine::GameObject& label = engine->Create("Count");
    auto& text = *label.AddComponent<engine::ui::Text>();
    label.SetActive(false);
    auto& counter = *label.AddComponent<gameplay::CounterTime>();
    counter.countDown = &text;
    counter.gamePlayPannel = &panel;
    label.SetActive(true);
    Step();
    // Together with the frame before it, each wait ends just after a whole second, when the text
    // has changed. The panel opens only after GO has been shown, and within 0.25 s of that check.
    StepSeconds(1.0);
    EXPECT_EQ(text.text, "2");
    StepSeconds(1.0);
    EXPECT_EQ(text.text, "1");
    StepSeconds(1.0);
    EXPECT_EQ(text.text, "GO");
    EXPECT_FALSE(panel.activeSelf());
    StepSeconds(0.25);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(text.enabled);

    engine::GameObject& button = engine->Create("Skip");
    button.SetActive(false);
    button.AddComponent<gameplay::Skipbtn>()->time = 2;
    button.SetActive(true);
    StepSeconds(1.9);
    EXPECT_TRUE(button.activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(button.activeSelf());

    G::modeno = 6;
    engine::GameObject& gta = engine->Create("GtaSkip");
    gta.SetActive(false);
    gta.AddComponent<gameplay::Skipbtndisable>();
    gta.SetActive(true);
    // No frame is stepped in between: the button has to hide itself while it is being activated.
    EXPECT_FALSE(gta.activeSelf()) << "hidden in the character chain";
}

TEST_F(LevelRunTest, WinningBeforeTheTimeRunsOutIsNoLoss) {
    Play(5, 16, 4);
    ASSERT_TRUE(StepUntil([&] { return timer().started(); }, 2));
    gm().win = true;
    timer().totalTime = 0;
    // Calling Update by hand fixes the order. In a normal Step the controller might see the win
    // first, and the case where the timer raises gameover despite a win would go untested.
    timer().Update(); // the timer's frame comes before the controller notices the win
    EXPECT_TRUE(timer().timeOut);
    EXPECT_TRUE(gm().gameover);
    StepSeconds(3);
    EXPECT_FALSE(Active("Canvas/EndPanels/MissionFailPanel"));
    EXPECT_FALSE(gm().gameover) << "the win clears it";
}

TEST_F(LevelRunTest, PausePanelOpensTheControlsPageAndTheRunStaysPaused) {
    Play(5, 16, 3);
    Step();
    gm().Pause();
    auto click = [&](const std::string& path) {
        // A failed ASSERT inside a lambda leaves only the lambda, so the test itself runs on; the
        // checks after each click catch a page that did not change.
        ASSERT_EQ(engine::ui::EventSystem::Click(Find(path)), "") << "cannot press " << path;
        Step();
    };
    click("Canvas/PausePanel/ControlsButton");
    ASSERT_TRUE(Active("Canvas/ControlsPage"));
    EXPECT_EQ(Find("Canvas/ControlsPage/RowThrottle/Slot0/Label").GetComponent<engine::ui::Text>()->text, "UP");
    click("Canvas/ControlsPage/Back");
    EXPECT_FALSE(Active("Canvas/ControlsPage"));
    EXPECT_TRUE(Active("Canvas/PausePanel")) << "back to the pause panel, not into the run";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(LevelRunTest, PauseDuringAReviveOfferShowsTheOfferAndKeepsRunning) {
    Play(5, 16, 0);
    Step();
    // These two flags together make up the revive offer, and Pause must then take another branch
    // that leaves the time scale at 1.
    gm().gameover = true;
    gm().Savepoint = true;
    gm().Pause();
    EXPECT_TRUE(Active("Canvas/EndPanels/WatchVideoAdPanel"));
    EXPECT_FALSE(Active("Canvas/PausePanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelRunTest, FreeDriveClockCountsUpStandsStillAndOffersTheAdvertAtFortyFive) {
    Play(1, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return timer().started(); }, 1));
    StepSeconds(2);
    EXPECT_NEAR(timer().totalTime, 3, 0.05) << "from one second up";
    // Unlike Pause, this holds only the clock: game time goes on, yet the 2 s stepped below must
    // not be added.
    G::Stoptimer = true;
    const float held = timer().totalTime;
    StepSeconds(2);
    EXPECT_FLOAT_EQ(timer().totalTime, held);
    G::Stoptimer = false;

    // One short frame from 44.6 does not reach 45, yet the offer must begin, so the seconds are
    // not simply cut off. The loading panel follows after 5 s and closes 3 s later, which also
    // clears waitforad.
    timer().totalTime = 44.6f;
    Step();
    EXPECT_TRUE(timer().waitforad);
    StepSeconds(5.05);
    EXPECT_TRUE(Active("Canvas/TimerAdsLoading"));
    StepSeconds(3.05);
    EXPECT_FALSE(Active("Canvas/TimerAdsLoading"));
    EXPECT_FALSE(timer().waitforad);

    // Paused when the 5 s are up: no further offer in this run.
    timer().totalTime = 104.6f;
    Step();
    ASSERT_TRUE(timer().waitforad);
    G::Stoptimer = true;
    // Long enough for both the 5 s wait and the 3 s of the panel, so the panel has not merely been
    // delayed. The flag left standing is what holds back later offers.
    StepSeconds(8.5);
    EXPECT_FALSE(Active("Canvas/TimerAdsLoading"));
    EXPECT_TRUE(timer().waitforad);
}

TEST_F(LevelRunTest, RadioPlaysTheNextTrackAndWrapsAfterTheSeventh) {
    Play(2, 4, 0);
    gameplay::GameManager& run = gm();
    // Returns the track's index only when that track is the sole sound. Otherwise the result is -1
    // minus a count in which each background sound weighs 10: silence gives -1, two tracks give
    // -3, and one track over one background sound gives -12.
    auto playing = [&] {
        int which = -1, count = 0;
        for (std::size_t i = 0; i < run.RadioSound.size(); ++i)
            if (run.RadioSound[i]->isPlaying()) which = static_cast<int>(i), ++count;
        for (auto& bg : run.BgSound)
            count += bg->isPlaying() ? 10 : 0;
        return count == 1 ? which : -1 - count;
    };
    EXPECT_EQ(playing(), run.tempmusic) << "set-up starts the random first track";
    // soundcount names the track the next press will play; the press then moves it on, and 6 goes
    // back to 0.
    run.soundcount = 5;
    run.Radiobtn();
    EXPECT_EQ(playing(), 5);
    EXPECT_EQ(run.soundcount, 6);
    run.Radiobtn();
    EXPECT_EQ(playing(), 6);
    EXPECT_EQ(run.soundcount, 0);
    run.Radiobtn();
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(run.soundcount, 1);
    // A background sound is started first, so the expected -1 also proves that the press silences
    // it; left playing, it would give -11.
    run.BgSound[0]->Play();
    run.soundcount = 9;
    run.Radiobtn();
    EXPECT_EQ(playing(), -1) << "any other value stops everything and plays nothing";
}

} // namespace
} // namespace gameplay_test
