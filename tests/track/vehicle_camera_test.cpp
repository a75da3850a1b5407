#include "DrivingFixture.h"

#include "camera/CameraChangePoint.h"
#include "physics/BoxCollider.h"
#include "state/GlobalConstant.h"

#include <string>

namespace driving_test {
namespace {

using Control = track::DriverControls::Control;

// A ramp camera point across the road at z.
std::string Point(const std::string& name, const std::string& tag, float z) {
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [0, 1, )" +
           std::to_string(z) +
           R"(]}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 3, 1]},
        {"type": "CameraChangePoint", "Height": 1.5}]})";
}

class CameraDrivingTest : public DrivingTest {
protected:
    float damping() { return rig().smoothFollowSettings.heightDamping; }
    void DriveTo(float z) {
        for (int i = 0; i < 900 && carObject().transform().position().z < z; ++i)
            Step();
    }
};

// Driven up the road, the camera settles behind the car at its distance and height, looking at
// the raised pivot; a pair of ramp points lowers the height damping and then restores it, each
// once; a point not tagged "Enter" does nothing.
TEST_F(CameraDrivingTest, SettlesBehindTheCarAndRampPointsLowerThenRestoreTheHeightDamping) {
    Load(Point("Up", "Enter", 30) + Point("Down", "Enter", 55) + Point("Other", "Untagged", 80));
    const float normal = damping();
    controls().Set(Control::Throttle, 1);
    DriveTo(20);
    const engine::Transform& pivot = Find("/Car/Pivot").transform();
    const engine::Vec3 cam = rig().transform().position();
    EXPECT_NEAR(cam.x, pivot.position().x, 0.1f);
    EXPECT_NEAR(pivot.position().z - cam.z, 5.75f, 0.4f) << "its distance behind";
    EXPECT_NEAR(cam.y, pivot.position().y + 3, 0.3f) << "its height above";
    const engine::Vec3 look = glm::normalize(pivot.position() + engine::Vec3(0, 1.5f, 0) - cam);
    EXPECT_GT(glm::dot(rig().transform().forward(), look), 0.999f);
    EXPECT_FLOAT_EQ(damping(), normal);

    DriveTo(30.5f);
    EXPECT_FLOAT_EQ(damping(), normal - 1.5f);
    EXPECT_TRUE(state::GlobalConstant::rampcam);
    EXPECT_FALSE(Find("/Up").GetComponent<physics::BoxCollider>()->enabled) << "fires once";
    DriveTo(55.5f);
    ASSERT_TRUE(state::GlobalConstant::CamerSetting) << "the first point settled before the second";
    StepFixed();
    EXPECT_FLOAT_EQ(damping(), normal);
    StepSeconds(1.1);
    EXPECT_FALSE(state::GlobalConstant::CamerSetting);
    EXPECT_FALSE(state::GlobalConstant::rampcam);
    DriveTo(81);
    EXPECT_FLOAT_EQ(damping(), normal);
}

TEST_F(CameraDrivingTest, ARespawnAfterTheFirstRampPointRestoresTheDamping) {
    Load(Point("Up", "Enter", 15));
    const float normal = damping();
    controls().Set(Control::Throttle, 1);
    DriveTo(15.5f);
    StepSeconds(1.1);
    ASSERT_TRUE(state::GlobalConstant::CamerSetting);
    Find("/Up").GetComponent<camera::CameraChangePoint>()->ResetCamValue();
    EXPECT_FLOAT_EQ(damping(), normal);
    EXPECT_FALSE(state::GlobalConstant::CamerSetting);
    Find("/Up").GetComponent<camera::CameraChangePoint>()->ResetCamValue();
    EXPECT_FLOAT_EQ(damping(), normal) << "a second respawn changes nothing";
}

// Braking at speed turns the camera toward the travel direction; letting go hands it back to the
// car's own heading.
TEST_F(CameraDrivingTest, TheBrakeSwitchesTheCameraToTheTravelDirection) {
    Load();
    EXPECT_FALSE(rig().smoothFollowSettings.followVelocity) << "the input starts it on the car's heading";
    ASSERT_TRUE(DriveUpTo(18));
    controls().Set(Control::Throttle, 0);
    controls().Set(Control::Brake, 1);
    StepFixed();
    EXPECT_TRUE(rig().smoothFollowSettings.followVelocity);
    EXPECT_FLOAT_EQ(body().drag, 3);
    controls().Set(Control::Brake, 0);
    StepFixed();
    EXPECT_FALSE(rig().smoothFollowSettings.followVelocity);
    EXPECT_FLOAT_EQ(body().drag, 0);
}

} // namespace
} // namespace driving_test
