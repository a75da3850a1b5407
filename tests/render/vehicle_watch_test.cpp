// What the windowed mixer and the controller's motors learn from the driven car: the engine's
// revs climbing as it drives off, and a landing after a drop.
#include "GameplayFixture.h"

#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "render/VehicleWatch.h"
#include "track/DriverControls.h"

namespace {

using Control = track::DriverControls::Control;

class VehicleWatchTest : public gameplay_test::GameplayTest {
protected:
    // Steps the game and watches it for `seconds`; the strongest landing seen.
    float Run(double seconds, render::VehicleFeel& last) {
        float landing = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            last = watch.Update(static_cast<float>(frameTime));
            landing = std::max(landing, last.landingSpeed);
        }
        return landing;
    }
    render::VehicleWatch watch;
};

TEST_F(VehicleWatchTest, TheDrivenCarRevsUpAndADropEndsInALanding) {
    render::VehicleFeel feel = watch.Update(static_cast<float>(frameTime));
    EXPECT_EQ(feel.voice.engineGain, 0.0f) << "no run, no engine";

    Play(5, 16, 3); // parking: driving from the first frame
    Run(1, feel);
    EXPECT_EQ(feel.voice.engineGain, 1.0f);
    EXPECT_LT(feel.voice.engine.rpm, 1000.0f) << "idling at the start";

    engine->GetService<track::DriverControls>().Set(Control::Throttle, 1);
    Run(0.3, feel);
    const float early = feel.voice.engine.rpm;
    Run(1.5, feel);
    EXPECT_GT(feel.voice.engine.rpm, early) << "the revs climb with the speed";
    EXPECT_EQ(feel.voice.engine.load, 1.0f);
    EXPECT_EQ(feel.impactSpeed, 0.0f) << "driving off is no crash";

    engine->GetService<track::DriverControls>().Set(Control::Throttle, 0);
    physics::Rigidbody& body = gm().vehicleObj->GetComponent<physics::VehicleController>()->rigidbody();
    body.SetPosition(body.position() + engine::Vec3(0, 6, 0));
    body.SetVelocity(engine::Vec3(0));
    const float landing = Run(3, feel);
    EXPECT_GT(landing, 6.0f) << "about 10 m/s after a 6 m fall";
    EXPECT_LT(landing, 13.0f);
}

} // namespace
