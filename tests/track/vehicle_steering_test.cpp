#include "DrivingFixture.h"

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandler.h"
#include "track/Steeringwheel.h"

namespace driving_test {
namespace {

using engine::Vec2;

// The steering wheel on a canvas, aimed at the scene's vehicle input.
constexpr const char* kWheel = R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Placeholder"},
    {"name": "Wheel", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                                     {"type": "Image", "enabled": false},
                                     {"type": "Steeringwheel", "UI_Element": "Canvas/Wheel", "inp": "Input",
                                      "tempStreeing": "Canvas/Placeholder"}]}]})";

class SteeringTest : public DrivingTest {
protected:
    void SetUp() override {
        Load(kWheel);
        wheel = Find("/Canvas/Wheel").GetComponent<track::Steeringwheel>();
        trigger = Find("/Canvas/Wheel").GetComponent<engine::ui::EventTrigger>();
    }
    // A pointer event at `offset` from the wheel's centre on screen.
    engine::ui::PointerEventData At(Vec2 offset) const {
        engine::ui::PointerEventData e;
        e.position = wheel->rectT->ScreenCentre() + offset;
        return e;
    }
    track::Steeringwheel* wheel = nullptr;
    engine::ui::EventTrigger* trigger = nullptr;
};

// Turning round the centre adds the angle swept (clockwise on the right half, the other way on
// the left), up to 200 degrees each way; let go, the wheel springs back at 200 degrees a second.
// The input's steering is the angle over 200, and the car steers with it at its next step.
TEST_F(SteeringTest, DraggingRoundTheCentreTurnsTheWheelAndLettingGoSpringsItBack) {
    ASSERT_NE(trigger, nullptr) << "the wheel listens to its image's pointer events";
    trigger->OnPointerDown(At({0, 100})); // straight up: angle 0
    EXPECT_TRUE(wheel->wheelBeingHeld);
    trigger->OnDrag(At({100, 0})); // a quarter turn clockwise
    StepFixed(2);
    EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3);
    EXPECT_NEAR(input().steer, 0.45f, 1e-4);
    EXPECT_NEAR(car().steerInput, 0.45f, 1e-4);

    trigger->OnDrag(At({5, 5})); // inside the dead centre: no turn
    EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3);
    trigger->OnDrag(At({100, 100})); // the angle there was taken all the same
    EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3);
    trigger->OnDrag(At({1, -100})); // on round the right to the bottom
    trigger->OnDrag(At({-100, 0})); // and up the left: past the stop
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 200);
    trigger->OnDrag(At({-100, -100})); // back down the left: the other way
    EXPECT_NEAR(wheel->wheelAngle, 155, 1e-3);

    trigger->OnPointerUp(At({-100, -100}));
    EXPECT_FALSE(wheel->wheelBeingHeld);
    StepSeconds(0.5);
    EXPECT_NEAR(wheel->wheelAngle, 55, 2.0);
    EXPECT_NEAR(input().steer, wheel->wheelAngle / 200, 1e-4);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0) << "exactly centred, not past it";
    EXPECT_FLOAT_EQ(input().steer, 0);
}

// The first touch anywhere swaps the placeholder for the live wheel.
TEST_F(SteeringTest, TheFirstTouchShowsTheWheelInPlaceOfItsPlaceholder) {
    Step();
    EXPECT_TRUE(Find("/Canvas/Placeholder").activeSelf());
    EXPECT_FALSE(wheel->tmpstreeing);
    engine::Input::SetMouseButton(0, true);
    Step();
    engine::Input::SetMouseButton(0, false);
    EXPECT_FALSE(Find("/Canvas/Placeholder").activeSelf());
    EXPECT_TRUE(Find("/Canvas/Wheel").GetComponent<engine::ui::Graphic>()->enabled);
    EXPECT_TRUE(wheel->tmpstreeing);
}

} // namespace
} // namespace driving_test
