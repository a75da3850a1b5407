/*
 * Drives a four-wheeled car, loaded from scene text, and checks what its controller does with the
 * inputs: top speeds, braking, steering, wheel contact, model placement and repeatability. A
 * typical test loads the car, lets it settle for a second, sets the inputs, steps the world and
 * reads the controller or its transform. Inputs stay set on the controller until they are changed,
 * so stepping after a drive continues that drive. Heights are mostly compared with the ride height
 * measured after settling, which keeps them independent of how far the springs sink.
 */
#include "PhysicsFixture.h"

#include "engine/content/ContentError.h"
#include "physics/VehicleController.h"

#include <cmath>
#include <functional>
#include <string>

namespace physics_test {
namespace {

using engine::GameObject;
using physics::VehicleController;

// Flat ground and one car, in the content format vehicles are written in.
const char* kCarScene = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [4000, 1, 4000]}]},
  {"name": "Car", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0.8, 0]},
   "components": [
     {"type": "Rigidbody", "mass": 1200, "angularDrag": 0.05, "centerOfMass": [0, 0.1, 0]},
     {"type": "BoxCollider", "center": [0, 0.55, 0], "size": [1.8, 0.7, 4.2]},
     {"type": "VehicleController", "maxSpeedForward": 40, "maxSpeedReverse": 10, "maxDriveForce": 8000,
      "wheelRadius": 0.35, "suspensionRestLength": 0.3,
      "wheels": [{"position": [-0.8, 0.3, 1.35], "front": true}, {"position": [0.8, 0.3, 1.35], "front": true},
                 {"position": [-0.8, 0.3, -1.35]}, {"position": [0.8, 0.3, -1.35]}],
      "wheelModels": ["Car/WheelFL", "Car/WheelFR", "Car/WheelRL", "Car/WheelRR"]}],
   "children": [{"name": "WheelFL"}, {"name": "WheelFR"}, {"name": "WheelRL"}, {"name": "WheelRR"}]}
]})";

// Supplies the car and a way to drive it. Neither helper stores anything in the fixture, so a test
// holds the reference that it got from the latest load.
class Vehicle : public PhysicsTest {
protected:
    // Each call loads the scene anew, which lets loops start every case from the same state. The
    // component is looked up after the load, so a reference from before another call should not be
    // used again.
    VehicleController& Car() {
        LoadSceneText(kCarScene, "Car");
        StepSeconds(1); // settle on the springs
        return *Find("Car").GetComponent<VehicleController>();
    }
    // The three inputs are left as they are when the time is up, and the handbrake is not touched.
    // Callers rely on this: further steps keep the throttle or brake applied.
    void Drive(VehicleController& car, float throttle, float steer, float brake, double seconds) {
        car.throttleInput = throttle;
        car.steerInput = steer;
        car.brakeInput = brake;
        StepSeconds(seconds);
    }
};

TEST_F(Vehicle, FullThrottleReachesAndHoldsTopSpeed) {
    VehicleController& car = Car();
    EXPECT_EQ(car.GroundedWheelCount(), 4);
    EXPECT_NEAR(car.enginePitch(), car.enginePitchMin, 1e-3f);
    // At full force the car gains 8000 / 1200 = 6.7 a second and would need 6 s to reach 40, so 12
    // s leaves room for losses on the way.
    Drive(car, 1, 0, 0, 12);
    EXPECT_NEAR(car.m_speed, car.maxSpeedForward, 1);
    float low = car.m_speed, high = car.m_speed;
    // Three more seconds at full throttle. The lowest and highest speeds are kept because a single
    // reading could miss a swing around the limit. The band is uneven: 1 below is accepted, but
    // only 0.1 above.
    for (int i = 0; i < 150; ++i) {
        Step(1);
        low = std::min(low, car.m_speed);
        high = std::max(high, car.m_speed);
    }
    EXPECT_GT(low, car.maxSpeedForward - 1);
    EXPECT_LE(high, car.maxSpeedForward + 0.1f);
    EXPECT_NEAR(car.enginePitch(), car.enginePitchMax, 0.05f);
    EXPECT_LT(std::abs(car.transform().position().x), 0.01f * car.transform().position().z); // straight ahead
}

