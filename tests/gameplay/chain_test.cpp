// The mega-ramp character chain on its real map: each character walks from its spawn spot to the
// boarding point beside its parked vehicle by the player's controls, the vehicle takes over, and
// the run goes from character to character until it ends in a win (an ending point was reached)
// or a loss.
#include "leave_world.h"

#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "gameplay/Characterinfo.h"
#include "physics/CharacterMotor.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/DriverControls.h"
#include "track/PlayerVehicle.h"
#include "track/VehicleStandardInput.h"

#include <glm/glm.hpp>

#include <limits>

namespace leave_test {
namespace {

using G = state::GlobalConstant;
using engine::Vec3;

float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); }

class CharacterChain : public LeaveTest {
protected:
    void SetUp() override {
        state::Set(state::keys::RateUS, 1); // the rating prompt would cover the result panel
        Start(6, 17, 0);
        endings = engine->FindGameObjectsWithTag("EP");
        ASSERT_EQ(endings.size(), 6u);
        water = engine->FindWithTag("Revalue");
        ASSERT_NE(water, nullptr);
        boarding = engine->FindGameObjectsWithTag("SP");
        ASSERT_EQ(boarding.size(), 6u);
    }
    physics::Rigidbody& Body() { return *gm().vehicleObj->GetComponent<physics::Rigidbody>(); }
    engine::GameObject& Walker() { return Find("/CharacterController"); }
    track::DriverControls& Controls() { return engine->GetService<track::DriverControls>(); }

    // The boarding point beside the vehicle waiting for the character.
    engine::GameObject& BoardingPoint() {
        const Vec3 vehicle = gm().vehicleObj->transform().position();
        engine::GameObject* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (engine::GameObject* point : boarding)
            if (const float d = Flat(point->transform().position(), vehicle); d < best) {
                best = d;
                nearest = point;
            }
        return *nearest;
    }

    // One frame of the stick held straight at `goal`, relative to the character camera.
    void StepTowards(const Vec3& goal) {
        const Vec3 at = Walker().transform().position();
        const float yaw = engine::YawOf(Find("/CharacterCamer").transform().forward());
        const Vec3 to = glm::normalize(Vec3(goal.x - at.x, 0, goal.z - at.z));
        const engine::Quat view = engine::EulerToQuat({0, yaw, 0});
        const float ahead = glm::dot(to, view * engine::kForward);
        Controls().Set(track::DriverControls::Control::Steer, glm::dot(to, view * engine::kRight));
        Controls().Set(track::DriverControls::Control::Throttle, std::max(0.0f, ahead));
        Controls().Set(track::DriverControls::Control::Brake, std::max(0.0f, -ahead));
        Step();
    }

    // The chain's overview ends at its skip button, then the character is walked to its vehicle
    // with the stick a player would hold: relative to the character camera, straight at the
    // boarding point. Returns the seconds it took to reach it; the hand-over follows 1 s later.
    double Walk() {
        if (!Active("/CharacterController")) {
            StepSeconds(4.5);
            Click("/Canvas/CharacterSkip");
            Step();
        }
        EXPECT_TRUE(Active("/CharacterController"));
        const Vec3 goal = BoardingPoint().transform().position();
        double seconds = 0;
        for (; seconds < 15 && !Active("/Canvas/FadeinImag"); seconds += frameTime)
            StepTowards(goal);
        Controls().ReleaseAll();
        StepSeconds(1.2);
        return seconds;
    }
    // The vehicle of drive `k` reaches its ending point ('e') or falls into the water ('f').
    void Drive(char how, std::size_t k) {
        const Vec3 at = how == 'e' ? endings.at(k)->transform().position()
                                   : water->transform().position() + Vec3(0, 2, 0);
        track::TeleportPlayerVehicle(*engine, at, {0, 0, 0});
        StepSeconds(1.5);
    }

    std::vector<engine::GameObject*> endings, boarding;
    engine::GameObject* water = nullptr;
};

