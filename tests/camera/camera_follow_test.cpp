#include "camera/CameraFollow.h"
#include "camera/LevelRunHost.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/ui/Input.h"
#include "state/GlobalConstant.h"
#include "testkit/EngineFixture.h"

#include <cmath>

namespace {

using engine::Vec3;

// Moves its object at a set velocity in fixed steps, as a driven vehicle moves; a turn rate
// swings the velocity and the nose together (a car driving a circle).
class TestMover final : public engine::Behaviour {
public:
    Vec3 velocity{0, 0, 0};
    float turnRate = 0; // degrees per second
    void FixedUpdate() override {
        const float dt = engine::Time::deltaTime();
        const engine::Quat turn = engine::AngleAxis(turnRate * dt, engine::kUp);
        velocity = turn * velocity;
        transform().SetRotation(turn * transform().rotation());
        transform().Translate(velocity * dt, engine::Transform::Space::World);
    }
    static inline const engine::TypeInfo<TestMover> type{
        "CameraTestMover",
        engine::Fields{{"velocity", &TestMover::velocity}, {"turnRate", &TestMover::turnRate}}};
};

class TestRun final : public camera::LevelRunHost {
public:
    bool won = false, lost = false;
    int vehicle = 0;
    bool levelWon() const override { return won; }
    bool levelLost() const override { return lost; }
    int vehicleIndex() const override { return vehicle; }
};

// A car whose second child is the camera pivot, and the rig that follows it.
constexpr const char* kScene = R"({"objects": [
  {"name": "Car", "transform": {"rotation": [0, 90, 0]},
   "components": [{"type": "CameraTestMover", "velocity": [20, 0, 0]}],
   "children": [{"name": "Parachute"}, {"name": "Pivot", "transform": {"position": [0, 1, 0]}}]},
  {"name": "Rig", "transform": {"position": [0, 5, -20]},
   "components": [{"type": "CameraFollow", "target": "Car/Pivot",
                   "smoothFollowSettings": {"distance": 6, "height": 3, "heightDamping": 2,
                                            "rotationDamping": 3, "velocityDamping": 5}}],
   "children": [{"name": "DrivingCamera", "components": [{"type": "Camera", "fieldOfView": 80}]}]}
]})";

class CameraFollowTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        state::GlobalConstant::ResetToInitial();
        LoadSceneText(kScene);
        rig = Find("/Rig").GetComponent<camera::CameraFollow>();
        car = &Find("/Car").transform();
        pivot = &Find("/Car/Pivot").transform();
        mover = Find("/Car").GetComponent<TestMover>();
    }
    Vec3 cam() const { return rig->transform().position(); }
    // Where the camera settles behind a target travelling along `yawDegrees`.
    Vec3 Behind(float yawDegrees) const {
        const auto& s = rig->smoothFollowSettings;
        Vec3 p =
            pivot->position() - (engine::AngleAxis(yawDegrees, engine::kUp) * engine::kForward) * s.distance;
        p.y = pivot->position().y + s.height;
        return p;
    }

    camera::CameraFollow* rig = nullptr;
    engine::Transform* car = nullptr;
    engine::Transform* pivot = nullptr;
    TestMover* mover = nullptr;
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraFollowTest, SettlesBehindTheTravelDirectionAndLooksAtTheRaisedTarget) {
    StepSeconds(6);
    ExpectNear(cam(), Behind(90), 0.05f);
    EXPECT_NEAR(rig->smoothTargetAngle(), 90, 0.1);
    const Vec3 lookAt = pivot->position() + Vec3(0, 3 * 0.5f, 0);
    const Vec3 toLook = glm::normalize(lookAt - cam());
    EXPECT_GT(glm::dot(rig->transform().forward(), toLook), 0.9999f);
}

// The car moves in 50 Hz fixed steps whatever the frame rate; the camera must take the same path.
TEST_F(CameraFollowTest, TakesTheSamePathAtThirtyAndOneHundredFortyFourFramesPerSecond) {
    auto run = [this](double fps) {
        SetUp();
        frameTime = 1.0 / fps;
        mover->turnRate = 40;
        std::vector<Vec3> offsets; // camera relative to the car at 0.5, 1 and 2 s
        for (double span : {0.5, 0.5, 1.0}) {
            StepSeconds(span);
            offsets.push_back(cam() - pivot->position());
        }
        return offsets;
    };
    const auto slow = run(30), fast = run(144);
    for (std::size_t i = 0; i < slow.size(); ++i)
        ExpectNear(slow[i], fast[i], 0.03f);
}

TEST_F(CameraFollowTest, KeepsTheLastTravelYawWhenTheCarStopsOrCreeps) {
    StepSeconds(4);
    mover->velocity = {0, 0, 0.5f}; // creeping sideways below 1 unit/s
    StepSeconds(3);
    EXPECT_NEAR(rig->smoothTargetAngle(), 90, 0.1);
    ExpectNear(cam(), Behind(90), 0.05f);
}

TEST_F(CameraFollowTest, ReversingTurnsTheCameraToFaceTheFrontOnceSmoothingCatchesUp) {
    mover->velocity = {-10, 0, 0}; // nose along +x, travelling along -x
    StepSeconds(6);
    ExpectNear(cam(), Behind(270), 0.05f);
    EXPECT_GT(cam().x, pivot->position().x); // ahead of the nose
}

