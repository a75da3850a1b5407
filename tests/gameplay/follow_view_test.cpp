// What the driving camera shows once a level run is under way: the player's vehicle whole, wheels
// and all, in the lower part of the picture, and the road ahead of it over its roof.
#include "GameplayFixture.h"

#include "engine/media/Camera.h"
#include "physics/VehicleController.h"

#include <cmath>

namespace gameplay_test {
namespace {

using engine::Vec3;

class FollowViewTest : public GameplayTest {
protected:
    // How far down the picture a world point is drawn by the main camera: 0 at the top edge, 1 at
    // the bottom edge (beyond them it is off the picture).
    float Down(const Vec3& point) {
        const engine::Camera& camera = *engine::Camera::main();
        const engine::Transform& eye = camera.transform();
        const Vec3 local = glm::inverse(eye.rotation()) * (point - eye.position());
        const float up = local.y / (local.z * std::tan(glm::radians(camera.fieldOfView) / 2));
        return (1 - up) / 2;
    }
};

struct Case {
    const char* what;
    int type, submode, level, vehicle, driven;
};

// The monster truck's tall body once filled the lower third of the picture and ran off its bottom
// edge, so neither its wheels nor the road just ahead of it showed.
TEST_F(FollowViewTest, TheVehicleShowsWholeUnderTheRoadAhead) {
    const Case cases[] = {{"monster truck", 7, 18, 3, 0, 35}, {"sedan", 0, 0, 4, 0, 0}, {"truck", 0, 0, 4, 23, 23}};
    for (const Case& c : cases) {
        Play(c.type, c.submode, c.level, c.vehicle);
        for (int i = 0; i < static_cast<int>(40 / frameTime) && !Active("Canvas/HUD"); ++i)
            Step();
        ASSERT_TRUE(Active("Canvas/HUD")) << c.what;
        StepSeconds(3); // the camera settles behind the vehicle standing at the start
        engine::GameObject& driven = gm().vehicleObj.get();
        ASSERT_NE(driven.name.find(std::to_string(c.driven)), std::string::npos) << c.what << ": " << driven.name;
        const auto part = [&](const std::string& path) -> engine::Transform& {
            engine::Transform* t = driven.transform().Find(path);
            if (!t) throw std::runtime_error(driven.name + " has no " + path);
            return *t;
        };
        const engine::Transform& root = driven.transform();
        const float radius = driven.GetComponent<physics::VehicleController>()->wheelRadius;
        // Where the rear tyres stand, and the ground ten metres ahead of the front bumper.
        float lowest = 0;
        Vec3 contact{0};
        for (const char* wheel : {"Wheels/WheelRL", "Wheels/WheelRR"}) {
            contact = part(wheel).position() - root.up() * radius;
            lowest = std::max(lowest, Down(contact));
        }
        Vec3 ahead = part("Body/FrontBumper").position() + root.forward() * 10.0f;
        ahead.y = contact.y;
        const float roof = Down(part("Body/Roof").position());
        EXPECT_LT(lowest, 0.97f) << c.what << ": the rear tyres are off the bottom of the picture";
        EXPECT_LT(lowest - roof, 0.45f) << c.what << ": the vehicle fills too much of the picture";
        EXPECT_LT(Down(ahead), roof) << c.what << ": the road ahead is hidden behind the vehicle";
    }
}

} // namespace
} // namespace gameplay_test