// Every character of the chain in turn: it starts on its own spawn spot in its own look, walks
// (up the kerb) to the boarding point beside its parked vehicle, and the vehicle takes over.
TEST_F(CharacterChain, EachCharacterWalksFromItsSpawnToItsVehicleAndHandsOver) {
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("character " + std::to_string(k));
        if (k == 0) {
            StepSeconds(4.5);
            Click("/Canvas/CharacterSkip");
            Step();
        }
        ASSERT_TRUE(Active("/CharacterController"));
        const engine::Transform& spawn = Find("/Spots/CharacterSpawns/" + std::to_string(k)).transform();
        EXPECT_LT(glm::distance(Walker().transform().position(), spawn.position()), 0.3f);
        for (std::size_t look = 0; look < 6; ++look)
            EXPECT_EQ(Active("/CharacterController/Look" + std::to_string(look)), look == k);
        EXPECT_EQ(Walker().GetComponent<engine::Animator>()->avatar, "Hero" + std::to_string(k));
        EXPECT_TRUE(Body().isKinematic) << "the vehicle waits for its character";
        EXPECT_TRUE(Active("/Canvas/Joystick"));
        EXPECT_TRUE(G::TPC);
        engine::GameObject& point = BoardingPoint();
        if (k == 0) { // keys walk it and the on-screen knob shows them
            Controls().Set(track::DriverControls::Control::Throttle, 1);
            StepSeconds(0.1);
            EXPECT_GT(Find("/Canvas/Joystick/Pad/Knob").transform().localPosition().y, 100);
            Controls().ReleaseAll();
            StepSeconds(0.1);
            EXPECT_EQ(Find("/Canvas/Joystick/Pad/Knob").transform().localPosition(), Vec3(0, 0, 0));
            // On foot the game pauses from the same corner as when driving, and comes back on foot.
            Click("/Canvas/Joystick/PauseButton");
            EXPECT_TRUE(Active("/Canvas/PausePanel"));
            EXPECT_FALSE(Active("/Canvas/Joystick"));
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
            gm().Resume();
            EXPECT_TRUE(Active("/Canvas/Joystick"));
            EXPECT_FALSE(Active("/Canvas/HUD"));
        }

        const double seconds = Walk();
        EXPECT_LT(seconds, 4.0) << "about 7 m on foot";
        EXPECT_GT(Walker().transform().position().y, spawn.position().y + 0.2f) << "it stood on the kerb";
        EXPECT_FALSE(Active("/CharacterController"));
        EXPECT_FALSE(Active("/CharacterCamer"));
        EXPECT_FALSE(Active("/Canvas/Joystick"));
        EXPECT_FALSE(G::TPC);
        EXPECT_FALSE(Body().isKinematic) << "the vehicle is physical again";
        EXPECT_TRUE(Active("/Canvas/HUD"));
        EXPECT_FALSE(Active("/Canvas/FadeinImag"));
        EXPECT_EQ(point.tag(), "Untagged") << "each boarding point works once";
        EXPECT_TRUE(
            gameplay::Characterinfo::instance->EndPoints.at(static_cast<std::size_t>(G::Endingpointcount))
                ->activeSelf());

        if (k + 1 < 6) {
            Drive('e', k);
            StepSeconds(3); // the interstitial between characters
        }
    }
}