TEST_F(CameraFollowTest, WithoutFollowVelocityItTurnsToTheTargetsOwnYaw) {
    rig->smoothFollowSettings.followVelocity = false;
    mover->velocity = {0, 0, 15}; // sliding along +z with the nose along +x
    StepSeconds(6);
    ExpectNear(cam(), Behind(90), 0.05f);
}

TEST_F(CameraFollowTest, ClearedTargetFreezesTheCameraAndANewOneResumesSmoothly) {
    StepSeconds(2);
    rig->target = nullptr;
    const Vec3 frozen = cam();
    StepSeconds(1);
    ExpectNear(cam(), frozen, 0);

    rig->target = pivot;
    rig->ResetSmoothFollow();
    Step();
    // The car went on for a second: the camera closes in over time instead of jumping there.
    EXPECT_LT(std::abs(cam().y - frozen.y), 0.2f);
    StepSeconds(5);
    ExpectNear(cam(), Behind(90), 0.05f);
}

TEST_F(CameraFollowTest, PausedGameTimeLeavesTheCameraStillAndFinite) {
    StepSeconds(2);
    const Vec3 before = cam();
    engine::Time::SetTimeScale(0);
    StepSeconds(1);
    ExpectNear(cam(), before, 1e-4f);
    engine::Time::SetTimeScale(1);
    StepSeconds(5);
    EXPECT_TRUE(std::isfinite(rig->smoothTargetAngle()));
    ExpectNear(cam(), Behind(90), 0.05f);
}

TEST_F(CameraFollowTest, CameraButtonCyclesFollowAndOrbitAndHoldsStillOutsideFollow) {
    struct Case {
        camera::CameraFollow::Mode from, to;
    };
    for (Case c : {Case{camera::CameraFollow::Mode::SmoothFollow, camera::CameraFollow::Mode::MouseOrbit},
                   Case{camera::CameraFollow::Mode::MouseOrbit, camera::CameraFollow::Mode::SmoothFollow},
                   Case{camera::CameraFollow::Mode::Fixed, camera::CameraFollow::Mode::SmoothFollow}}) {
        rig->mode = c.from;
        rig->CameraButtonClicked();
        EXPECT_EQ(rig->mode, c.to);
    }
    for (camera::CameraFollow::Mode after :
         {camera::CameraFollow::Mode::MouseOrbit, camera::CameraFollow::Mode::SmoothFollow}) {
        engine::Input::SetKey(engine::KeyCode::C, true); // the camera key cycles the same way
        Step();
        engine::Input::SetKey(engine::KeyCode::C, false);
        Step();
        EXPECT_EQ(rig->mode, after);
    }
    StepSeconds(2);
    rig->CameraButtonClicked(); // orbit: the camera stays where it is
    Step();
    const Vec3 held = cam();
    StepSeconds(1);
    ExpectNear(cam(), held, 0);
    rig->CameraButtonClicked(); // back to following, smoothing restarted from the car
    StepSeconds(5);
    EXPECT_EQ(rig->mode, camera::CameraFollow::Mode::SmoothFollow);
    ExpectNear(cam(), Behind(90), 0.05f);
}

TEST_F(CameraFollowTest, StuntSwingBacksAwayTurnsThePivotAndReturns) {
    for (bool won : {false, true}) {
        SetUp();
        TestRun run;
        run.won = won;
        camera::LevelRunHost::Publish(&run);
        engine::Time::SetTimeScale(0.5f); // the gate slows the game; the swing restores it
        const float before = rig->smoothFollowSettings.distance;
        rig->SlomoEffect(90);
        EXPECT_NEAR(pivot->localEulerAngles().y, 90, 1e-3);
        StepSeconds(2); // one game second at half speed
        EXPECT_NEAR(rig->smoothFollowSettings.distance, before + 5, 0.1);
        StepSeconds(0.2);
        EXPECT_NEAR(pivot->localEulerAngles().y, won ? 90 : 0, 1e-3) << "won " << won;
        StepSeconds(2);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(rig->rotateCamSlomo);
        EXPECT_NEAR(rig->smoothFollowSettings.distance, before, 0.1);
        pivot->SetLocalEulerAngles({0, 0, 0});
    }
}

TEST_F(CameraFollowTest, BigStuntSwingOnALostRunEndsAtOnce) {
    TestRun run;
    run.lost = true;
    run.vehicle = 8;
    camera::LevelRunHost::Publish(&run);
    state::GlobalConstant::wistlecam = true;
    engine::Time::SetTimeScale(0.25f);
    rig->SlomoEffect1();
    const Vec3 swung = pivot->localEulerAngles();
    EXPECT_NEAR(swung.x, 18, 1e-3);
    EXPECT_NEAR(swung.y, 130, 1e-3);
    StepSeconds(1.4 * 4 + 0.1);
    EXPECT_FALSE(state::GlobalConstant::wistlecam);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_NEAR(pivot->localEulerAngles().y, 130, 1e-3); // a lost run leaves the pivot turned
    EXPECT_FLOAT_EQ(Find("/Rig/DrivingCamera").GetComponent<engine::Camera>()->fieldOfView, 60);
}

} // namespace
