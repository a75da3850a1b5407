// Computer cars on their paths: real vehicles that drive a lap in a bounded time, slow for bends,
// wait for the start, lift off when the player's car knocks them and, far from the player's car,
// are carried along their paths.
#include "testkit/EngineFixture.h"

#include "engine/core/Guarded.h"
#include "engine/core/Random.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "platform/motion/PathFollower.h"
#include "state/GlobalConstant.h"
#include "track/AICar.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

// A closed course on flat ground: two straights joined by half circles, as waypoints from a
// point 5 m behind the car's spot round and back to it.
std::string OvalPath(float straight, float radius) {
    std::string points;
    auto add = [&](float x, float z) {
        if (!points.empty()) points += ",";
        points += R"({"name": "W", "transform": {"position": [)" + std::to_string(x) + ", 0.5, " +
                  std::to_string(z) + "]}}";
    };
    add(0, -5);
    for (float z = 20; z < straight; z += 25)
        add(0, z);
    for (int a = 0; a <= 18; ++a) { // right-hand half circle over the far end
        const float t = glm::radians(180.0f - 10.0f * static_cast<float>(a));
        add(radius + radius * std::cos(t), straight + radius * std::sin(t));
    }
    for (float z = straight - 25; z > 0; z -= 25)
        add(2 * radius, z);
    for (int a = 0; a <= 18; ++a) {
        const float t = glm::radians(-10.0f * static_cast<float>(a));
        add(radius + radius * std::cos(t), radius * std::sin(t));
    }
    add(0, -5);
    return R"({"name": "Path", "children": [)" + points + "]}";
}

std::string AiCar(const std::string& name, const Vec3& at, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "tag": "AI", "transform": {"position": [)" + std::to_string(at.x) +
           ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + R"(]},
   "components": [
     {"type": "Rigidbody", "mass": 1300, "angularDrag": 1, "centerOfMass": [0, 0.25, 0]},
     {"type": "BoxCollider", "size": [1.9, 0.9, 4.4], "center": [0, 0.6, 0]},
     {"type": "VehicleController", "maxSpeedForward": 36, "maxDriveForce": 7800, "maxBrakeForce": 11700,
      "maxSteerAngle": 34, "driveType": 0, "wheelRadius": 0.38, "frictionSlip": 2.0,
      "wheels": [{"position": [-0.8, 0.45, 1.4], "front": true}, {"position": [0.8, 0.45, 1.4], "front": true},
                 {"position": [-0.8, 0.45, -1.4]}, {"position": [0.8, 0.45, -1.4]}]},
     {"type": "PathFollower", "enabled": false, "mode": 1, "path": "Path"},
     {"type": "AICar", "splineMove": ")" +
           name + R"("},
     {"type": "UserInfo", "userType": 1})" +
           extra + "]}";
}

class RaceAiTest : public testkit::EngineTest {
protected:
    RaceAiTest() { state::GlobalConstant::ResetToInitial(); }
    ~RaceAiTest() override { state::GlobalConstant::ResetToInitial(); }

    void LoadCourse(const std::string& cars) {
        LoadSceneText(R"({"objects": [
  {"name": "Ground", "transform": {"position": [30, -0.5, 100]}, "components": [{"type": "BoxCollider", "size": [400, 1, 500]}]},
  )" + OvalPath(150, 30) +
                      ",\n" + cars + "]}");
    }
    platform::PathFollower& follower(const char* car) {
        return *Find(car).GetComponent<platform::PathFollower>();
    }
};

TEST_F(RaceAiTest, ComputerCarDrivesALapOnItsWheelsInBoundedTime) {
    LoadCourse(AiCar("Car", {0, 1, 0}));
    platform::PathFollower& mover = follower("Car");
    auto& car = *Find("Car").GetComponent<physics::VehicleController>();
    StepSeconds(3);
    EXPECT_LT(glm::distance(Find("Car").transform().position(), Vec3(0, 1, 0)), 1.0f)
        << "waits for the start";

    state::GlobalConstant::m_RaceStart = true;
    const float lap = mover.waypoints().length();
    float fastest = 0, slowestInBend = 100, worstOffPath = 0;
    double seconds = 0;
    while (!mover.finished() && seconds < 60) {
        StepSeconds(0.1);
        seconds += 0.1;
        fastest = std::max(fastest, car.m_speed);
        worstOffPath = std::max(worstOffPath, mover.offPath());
        const Vec3 p = Find("Car").transform().position();
        if (p.z > 165 && seconds > 3) slowestInBend = std::min(slowestInBend, car.m_speed);
        ASSERT_GT((Find("Car").transform().rotation() * engine::kUp).y, 0.8f)
            << "stays on its wheels at " << seconds;
    }
    ASSERT_TRUE(mover.finished()) << "lap of " << lap << " m not done in 60 s; got to " << mover.progress();
    // About 390 m, with bends of 30 m radius taken at about 14 m/s: half a minute at most.
    EXPECT_LT(seconds, 35.0);
    EXPECT_GT(fastest, 20.0f) << "it races on the straights";
    EXPECT_LT(slowestInBend, 17.0f) << "and slows for the bend";
    EXPECT_LT(worstOffPath, 6.0f) << "without leaving its line by more than a lane";
    StepSeconds(4);
    EXPECT_LT(std::abs(car.m_speed), 1.0f) << "stops at the end of its path";
}