TEST_F(Vehicle, BrakeStopsItAndItStaysStopped) {
    VehicleController& car = Car();
    Drive(car, 1, 0, 0, 4);
    // A fatal check, since a car that never got going would pass the braking checks for nothing.
    ASSERT_GT(car.m_speed, 20);
    Drive(car, 0, 0, 1, 4);
    EXPECT_NEAR(car.m_speed, 0, 0.05f);
    const Vec3 stopped = car.transform().position();
    // The brake is still on during these two seconds, so this looks for creeping under a held
    // brake.
    StepSeconds(2);
    EXPECT_LT(glm::length(car.transform().position() - stopped), 0.01f);
}

TEST_F(Vehicle, ReverseIsCappedByTheReverseTopSpeed) {
    VehicleController& car = Car();
    Drive(car, -1, 0, 0, 8);
    // Speed is signed: driving backwards gives a negative value, compared with the positive limit
    // negated.
    EXPECT_NEAR(car.m_speed, -car.maxSpeedReverse, 0.6f);
    EXPECT_LT(car.transform().position().z, -30);
}

TEST_F(Vehicle, SteeringTurnsItTowardsTheSteeredSide) {
    // Multiplying by the steer sign lets one set of checks serve both sides: a right turn gives
    // positive yaw and x, a left turn gives both negative.
    for (float steer : {1.0f, -1.0f}) {
        VehicleController& car = Car();
        Drive(car, 0.5f, 0, 0, 2);
        Drive(car, 0.2f, steer, 0, 2);
        // Without the wrap, a slight left turn could read as 350 and look like a large right one.
        // Here 350 + 180 = 530 wraps to 170, and taking off 180 gives -10.
        const float yaw = engine::WrapDegrees(car.transform().eulerAngles().y + 180) - 180; // -180..180
        EXPECT_GT(yaw * steer, 20) << "steer " << steer;
        EXPECT_GT(car.transform().position().x * steer, 1) << "steer " << steer;
        EXPECT_EQ(car.GroundedWheelCount(), 4);
    }
}

TEST_F(Vehicle, AFlippedCarIsPutBackOnItsWheels) {
    VehicleController& car = Car();
    // Rolled by 180 degrees with a heading of 30, so that the reset has a heading other than 0 to
    // preserve.
    car.transform().SetPositionAndRotation({0, 2, 0}, engine::EulerToQuat({0, 30, 180}));
    StepSeconds(3);
    // The reset is only worth testing once no wheel touches the ground, so the test ends here if
    // the car has righted itself.
    ASSERT_EQ(car.GroundedWheelCount(), 0);
    const Vec3 lying = car.transform().position();
    car.ResetVehicle();
    // Read with no step in between: the reset moves the car at once, 1.6 above where it lay. The
    // later two seconds let it drop onto its wheels.
    EXPECT_NEAR(car.transform().position().y, lying.y + 1.6f, 1e-4f);
    EXPECT_GT(car.transform().up().y, 0.999f);
    EXPECT_NEAR(engine::WrapDegrees(car.transform().eulerAngles().y - 30 + 180) - 180, 0,
                1); // heading kept, whichever way it lay
    EXPECT_EQ(car.rigidbody().velocity(), Vec3(0));
    StepSeconds(2);
    EXPECT_EQ(car.GroundedWheelCount(), 4);
}

TEST_F(Vehicle, WheelPosesSitOnTheGroundAndMoveTheWheelModels) {
    VehicleController& car = Car();
    ASSERT_EQ(car.wheelCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const physics::WheelPose& wheel = car.wheelPose(i);
        EXPECT_TRUE(wheel.grounded);
        EXPECT_NEAR(wheel.position.y, 0.35f, 0.02f); // the radius above the ground
    }
    // Models pair with wheels by their place in the wheelModels list, so the first and last
    // entries show that the order is kept.
    EXPECT_EQ(Find("Car/WheelFL").transform().position(), car.wheelPose(0).position);
    EXPECT_EQ(Find("Car/WheelRR").transform().position(), car.wheelPose(3).position);
    // Valid indices run from 0 to 3, so 4 is the first that has to throw.
    EXPECT_THROW(car.wheelPose(4), engine::IndexOutOfRange);
}

