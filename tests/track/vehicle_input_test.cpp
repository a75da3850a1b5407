#include "DrivingFixture.h"

#include "engine/ui/Input.h"
#include "state/GlobalConstant.h"
#include "track/PlayerVehicle.h"

#include <cmath>
#include <functional>
#include <string>

namespace driving_test {
namespace {

using Control = track::DriverControls::Control;

TEST_F(DrivingTest, HoldingTheAcceleratorReachesTopSpeedAndTheSpeedometerShowsIt) {
    Load();
    controls().Set(Control::Throttle, 1);
    StepSeconds(10);
    EXPECT_NEAR(car().m_speed, 30, 1.0);
    const int whole = static_cast<int>(car().m_speed);
    EXPECT_EQ(run().Speedtxt->text, std::to_string(whole * 4));
    EXPECT_NEAR(carObject().transform().position().x, 0, 0.5); // straight on, no pull to a side
}

// The braking-drag rules, with the car's forward speed given: only the rule is under test.
TEST_F(DrivingTest, BrakeDragRulesPerState) {
    struct Case {
        const char* name;
        float speed;
        bool airBrake, bigStunt;
        std::function<void(track::VehicleStandardInput&)> act;
        float drag;          // the car's drag afterwards (0.42: left as it was)
        bool followVelocity; // the follow camera's mode afterwards
    };
    const Case cases[] = {
        {"brake at speed", 20, false, false, [](auto& in) { in.BrakeInput(1); }, 3, true},
        {"brake when slow", 10, false, false, [](auto& in) { in.BrakeInput(1); }, 0, true},
        {"release above 15 keeps braking", 20, false, false, [](auto& in) { in.BrakeInput(0); }, 3, true},
        {"release then Brake1", 20, false, false,
         [](auto& in) {
             in.BrakeInput(0);
             in.Brake1();
         },
         0, false},
        {"air brake release", 20, true, false, [](auto& in) { in.BrakeInput(0); }, 3.5f, true},
        {"big stunt ignores the brake", 20, false, true, [](auto& in) { in.BrakeInput(1); }, 0.42f, false},
        {"big stunt ignores Brake1", 20, false, true, [](auto& in) { in.Brake1(); }, 0.42f, false},
        {"accelerator", 20, false, false, [](auto& in) { in.RaceInput(1); }, 0, false},
        {"handbrake", 20, false, false, [](auto& in) { in.HandBrakeInput(1); }, 3, false},
        {"handbrake let go", 20, false, false,
         [](auto& in) {
             in.HandBrakeInput(1);
             in.HandBrakeInput(0);
         },
         0, false},
    };
    Load();
    for (const Case& c : cases) {
        state::GlobalConstant::AirBrake = c.airBrake;
        state::GlobalConstant::BigStunt = c.bigStunt;
        rig().smoothFollowSettings.followVelocity = false;
        input().brake = 0;
        body().drag = 0.42f;
        car().m_speed = c.speed;
        c.act(input());
        EXPECT_FLOAT_EQ(body().drag, c.drag) << c.name;
        EXPECT_EQ(rig().smoothFollowSettings.followVelocity, c.followVelocity) << c.name;
        if (c.bigStunt) {
            EXPECT_EQ(input().brake, 0) << c.name;
        }
    }
    state::GlobalConstant::BigStunt = true;
    input().RaceInput(1);
    EXPECT_EQ(input().race, 1); // the accelerator still works during a big stunt
}

TEST_F(DrivingTest, ParkingAcceleratorHidesTheNitroControlsEveryTime) {
    for (int type : {0, 5}) {
        state::GlobalConstant::modeno = type;
        Load();
        for (int press : {1, 0}) {
            run().nosbtn->SetActive(true);
            run().NosButton1->gameObject().SetActive(true);
            input().RaceInput(press);
            EXPECT_EQ(run().nosbtn->activeSelf(), type != 5) << "type " << type << " press " << press;
            EXPECT_EQ(run().NosButton1->gameObject().activeSelf(), type != 5);
        }
    }
}

TEST_F(DrivingTest, ParkingSpeedLimitHoldsWhateverTheVehicleAllows) {
    state::GlobalConstant::modeno = 5;
    Load();
    EXPECT_EQ(car().maxSpeedForward, 35);
    EXPECT_EQ(car().maxSpeedReverse, 10);
    EXPECT_EQ(car().maxDriveForce, 3000);
    controls().Set(Control::Throttle, 1);
    float fastest = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        Step();
        fastest = std::max(fastest, car().m_speed);
    }
    EXPECT_GT(fastest, 33); // above the car's own 30: the parking limit rules
    EXPECT_LT(fastest, 35.5);
}

TEST_F(DrivingTest, BrakeWhileStoppedReversesAndTheAcceleratorBrakesTheReverseFirst) {
    Load();
    controls().Set(Control::Brake, 1);
    StepSeconds(4);
    EXPECT_LT(car().m_speed, -5);
    EXPECT_GT(car().m_speed, -8.5); // the reverse top speed
    controls().Set(Control::Brake, 0);
    controls().Set(Control::Throttle, 1);
    Step();
    EXPECT_EQ(car().throttleInput, 0);
    EXPECT_EQ(car().brakeInput, 1);
    StepSeconds(4);
    EXPECT_GT(car().m_speed, 5);
    EXPECT_EQ(car().throttleInput, 1);
}

// Under the phone rules a pedal held part way (a trigger, a stick, the automation driver) drives
// with that travel: its press is the on-screen button's press, moving it while held changes only
// the travel, and a pedal the game let go of stays let go until it is pressed again.
TEST_F(DrivingTest, PartTravelOfThePedalsReachesTheCarUnderThePhoneRules) {
    struct Case {
        Control control;
        float travel;
        float track::VehicleStandardInput::*field;
        float physics::VehicleController::*carInput;
    };
    using VSI = track::VehicleStandardInput;
    using Car = physics::VehicleController;
    const Case cases[] = {
        {Control::Throttle, 0.7f, &VSI::race, &Car::throttleInput},
        {Control::Throttle, 0.2f, &VSI::race, &Car::throttleInput},
        {Control::Handbrake, 0.4f, &VSI::handbrake, &Car::handbrakeInput},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.travel));
        controls().Set(c.control, c.travel);
        StepFixed();
        EXPECT_FLOAT_EQ(input().*c.field, c.travel);
        EXPECT_FLOAT_EQ(car().*c.carInput, c.travel);
        controls().Set(c.control, 0.9f);
        StepFixed();
        EXPECT_FLOAT_EQ(car().*c.carInput, 0.9f) << "moved while held";
        input().*c.field = 0; // the game lets go (a pause or a reset)
        controls().Set(c.control, 0.5f);
        StepFixed();
        EXPECT_FLOAT_EQ(car().*c.carInput, 0) << "let go until pressed again";
        controls().Set(c.control, 0);
        StepFixed();
        controls().Set(c.control, 0.5f);
        StepFixed();
        EXPECT_FLOAT_EQ(car().*c.carInput, 0.5f);
        controls().Set(c.control, 0);
        StepFixed();
        EXPECT_FLOAT_EQ(input().*c.field, 0);
    }

    // At speed the brake's travel brakes, and its press adds the braking drag once: moving the
    // held pedal does not press it again.
    ASSERT_TRUE(DriveUpTo(20));
    controls().Set(Control::Throttle, 0);
    controls().Set(Control::Brake, 0.3f);
    StepFixed();
    EXPECT_FLOAT_EQ(car().brakeInput, 0.3f);
    EXPECT_FLOAT_EQ(body().drag, 3);
    body().drag = 0.42f;
    controls().Set(Control::Brake, 0.6f);
    StepFixed();
    EXPECT_FLOAT_EQ(car().brakeInput, 0.6f);
    EXPECT_FLOAT_EQ(body().drag, 0.42f);
}