TEST_F(RaceAiTest, BoostPickupIsFiveFasterForFiveSecondsAndStaysForThePlayer) {
    LoadCourse(AiCar("Car", {0, 1, 0}) + R"(,
  {"name": "Boost", "tag": "Nitor", "transform": {"position": [0, 1, 60]},
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 2, 1]}]},
  {"name": "Flame", "active": false})");
    auto& ai = *Find("Car").GetComponent<track::AICar>();
    ai.boostParticle = {&Find("Flame")};
    platform::PathFollower& mover = follower("Car");
    state::GlobalConstant::m_RaceStart = true;
    Step();
    const float base = mover.speed;
    ASSERT_TRUE(base == 23 || base == 24 || base == 26 || base == 28) << "a pace drawn from the car's list";
    double t = 0;
    while (Find("Car").transform().position().z < 61 && t < 10) {
        StepSeconds(0.05);
        t += 0.05;
    }
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(mover.speed, base + 5);
    EXPECT_TRUE(Find("Flame").activeSelf());
    EXPECT_EQ(Find("Boost").tag(), "Nitor") << "the pickup stays for the player";
    StepSeconds(4.0);
    EXPECT_FLOAT_EQ(mover.speed, base + 5);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(mover.speed, base) << "back to its pace after 5 s";
    EXPECT_FALSE(Find("Flame").activeSelf());
}

// Far from the player's car a computer car leaves full physics: its body goes kinematic, its
// wheels stop, and it is carried along its path at its pace; back near the player it drives on
// from where it got to, at that pace, on its wheels.
TEST_F(RaceAiTest, CarFarFromThePlayerIsCarriedAlongItsPathAndDrivesAgainNearIt) {
    LoadCourse(AiCar("Car", {0, 1, 0}) + R"(,
  {"name": "Player", "transform": {"position": [0, 1, -10]}, "components": [{"type": "UserInfo", "userType": 0}]},
  {"name": "Race", "components": [{"type": "PlayersRankManager", "AllPlayer": ["Player", "Car"]},
     {"type": "MP_Manager", "playersRankManager": "Race", "genManager": [{}]}]})");
    auto& ai = *Find("Car").GetComponent<track::AICar>();
    ai.simulationRange = 40;
    auto& car = *Find("Car").GetComponent<physics::VehicleController>();
    auto& body = *Find("Car").GetComponent<physics::Rigidbody>();
    platform::PathFollower& mover = follower("Car");
    state::GlobalConstant::m_RaceStart = true;

    double t = 0;
    while (!body.isKinematic && t < 10) {
        StepSeconds(0.05);
        t += 0.05;
        if (!body.isKinematic) {
            ASSERT_LT(glm::distance(Find("Car").transform().position(), Vec3(0, 1, -10)), 42.0f)
                << "driven while within range";
        }
    }
    ASSERT_TRUE(body.isKinematic) << "carried once out of range";
    EXPECT_FALSE(car.simulated());
    const float height = Find("Car").transform().position().y;
    const float from = mover.progress();
    StepSeconds(2);
    const float pace = mover.guideSpeed();
    EXPECT_NEAR(mover.progress() - from, 2 * pace, 0.15f * 2 * pace) << "at the pace of the path";
    EXPECT_LT(mover.offPath(), 1.5f) << "on its line";
    EXPECT_NEAR(Find("Car").transform().position().y, height, 0.2f) << "at the height it drove at";

    // Carried into the far bend and out of it, still at the bend's pace and upright.
    while (Find("Car").transform().position().x < 55 && t < 30) {
        StepSeconds(0.1);
        t += 0.1;
        ASSERT_GT((Find("Car").transform().rotation() * engine::kUp).y, 0.95f);
    }
    ASSERT_GE(Find("Car").transform().position().x, 55.0f) << "round the far bend";

    // The player's car comes near: the car drives again.
    Find("Player").transform().SetPosition(Find("Car").transform().position() + Vec3(-8, 0, 0));
    StepSeconds(0.05); // a fixed step or two
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(car.simulated());
    EXPECT_GT(glm::length(body.velocity()), 0.8f * mover.guideSpeed()) << "at the pace it was carried at";
    Find("Player").transform().SetPosition(Vec3(0, 1, -10)); // out of its way again, but near
    ai.simulationRange = 1000;
    const float rejoinedAt = mover.progress();
    StepSeconds(3);
    EXPECT_GT(mover.progress() - rejoinedAt, 40.0f) << "and drives on";
    EXPECT_LT(mover.offPath(), 4.0f);
    EXPECT_GT((Find("Car").transform().rotation() * engine::kUp).y, 0.9f) << "on its wheels";
    EXPECT_EQ(car.GroundedWheelCount(), 4);
}