// Wheel models are placed with the parent's frame gathered once a step; each must end up with
// the very local values Transform::SetPositionAndRotation gives for its wheel's pose, whatever
// its parents: the car itself, a turned and scaled holder (one axis flattened to 0), a holder
// inside that, or no parent at all.
TEST_F(Vehicle, WheelModelsGetExactlyTheLocalPoseOfTheirWheelUnderAnyParents) {
    std::string scene = kCarScene;
    // The old text must match exactly, line break included. If it is not found, find returns npos
    // and std::string::replace throws, so an edit to the scene above fails this test instead of
    // quietly running it with the plain layout.
    const auto replace = [&](const std::string& from, const std::string& to) {
        scene.replace(scene.find(from), from.size(), to);
    };
    replace(R"("wheelModels": ["Car/WheelFL", "Car/WheelFR", "Car/WheelRL", "Car/WheelRR"])",
            R"("wheelModels": ["Car/WheelFL", "Car/Holder/WheelFR", "Car/Holder/Inner/WheelRL", "Loose"])");
    replace(
        R"("children": [{"name": "WheelFL"}, {"name": "WheelFR"}, {"name": "WheelRL"}, {"name": "WheelRR"}]}
]})",
        R"("children": [{"name": "WheelFL"},
     {"name": "Holder", "transform": {"position": [0.3, 0.2, -0.1], "rotation": [10, 35, -5], "scale": [2, 0.5, 1.5]},
      "children": [{"name": "WheelFR"},
                   {"name": "Inner", "transform": {"position": [1, 0, 0], "rotation": [0, -90, 0], "scale": [1, 0, 3]},
                    "children": [{"name": "WheelRL"}]}]}]},
  {"name": "Loose"}
]})");
    LoadSceneText(scene, "Car");
    VehicleController& car = *Find("Car").GetComponent<VehicleController>();
    // Throttle and steering together give the front wheels a turn as well as a spin, so a rotation
    // left at its default could not pass.
    car.throttleInput = 1;
    car.steerInput = 0.5f;
    StepSeconds(1); // the wheels turn, spin and ride the springs
    const char* models[] = {"Car/WheelFL", "Car/Holder/WheelFR", "Car/Holder/Inner/WheelRL", "Loose"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(models[i]);
        const engine::Transform& model = Find(models[i]).transform();
        engine::Transform* parent = model.parent();
        // The probe gets the same parent as the model, or none for the loose one, and is made
        // after the last step, so both are worked out against the same parent frame.
        engine::Transform& probe =
            Object("Probe", Vec3(0), parent ? &parent->gameObject() : nullptr).transform();
        probe.SetPositionAndRotation(car.wheelPose(i).position, car.wheelPose(i).rotation);
        // Local values are compared because the flattened axis has scale 0: whatever the model
        // held along it would vanish from its world position, and a wrong value there would go
        // unnoticed.
        EXPECT_EQ(model.localPosition(), probe.localPosition());
        EXPECT_EQ(model.localRotation(), probe.localRotation());
    }
}

TEST_F(Vehicle, WheelRaysPassThroughTriggers) {
    VehicleController& car = Car();
    const float rideHeight = car.transform().position().y;
    // The pad reaches under all four wheels and its top is at 0.2. Rays that hit it would lift the
    // car by about that much, far beyond the tolerance of 1e-3.
    StaticBox("Pad", {0, 0.1f, 0}, {6, 0.2f, 8}, true);
    StepSeconds(1);
    EXPECT_NEAR(car.transform().position().y, rideHeight, 1e-3f);
}

// The wheels find the ground they stand on as it changes: a pad placed or slid under the car lifts
// it by the pad's height, and it settles back once the pad turns into a trigger or is switched
// off; a kinematic body under it carries it as static ground does.
TEST_F(Vehicle, WheelsStandOnWhateverSolidIsUnderThem) {
    // Static and constexpr, so the lambdas below can use it without capturing anything.
    static constexpr Vec3 kUnder{0, 0.1f, 0};
    // The change is applied after the pad has been in place for a second. The lift is the final
    // rise over the ride height: 0.2, the pad's thickness, while it is solid and under the car,
    // otherwise 0.
    struct Case {
        const char* what;
        Vec3 start;
        std::function<void(engine::GameObject& pad)> change;
        bool kinematicBody;
        float lift;
    };
    const Case cases[] = {
        {"a static pad", kUnder, [](engine::GameObject&) {}, false, 0.2f},
        {"a pad slid in under it", {50, 0.1f, 0},
         [](engine::GameObject& pad) { pad.transform().SetPosition(kUnder); }, false, 0.2f},
        {"the pad made a trigger", kUnder,
         [](engine::GameObject& pad) { pad.GetComponent<physics::BoxCollider>()->isTrigger = true; }, false, 0},
        {"the pad switched off", kUnder,
         [](engine::GameObject& pad) { pad.GetComponent<physics::BoxCollider>()->enabled = false; }, false, 0},
        {"a kinematic body", kUnder, [](engine::GameObject&) {}, true, 0.2f},
    };
    for (const Case& c : cases) {
        VehicleController& car = Car();
        const float rideHeight = car.transform().position().y;
        engine::GameObject& pad = c.kinematicBody ? BodyBox("Pad", c.start, {6, 0.2f, 8}, 1, false)
                                                  : StaticBox("Pad", c.start, {6, 0.2f, 8});
        // Set before the first step, so the pad never moves as a dynamic body under the car's
        // weight.
        if (c.kinematicBody) Body(pad).isKinematic = true;
        // The wheels first stand on the pad as it was placed. Changing it only afterwards shows
        // that they do not hold on to a surface they found earlier.
        StepSeconds(1);
        c.change(pad);
        StepSeconds(1.5);
        EXPECT_EQ(car.GroundedWheelCount(), 4) << c.what;
        EXPECT_NEAR(car.transform().position().y, rideHeight + c.lift, 0.02f) << c.what;
    }
}

