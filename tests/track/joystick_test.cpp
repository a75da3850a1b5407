#include "testkit/EngineFixture.h"

#include "engine/app/Screen.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "track/Joystick.h"

namespace {

using engine::Vec2;

// A pad 400 units across at the bottom left of a 1920 x 1080 canvas, the screen the same size.
class JoystickTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1920, 1080);
        LoadSceneText(R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1920, 1080]}], "children": [
            {"name": "Pad", "layer": "UI", "transform": {"position": [300, 300, 0]}, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [400, 400]},
                {"type": "Image", "sprite": "joystick"}, {"type": "Joystick", "knob": "Canvas/Pad/Knob"}],
             "children": [{"name": "Knob", "layer": "UI", "components": [
                {"type": "RectTransform", "sizeDelta": [150, 150]}, {"type": "Image", "raycastTarget": false}]}]},
            {"name": "Elsewhere", "layer": "UI", "transform": {"position": [1500, 500, 0]}, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200]},
                {"type": "Image"}]}]}]})");
        Step();
        pad = Find("/Canvas/Pad").GetComponent<track::Joystick>();
        centre = Find("/Canvas/Pad").GetComponent<engine::ui::RectTransform>()->ScreenCentre();
    }
    // A finger at `offset` radii from the pad's centre.
    Vec2 At(Vec2 offset) const { return centre + offset * 200.0f; }
    Vec2 Knob() {
        const engine::Vec3 p = Find("/Canvas/Pad/Knob").transform().localPosition();
        return {p.x, p.y};
    }

    track::Joystick* pad = nullptr;
    Vec2 centre{0, 0};
};

// A finger pressed on the pad and dragged: the axis is the offset over the radius with the dead
// zone (0.15 of the radius) taken out, full at the edge and held there beyond it; the knob shows
// the finger, kept inside the pad.
TEST_F(JoystickTest, DraggingOnThePadGivesTheAxis) {
    struct Case {
        const char* name;
        Vec2 drag; // in radii from the centre
        Vec2 axis;
        Vec2 knob; // canvas units from the centre
    };
    const Case cases[] = {
        {"the centre", {0, 0}, {0, 0}, {0, 0}},
        {"inside the dead zone", {0.1f, -0.1f}, {0, 0}, {20, -20}},
        {"just past the dead zone", {0, 0.235f}, {0, 0.1f}, {0, 47}},
        {"half way up", {0, 0.575f}, {0, 0.5f}, {0, 115}},
        {"at the right edge", {1, 0}, {1, 0}, {200, 0}},
        {"beyond the edge down", {0, -2.5f}, {0, -1}, {0, -200}},
        {"diagonal to the edge", {0.6f, 0.8f}, {0.6f, 0.8f}, {120, 160}},
        {"far out on the diagonal", {3, 3}, {0.7071f, 0.7071f}, {141.4f, 141.4f}},
    };
    engine::ui::PointerPressed(7, At({0, 0}));
    ASSERT_TRUE(pad->held());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::PointerMoved(7, At(c.drag));
        EXPECT_NEAR(pad->axis.x, c.axis.x, 1e-3);
        EXPECT_NEAR(pad->axis.y, c.axis.y, 1e-3);
        EXPECT_NEAR(Knob().x, c.knob.x, 0.5);
        EXPECT_NEAR(Knob().y, c.knob.y, 0.5);
    }
    engine::ui::PointerReleased(7, At({3, 3}));
    EXPECT_FALSE(pad->held());
    EXPECT_EQ(pad->axis, Vec2(0, 0)) << "let go, it centres";
    EXPECT_EQ(Knob(), Vec2(0, 0));
}

// Only a finger that pressed on the pad moves it: a press elsewhere, a second finger on the pad
// and its release leave the first finger's axis alone, and the pad switched off lets go.
TEST_F(JoystickTest, TheFingerThatPressedItHoldsIt) {
    engine::ui::PointerPressed(
        1, Find("/Canvas/Elsewhere").GetComponent<engine::ui::RectTransform>()->ScreenCentre());
    engine::ui::PointerMoved(1, At({0, 0.5f}));
    EXPECT_FALSE(pad->held());
    EXPECT_EQ(pad->axis, Vec2(0, 0));

    engine::ui::PointerPressed(2, At({1, 0}));
    engine::ui::PointerPressed(3, At({-1, 0}));
    engine::ui::PointerMoved(3, At({0, -1}));
    EXPECT_NEAR(pad->axis.x, 1, 1e-3);
    engine::ui::PointerReleased(3, At({0, -1}));
    EXPECT_TRUE(pad->held());
    EXPECT_NEAR(pad->axis.x, 1, 1e-3);

    Find("/Canvas/Pad").SetActive(false);
    EXPECT_FALSE(pad->held());
    EXPECT_EQ(pad->axis, Vec2(0, 0));
}

// Keys, a controller's stick or automation move the knob where a finger would hold it for the
// same axis; a finger on the pad wins over them.
TEST_F(JoystickTest, TheKnobFollowsTheStickWhateverMovesIt) {
    struct Case {
        Vec2 stick;
        Vec2 knob;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},     {{0, 1}, {0, 200}},           {{-1, 0}, {-200, 0}},
        {{0, 0.5f}, {0, 115}}, {{0.6f, -0.8f}, {120, -160}}, {{0, 0.0001f}, {0, 0}},
    };
    for (const Case& c : cases) {
        pad->Follow(c.stick);
        EXPECT_NEAR(Knob().x, c.knob.x, 0.5) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(Knob().y, c.knob.y, 0.5) << c.stick.x << "," << c.stick.y;
        EXPECT_EQ(pad->axis, Vec2(0, 0)) << "the knob shows the stick; the pad's own axis stays the finger's";
    }
    engine::ui::PointerPressed(4, At({-1, 0}));
    pad->Follow({0, 1});
    EXPECT_NEAR(Knob().x, -200, 0.5) << "the finger holds it";
}

// The axis over the offset alone, for dead zones content may set.
TEST(JoystickAxis, TheDeadZoneIsTakenOutOfTheRange) {
    struct Case {
        Vec2 offset;
        float deadZone;
        Vec2 axis;
    };
    const Case cases[] = {
        {{0.5f, 0}, 0, {0.5f, 0}},     {{0.5f, 0}, 0.5f, {0, 0}},
        {{0.75f, 0}, 0.5f, {0.5f, 0}}, {{0, 1}, 0.5f, {0, 1}},
        {{0, 0}, 0, {0, 0}},           {{0, 4}, 2, {0, 1}}, // a dead zone past the edge is capped
    };
    for (const Case& c : cases) {
        const Vec2 axis = track::Joystick::AxisFor(c.offset, c.deadZone);
        EXPECT_NEAR(axis.x, c.axis.x, 1e-4);
        EXPECT_NEAR(axis.y, c.axis.y, 1e-4);
    }
}

} // namespace