// A car in the middle of passing another drives passOffset to the side of its line; two cars on
// one line can keep it there all race, and out of range it is carried all the same.
TEST_F(RaceAiTest, CarInTheMiddleOfAPassIsCarriedOutOfRange) {
    LoadCourse(AiCar("Lead", {0, 1, 0}) + ",\n" + AiCar("Follow", {0, 1, -12}) + R"(,
  {"name": "Player", "transform": {"position": [-60, 1, 75]}, "components": [{"type": "UserInfo", "userType": 0}]},
  {"name": "Race", "components": [{"type": "PlayersRankManager", "AllPlayer": ["Player", "Lead", "Follow"]},
     {"type": "MP_Manager", "playersRankManager": "Race", "genManager": [{}]}]})");
    for (const char* name : {"Lead", "Follow"})
        Find(name).GetComponent<track::AICar>()->simulationRange = 0; // driven everywhere at first
    state::GlobalConstant::m_RaceStart = true;
    Step();
    follower("Lead").SetSpeed(14);
    follower("Follow").SetSpeed(30);
    double t = 0;
    while (follower("Follow").offPath() < 3.5f && t < 20) {
        StepSeconds(0.05);
        t += 0.05;
    }
    ASSERT_GE(follower("Follow").offPath(), 3.5f) << "passing the slower car";
    const auto& follow = *Find("Follow").GetComponent<physics::Rigidbody>();
    ASSERT_FALSE(follow.isKinematic);
    ASSERT_GT(glm::distance(Find("Follow").transform().position(), Vec3(-60, 1, 75)), 40.0f);
    Find("Follow").GetComponent<track::AICar>()->simulationRange = 30;
    StepSeconds(0.05);
    EXPECT_TRUE(follow.isKinematic) << "carried although " << follower("Follow").offPath() << " m off its line";
}


// stands further on, so something lying across its path does not hold it for the rest of the race.
TEST_F(RaceAiTest, CarBlockedOnItsPathIsPutBackFurtherOn) {
    LoadCourse(AiCar("Car", {0, 1, 0}) + R"(,
  {"name": "Wall", "transform": {"position": [0, 1.5, 60]}, "components": [{"type": "BoxCollider", "size": [30, 3, 1]}]})");
    platform::PathFollower& mover = follower("Car");
    state::GlobalConstant::m_RaceStart = true;
    double t = 0;
    while (Find("Car").transform().position().z < 65 && t < 40) {
        StepSeconds(0.1);
        t += 0.1;
    }
    ASSERT_GE(Find("Car").transform().position().z, 65.0f) << "still behind the wall at " << mover.progress();
    StepSeconds(3);
    EXPECT_GT(Find("Car").transform().position().z, 80.0f) << "and drives on";
}

TEST_F(RaceAiTest, BumpWithoutALevelRunIsReportedAndDropped) {
    std::vector<std::string> reported;
    engine::SetGuardedErrorHook([&](const std::string& message) { reported.push_back(message); });
    LoadCourse(AiCar("Car", {0, 1, 0}) + R"(,
  {"name": "Wreck", "tag": "Player", "transform": {"position": [0, 1, 50]},
   "components": [{"type": "Rigidbody", "mass": 800}, {"type": "BoxCollider", "size": [3, 2, 3]}]})");
    platform::PathFollower& mover = follower("Car");
    state::GlobalConstant::m_RaceStart = true;
    StepSeconds(6);
    engine::SetGuardedErrorHook(nullptr);
    ASSERT_FALSE(reported.empty()) << "the car hit the player's stand-in";
    EXPECT_NE(reported.front().find(" error due to GameManager.instance not found "), std::string::npos);
    EXPECT_FALSE(mover.paused()) << "no level run: the bump is dropped";
    EXPECT_GT(mover.progress(), 60.0f) << "and the car drives on";
}

} // namespace