TEST_F(DrivingTest, DesktopPlatformReadsTheNamedAxes) {
    track::SetInputPlatform(track::InputPlatform::Desktop);
    struct Case {
        const char* name;
        track::VehicleStandardInput::ThrottleAndBrakeInput axes;
        float throttle, brake, steer, handbrake;
        bool control; // a Control key held
        float throttleIn, brakeIn;
    };
    using Axes = track::VehicleStandardInput::ThrottleAndBrakeInput;
    const Case cases[] = {
        {"one axis forward", Axes::SingleAxis, 0.6f, 0, -0.4f, 0, false, 0.6f, 0},
        {"one axis braking", Axes::SingleAxis, 0, 0.7f, 0, 1, false, 0, 0.7f},
        {"separate axes", Axes::SeparateAxes, 0.6f, 0.3f, 0.2f, 0, false, 0.6f, 0.3f},
        {"control key reverses", Axes::SingleAxis, 0, 0.7f, 0, 0, true, -0.7f, 0},
    };
    Load();
    input().continuousForwardAndReverse = false;
    for (const Case& c : cases) {
        input().throttleAndBrakeInput = c.axes;
        controls().Set(Control::Throttle, c.throttle);
        controls().Set(Control::Brake, c.brake);
        controls().Set(Control::Steer, c.steer);
        controls().Set(Control::Handbrake, c.handbrake);
        engine::Input::SetKey(engine::KeyCode::LeftControl, c.control);
        Step();
        EXPECT_FLOAT_EQ(car().throttleInput, c.throttleIn) << c.name;
        EXPECT_FLOAT_EQ(car().brakeInput, c.brakeIn) << c.name;
        EXPECT_FLOAT_EQ(car().steerInput, c.steer) << c.name;
        EXPECT_FLOAT_EQ(car().handbrakeInput, c.handbrake) << c.name;
        EXPECT_EQ(input().race, 0) << "the on-screen buttons are not pressed on desktop";
    }
}

