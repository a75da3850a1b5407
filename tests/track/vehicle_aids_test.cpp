#include "DrivingFixture.h"

#include "state/GlobalConstant.h"

#include <cmath>
#include <string>

namespace driving_test {
namespace {

class AidsTest : public DrivingTest {
protected:
    track::VehicleAids& aids() { return *carObject().GetComponent<track::VehicleAids>(); }
    // Roll and pitch as signed degrees.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
    float roll() { return Signed(carObject().transform().eulerAngles().z); }
    float pitch() { return Signed(carObject().transform().eulerAngles().x); }
};

// The speedometer reads the forward speed of the last step in whole metres per second: four
// times that going forward, the plain number in reverse, left as it was above 100 m/s.
TEST_F(AidsTest, SpeedometerTextPerSpeed) {
    struct Case {
        float speed;
        const char* text;
        int speed1;
    };
    const Case cases[] = {
        {0, "0", 0},     {12.7f, "48", 12}, {100.9f, "400", 100}, {130, "400", 130},
        {-7.9f, "7", 7}, {-0.5f, "0", 0},   {55, "220", 55},      {101, "220", 101},
    };
    Load();
    for (const Case& c : cases) {
        car().m_speed = c.speed; // the next fixed step reads it before the physics overwrites it
        StepFixed();
        EXPECT_EQ(run().Speedtxt->text, c.text) << c.speed;
        EXPECT_EQ(aids().speed1, c.speed1) << c.speed;
    }
}

// A car stuck on its side or roof at walking pace is set back on its wheels and lifted 3 m after
// 5 s; one tilted 50 degrees is left alone.
TEST_F(AidsTest, FlipRecoveryRightsACarOnItsSideOrRoofAfterFiveSeconds) {
    struct Case {
        float roll;
        bool recovers;
    };
    for (const Case c : {Case{90, true}, Case{180, true}, Case{270, true}, Case{50, false}}) {
        SCOPED_TRACE("roll " + std::to_string(c.roll));
        Load("", "", R"({"position": [0, 1.2, 0], "rotation": [0, 40, )" + std::to_string(c.roll) + "]}");
        aids().timing = 1000; // no levelling bursts: the recovery alone
        if (!c.recovers) body().constraints = physics::RigidbodyConstraints::FreezeRotation; // held tilted
        StepSeconds(4.8);
        EXPECT_GT(std::abs(roll()), 40) << "still lying there";
        const float lying = carObject().transform().position().y;
        StepSeconds(0.3);
        if (c.recovers) {
            EXPECT_LT(std::abs(roll()), 1);
            EXPECT_NEAR(carObject().transform().eulerAngles().y, 40, 1) << "the heading is kept";
            EXPECT_GT(carObject().transform().position().y, lying + 2.5f);
            EXPECT_FLOAT_EQ(aids().resetTime, 0);
        } else {
            EXPECT_NEAR(roll(), 50, 1);
            EXPECT_FLOAT_EQ(aids().resetTime, 0);
        }
    }
}

// In the air the car is pulled upright in bursts, keeping its heading; with the air brake on it
// is left as it flies.
TEST_F(AidsTest, SelfLevellingPullsATiltedCarUprightUnlessTheAirBrakeIsOn) {
    for (bool airBrake : {false, true}) {
        SCOPED_TRACE(airBrake ? "air brake" : "no air brake");
        state::GlobalConstant::AirBrake = airBrake;
        Load("", "", R"({"position": [0, 60, 0], "rotation": [20, 30, 40]})");
        aids().timing = 0.5f;
        aids().AngleSpeed = 3;
        StepSeconds(0.4);
        EXPECT_NEAR(roll(), 40, 1) << "no burst before `timing`";
        StepSeconds(1.6);
        ASSERT_GT(carObject().transform().position().y, 20) << "still in the air";
        if (airBrake) {
            EXPECT_NEAR(roll(), 40, 1);
            EXPECT_NEAR(pitch(), 20, 1);
        } else {
            EXPECT_LT(std::abs(roll()), 2);
            EXPECT_LT(std::abs(pitch()), 2);
            EXPECT_NEAR(carObject().transform().eulerAngles().y, 30, 5) << "about the same heading";
        }
    }
}

} // namespace
} // namespace driving_test