TEST_F(CharacterChain, EachPointHandsTheRunToTheNextCharacterAndItsVehicle) {
    Walk();
    const engine::Ref<engine::GameObject> first = gm().vehicleObj;
    Drive('e', 0);

    EXPECT_EQ(G::SuperheroCharters, 1);
    EXPECT_EQ(G::Endingpointcount, 1);
    EXPECT_TRUE(gm().LastPoint);
    EXPECT_EQ(gm().newmodepos, 2);
    EXPECT_EQ(gm().currentVehicle, gm().vehicleindex.at(0));
    engine::GameObject& next = gm().vehicleObj.get();
    EXPECT_NE(&next, first.getOrNull());
    EXPECT_LT(glm::distance(next.transform().position(), gm().vehiclePosGta->GetChild(2).position()), 0.5f);
    EXPECT_TRUE(Body().isKinematic);
    EXPECT_EQ(gm().vsi->target.getOrNull(), next.GetComponent<physics::VehicleController>());
    EXPECT_TRUE(Active("/CharacterController"));
    EXPECT_TRUE(Active("/CharacterCamer"));
    EXPECT_FALSE(Active("/Canvas/HUD"));
    EXPECT_TRUE(Active("/Canvas/AdsLoadingPanel"));
    gameplay::Characterinfo& markers = gameplay::Characterinfo::instance.get();
    EXPECT_FALSE(markers.Carno.at(1)->activeSelf()) << "the parked stand-in gives way to the vehicle";
    EXPECT_TRUE(markers.Points.at(1)->activeSelf());
    EXPECT_TRUE(markers.EndCarnos.at(0)->activeSelf()) << "the finished vehicle stands on its ending point";

    StepSeconds(3);
    EXPECT_FALSE(Active("/Canvas/AdsLoadingPanel"));
    EXPECT_FALSE(G::workingcheck);
    EXPECT_FALSE(first) << "the previous vehicle was removed";

    Walk();
    EXPECT_FALSE(Body().isKinematic);
    EXPECT_TRUE(Active("/Canvas/HUD"));
    Drive('f', 1);
    EXPECT_EQ(G::SuperheroCharters, 2);
    EXPECT_EQ(G::Endingpointcount, 1);
    EXPECT_FALSE(gm().LastPoint);
    EXPECT_EQ(gm().newmodepos, 3);
    EXPECT_EQ(gm().currentVehicle, gm().vehicleindex.at(1));
}

TEST_F(CharacterChain, TheChainEndsInAWinOnlyWhenAnEndingPointWasReached) {
    struct Case {
        const char* drives; // per character: 'e' reaches its ending point, 'f' falls
        bool won;
        int characters, endingPoints;
    };
    const Case cases[] = {
        {"eeeeee", true, 6, 6}, {"ffffff", false, 5, 0}, {"efffff", true, 5, 1}, {"fffffe", true, 6, 2}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drives);
        if (!first) SetUp();
        first = false;
        const std::string drives = c.drives;
        for (std::size_t k = 0; k < drives.size(); ++k) {
            Walk();
            ASSERT_FALSE(Body().isKinematic) << "character " << k << " boarded";
            Drive(drives[k], k);
            if (k + 1 < drives.size()) StepSeconds(3); // the interstitial between characters
        }
        EXPECT_EQ(G::SuperheroCharters, c.characters);
        EXPECT_EQ(G::Endingpointcount, c.endingPoints);
        EXPECT_FALSE(gm().isGameOver) << "the result waits 5 s";
        StepSeconds(8);
        EXPECT_TRUE(gm().isGameOver);
        EXPECT_EQ(gm().win, c.won);
        EXPECT_EQ(Active("/Canvas/EndPanels/RewardedPanel"), c.won);
        EXPECT_EQ(Active("/Canvas/EndPanels/MissionFailPanel"), !c.won);
        EXPECT_TRUE(gameplay::Characterinfo::instance->Movingcam->activeSelf());
    }
}

// A character that walks off the map falls and starts again from its spawn spot.
TEST_F(CharacterChain, ACharacterThatFallsOffTheMapStartsAgain) {
    StepSeconds(4.5);
    Click("/Canvas/CharacterSkip");
    Step();
    const engine::Transform& spot = Find("/Spots/CharacterSpawns/0").transform();
    const Vec3 spawn = spot.position();
    const Vec3 offTheEdge = spawn - spot.right() * 20.0f; // the road's left edge is 2.5 m away
    for (int i = 0; i < 120; ++i)
        StepTowards(offTheEdge);
    EXPECT_LT(Walker().transform().position().y, spawn.y - 1) << "over the edge and falling";
    Controls().ReleaseAll();
    StepSeconds(4);
    EXPECT_LT(glm::distance(Walker().transform().position(), spawn), 0.5f);
    EXPECT_TRUE(Walker().GetComponent<physics::CharacterMotor>()->isGrounded());
    EXPECT_TRUE(G::TPC) << "still on foot";
}

} // namespace
} // namespace leave_test
