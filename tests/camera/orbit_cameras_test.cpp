// The customisation view's orbit cameras: presets that overlap, the pitch and zoom limits, and
// keeping above the water line.
#include "camera/CameraDrag.h"
#include "camera/CameraRotate.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerInput.h"
#include "testkit/EngineFixture.h"

namespace {

class OrbitCameraTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        LoadSceneText(R"({"objects": [
            {"name": "Centre", "transform": {"position": [0, 1, 0]}},
            {"name": "Orbit", "transform": {"position": [0, 2, -5]},
             "components": [{"type": "CameraRotate", "targetObject": "Centre"}]},
            {"name": "Drag", "transform": {"position": [0, 2, -25]},
             "components": [{"type": "CameraDrag", "TargetLookAt": "Centre"}]}]})");
        Step();
    }
    camera::CameraRotate& Orbit() { return *Find("/Orbit").GetComponent<camera::CameraRotate>(); }
    camera::CameraDrag& Drag() { return *Find("/Drag").GetComponent<camera::CameraDrag>(); }
};

// Each preset is a 20-frame sequence with its own steps; a second one started while the first
// runs moves the same values, so both steps add up until each sequence has run out.
TEST_F(OrbitCameraTest, APresetCalledDuringAnotherStepsTheSameValuesUntilBothHaveRun) {
    camera::CameraRotate& cam = Orbit();
    cam.SetMianPos(); // towards yaw 15: 0.75 a frame
    for (int f = 0; f < 4; ++f)
        Step();
    const float before = cam.xDeg;
    EXPECT_FLOAT_EQ(before, 5 * 0.75f);
    cam.SetRoofPaintPos(); // towards yaw 35 from 3.75: 1.5625 a frame
    EXPECT_FLOAT_EQ(cam.xDeg, before + 1.5625f);
    Step();
    EXPECT_FLOAT_EQ(cam.xDeg, before + 1.5625f + 0.75f + 1.5625f) << "both sequences stepped this frame";
    for (int f = 0; f < 25; ++f)
        Step();
    const float settled = cam.xDeg;
    EXPECT_GT(settled, 15.0f);
    EXPECT_LE(settled, 35.0f);
    Step();
    EXPECT_FLOAT_EQ(cam.xDeg, settled) << "both sequences have run out";
    EXPECT_GE(cam.desiredDistance, 4.0f);
}

TEST_F(OrbitCameraTest, TheDragCameraKeepsItsPitchLimitAndZoomsOnlyPastTheDeadZone) {
    camera::CameraDrag& cam = Drag();
    cam.mouseY = 80;
    engine::Input::SetAxis("Mouse Y", -3); // dragging down pitches up
    cam.OnDrag();
    EXPECT_FLOAT_EQ(cam.mouseY, 80) << "no higher than the limit";
    Step(); // the pointer's movements last one frame

    struct Case {
        float scroll;
        bool zooms;
    };
    for (const Case c : {Case{0.02f, false}, Case{-0.02f, false}, Case{0.03f, true}, Case{-0.5f, true}}) {
        SCOPED_TRACE(c.scroll);
        cam.Reset();
        engine::Input::SetAxis("Mouse ScrollWheel", c.scroll);
        cam.OnDrag();
        Step();
        if (c.zooms)
            EXPECT_FLOAT_EQ(cam.desiredDistance, std::clamp(25 - c.scroll * 5, 10.0f, 50.0f));
        else
            EXPECT_FLOAT_EQ(cam.desiredDistance, 25);
    }
}

// A finger moves the pointer axes as the mouse does (0.1 per pixel), so the view turns by touch.
TEST_F(OrbitCameraTest, AFingerDragsTheViewAsTheMouseDoes) {
    camera::CameraDrag& cam = Drag();
    engine::ui::PointerPressed(0, {500, 500});
    Step();
    engine::ui::PointerMoved(0, {530, 480});
    cam.OnDrag();
    EXPECT_FLOAT_EQ(cam.mouseX, 3 * 5.0f);
    EXPECT_FLOAT_EQ(cam.mouseY, 10 + 2 * 5.0f);
    engine::ui::PointerPressed(1, {900, 500});
    Step();
    engine::ui::PointerMoved(1, {990, 500});
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0) << "only the first finger is the pointer";
    engine::ui::PointerReleased(0, {530, 480});
    engine::ui::PointerReleased(1, {990, 500});
}

TEST_F(OrbitCameraTest, TheDragCameraAimsNoLowerThanTheWaterLine) {
    camera::CameraDrag& cam = Drag();
    cam.mouseY = -40;
    Step();
    EXPECT_FLOAT_EQ(cam.desiredPosition.y, 0.4f);
    for (int f = 0; f < 120; ++f)
        Step();
    EXPECT_NEAR(Find("/Drag").transform().position().y, 0.4f, 0.01f);
    cam.keepAboveWater = false;
    Step();
    EXPECT_LT(cam.desiredPosition.y, 0.0f);
}

} // namespace