TEST_F(DrivingTest, DesktopResetKeyPutsTheCarBackOnItsWheels) {
    track::SetInputPlatform(track::InputPlatform::Desktop);
    Load("", "", R"({"position": [0, 1.5, 0], "rotation": [0, 30, 180]})");
    StepSeconds(2); // lands on its roof
    engine::Input::SetKey(engine::KeyCode::R, true);
    Step();
    engine::Input::SetKey(engine::KeyCode::R, false);
    Step();
    EXPECT_FALSE(input().m_doReset);
    const engine::Vec3 e = carObject().transform().eulerAngles();
    EXPECT_NEAR(e.y, 30, 0.5);
    EXPECT_LT(std::min(e.z, 360 - e.z), 1);
    EXPECT_GT(carObject().transform().position().y, 1.5);
}

TEST_F(DrivingTest, FinishSkidStopsTheCarWithHandbrakeAndSpeedScaledDrag) {
    Load();
    ASSERT_TRUE(DriveUpTo(20));
    state::GlobalConstant::drift = true;
    StepFixed();
    EXPECT_EQ(input().race, 0);
    EXPECT_EQ(car().handbrakeInput, 1);
    EXPECT_EQ(car().steerInput, 0);
    EXPECT_NEAR(body().drag, 0.1f * car().m_speed, 0.3f);
    StepSeconds(4);
    EXPECT_LT(std::abs(car().m_speed), 1);
}

// The same driving script at 30 and at 144 frames per second gives the same run: inputs reach
// the car at its fixed steps whatever the frame rate. The controls change at instants that are
// frame boundaries at both rates, as a script in game time would.
TEST_F(DrivingTest, ControlsActTheSameAtThirtyAndOneHundredFortyFourFramesPerSecond) {
    auto drive = [this](double fps) {
        RestartEngine();
        frameTime = 1.0 / fps;
        Load();
        StepUntil(0.5);
        controls().Set(Control::Throttle, 1);
        StepUntil(2);
        controls().Set(Control::Steer, 0.6f);
        StepUntil(3);
        controls().Set(Control::Steer, 0);
        controls().Set(Control::Brake, 1);
        StepUntil(4);
        return carObject().transform().position();
    };
    const Vec3 slow = drive(30), fast = drive(144);
    EXPECT_GT(glm::length(slow), 20);
    EXPECT_LT(glm::length(slow - fast), 0.05f)
        << slow.x << "," << slow.z << " vs " << fast.x << "," << fast.z;
}

// A press of the accelerator waits while its on-screen button cannot take one (hidden before the
// start, locked by a boost); a release always goes through.
TEST_F(DrivingTest, AcceleratorPressWaitsForItsButtonAndReleaseAlwaysGoesThrough) {
    Load();
    run().RaceButton->gameObject().SetActive(false);
    controls().Set(Control::Throttle, 1);
    StepSeconds(0.2);
    EXPECT_EQ(input().race, 0) << "hidden button";
    run().RaceButton->gameObject().SetActive(true);
    StepFixed();
    EXPECT_EQ(input().race, 1);

    controls().Set(Control::Throttle, 0);
    controls().Set(Control::Nitro, 1);
    StepFixed(2);
    ASSERT_FALSE(run().RaceButton->interactable) << "the boost locks the accelerator";
    controls().Set(Control::Throttle, 1);
    StepSeconds(0.5);
    EXPECT_EQ(input().race, 0) << "locked button";
    controls().Set(Control::Nitro, 0);
    StepFixed(2);
    EXPECT_TRUE(run().RaceButton->interactable);
    EXPECT_EQ(input().race, 1);

    controls().Set(Control::Nitro, 1);
    StepFixed(2);
    ASSERT_FALSE(run().RaceButton->interactable);
    controls().Set(Control::Throttle, 0);
    StepFixed();
    EXPECT_EQ(input().race, 0) << "a release goes through a locked button";
}

TEST_F(DrivingTest, TeleportPlacesTheCarAtRestAndTheCameraFollowsFromThere) {
    Load();
    ASSERT_TRUE(DriveUpTo(15));
    controls().Set(Control::Throttle, 0);
    track::TeleportPlayerVehicle(*engine, {5, 0.9f, 100}, {0, 90, 0});
    Step();
    EXPECT_NEAR(carObject().transform().position().x, 5, 0.2);
    EXPECT_NEAR(carObject().transform().position().z, 100, 0.2);
    EXPECT_LT(std::abs(car().m_speed), 0.5);
    EXPECT_NEAR(rig().smoothTargetAngle(), 90, 0.5);
    StepSeconds(4);
    const Vec3 behind = Find("/Car/Pivot").transform().position() - Vec3(5.75f, 0, 0);
    EXPECT_NEAR(rig().transform().position().x, behind.x, 0.3);
    EXPECT_NEAR(rig().transform().position().z, behind.z, 0.3);
}

} // namespace
} // namespace driving_test