TEST_F(Vehicle, ItRidesAsHighFarOutOnTheGroundAsAtItsCentre) {
    VehicleController& car = Car();
    const float rideHeight = car.transform().position().y;
    // The ground reaches 2000 from its centre each way, so both spots are on it, the second near
    // its edge. The car is put down at its settled height, and any difference after a second comes
    // from the place.
    for (const Vec3 at : {Vec3(400, rideHeight, 0), Vec3(-1500, rideHeight, 1800)}) {
        car.rigidbody().SetPosition(at);
        StepSeconds(1);
        EXPECT_EQ(car.GroundedWheelCount(), 4) << at.x;
        EXPECT_NEAR(car.transform().position().y, rideHeight, 2e-3f) << at.x;
    }
}

TEST_F(Vehicle, TheSameInputsGiveTheSameTrajectory) {
    // Holds copies, because the body of one run does not outlast the scene reload or the new
    // engine.
    struct Final {
        Vec3 position, velocity, angular;
        engine::Quat rotation;
    };
    auto run = [&] {
        VehicleController& car = Car();
        for (int i = 0; i < 400; ++i) {
            // Full throttle for 300 steps, then half reverse for 100, so the run covers both
            // directions and the change between them.
            car.throttleInput = i < 300 ? 1.0f : -0.5f;
            car.steerInput = std::sin(static_cast<float>(i) * 0.03f);
            // The handbrake is on for every fourth block of 50 steps: 150 to 199 while driving
            // forward and 350 to 399 under reverse throttle.
            car.handbrakeInput = (i / 50) % 4 == 3 ? 1.0f : 0.0f;
            Step(1);
        }
        const physics::Rigidbody& body = car.rigidbody();
        return Final{body.position(), body.velocity(), body.angularVelocity(), body.rotation()};
    };
    const Final first = run();
    const Final reloaded = run(); // the same engine, the scene loaded again
    // The old engine is destroyed first. Assigning alone would build the new one while the old one
    // still existed.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    // The handler is set per engine, so the new one needs its own for errors during the last run
    // to fail the test.
    engine->SetErrorHandler([](const std::string& where, const std::exception& e) {
        ADD_FAILURE() << where << ": " << e.what();
    });
    const Final fresh = run(); // a new engine
    for (const Final* other : {&reloaded, &fresh}) {
        // Exact equality is intended: with a tolerance, small differences that grow over a longer
        // drive would pass.
        EXPECT_EQ(first.position, other->position);
        EXPECT_EQ(first.velocity, other->velocity);
        EXPECT_EQ(first.angular, other->angular);
        EXPECT_EQ(first.rotation, other->rotation);
    }
    // Three cars that never moved would also agree, so the distance shows that the inputs had an
    // effect.
    EXPECT_GT(glm::length(first.position), 20); // it went somewhere
}

// A misspelt or invented tuning key has to stop the load, and the message has to name both the
// list and the key so that the author of the content can find it.
TEST_F(Vehicle, TuningWithAnUnknownWheelFieldIsRefused) {
    const std::string bad = R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbody"},
        {"type": "VehicleController", "wheels": [{"position": [0, 0, 1], "steer": true}]}]}]})";
    try {
        LoadSceneText(bad, "BadCar");
        // Reached only if nothing was thrown. FAIL returns from the test, and an exception of
        // another type is not caught here, so GoogleTest reports it as a failure.
        FAIL() << "the scene loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("wheels"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("steer"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace physics_test
