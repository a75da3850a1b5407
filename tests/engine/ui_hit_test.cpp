/*
 * Checks which UI element a press lands on and when press and release together make a click.
 * Scenes are built from JSON text with a Log object that records which button ran. Each test sends
 * pointer events at screen points and compares the recorded names in order, or asks the event
 * system whether a pointer is over an element.
 */
#include "testkit/EngineFixture.h"
#include "ui_test_scene.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

namespace {

using engine::Vec2;
using uitest::ButtonObject;
using uitest::CanvasObject;

class UiHitTest : public testkit::EngineTest {
protected:
    std::vector<std::string>& Calls() { return Find("Log").GetComponent<uitest::Recorder>()->calls; }
    // Press and release share the point and the finger, which together make a click; a release
    // somewhere else would not.
    void Tap(Vec2 at, int finger = 0) {
        engine::ui::PointerPressed(finger, at);
        engine::ui::PointerReleased(finger, at);
    }
};

// The screen is 1920×1080 headless, so screen pixels are canvas units; the canvas centre is (960, 540).
TEST_F(UiHitTest, TapReachesTheTopmostPressableElement) {
    // Offsets are from the canvas centre, so A spans x 860 to 1060 and B 910 to 1110, both y 490
    // to 590. A tap at x = 1000 hits both, one at 880 only A.
    const std::string a = ButtonObject("A", 0, 0, 200, 100);
    const std::string b = ButtonObject("B", 50, 0, 200, 100);
    struct Case {
        const char* what;
        std::string objects;
        Vec2 tap;
        // Names of the buttons that ran; an empty list means the tap must run none.
        std::vector<std::string> expected;
    };
    // Where two canvases compete, the row works against the simpler rule: A wins by sorting order
    // although C2 comes later, and the overlay wins although the other canvas has sorting order 9.
    // In the mask row the window spans x 910 to 1010, so 1040 is inside A but cut off.
    const Case cases[] = {
        {"the later sibling is on top", CanvasObject("C", a + "," + b), {1000, 540}, {"B"}},
        {"only the lower one is under the point", CanvasObject("C", a + "," + b), {880, 540}, {"A"}},
        {"an inactive element catches nothing",
         CanvasObject("C", a + "," + ButtonObject("B", 50, 0, 200, 100, "", "", R"("active": false, )")),
         {1000, 540},
         {"A"}},
        {"a non-interactable button still blocks what lies under it",
         CanvasObject("C", a + "," + ButtonObject("B", 50, 0, 200, 100, R"(, "interactable": false)")),
         {1000, 540},
         {}},
        {"a graphic that catches no presses lets them through",
         CanvasObject("C", a + "," + ButtonObject("B", 50, 0, 200, 100, "", R"(, "raycastTarget": false)")),
         {1000, 540},
         {"A"}},
        {"a label on a button passes the press to the button",
         CanvasObject(
             "C",
             R"({"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
             {"type": "Button", "onClick": [{"target": "Log", "method": "UiTestRecorder.Hit", "args": ["A"]}]}],
             "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]})"),
         {960, 540},
         {"A"}},
        {"a canvas sorted higher is on top of a later one",
         CanvasObject("C1", a, R"(, "sortingOrder": 5)") + "," + CanvasObject("C2", b),
         {1000, 540},
         {"A"}},
        {"an overlay is on top of a camera-space canvas",
         CanvasObject("C1", a) + "," + CanvasObject("C2", b, R"(, "renderMode": 1, "sortingOrder": 9)"),
         {1000, 540},
         {"A"}},
        {"a mask clips presses outside its window",
         CanvasObject(
             "C",
             R"({"name": "Window", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "RectMask"}],
             "children": [)" +
                 a + "]}"),
         {1040, 540},
         {}},
        {"a switched-off canvas catches nothing",
         CanvasObject("C", a, R"(, "enabled": false)"),
         {960, 540},
         {}},
        {"nothing under the point", CanvasObject("C", a + "," + b), {10, 10}, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading the scene anew for each row gives it an empty list of calls, which the
        // comparison of the whole list depends on.
        LoadSceneText(R"({"objects": [)" + uitest::LogObject() + "," + c.objects + "]}",
                      "Case" + std::to_string(i++));
        Tap(c.tap);
        EXPECT_EQ(Calls(), c.expected);
    }
}

TEST_F(UiHitTest, ReleaseElsewhereDoesNotClickAndEachFingerIsFollowedAlone) {
    LoadSceneText(
        R"({"objects": [)" + uitest::LogObject() + "," +
        CanvasObject("C", ButtonObject("A", -300, 0, 200, 100) + "," + ButtonObject("B", 300, 0, 200, 100)) +
        "]}");
    // The buttons are centred at x = 660 and x = 1260.
    engine::ui::PointerPressed(0, {660, 540});
    engine::ui::PointerReleased(0, {100, 100}); // slid off before letting go
    EXPECT_TRUE(Calls().empty());

    // Both fingers are down at once and lift in the opposite order, so B is recorded first. If one
    // pressed element were shared by all fingers, the second press would replace A and its click
    // would be lost.
    engine::ui::PointerPressed(1, {660, 540});
    engine::ui::PointerPressed(2, {1260, 540});
    engine::ui::PointerReleased(2, {1260, 540});
    engine::ui::PointerReleased(1, {660, 540});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(UiHitTest, IsPointerOverGameObjectFollowsThePointer) {
    LoadSceneText(R"({"objects": [)" + uitest::LogObject() + "," +
                  CanvasObject("C", ButtonObject("A", 0, 0, 200, 100)) + "]}");
    engine::ui::PointerPressed(3, {960, 540});
    EXPECT_TRUE(engine::ui::EventSystem::IsPointerOverGameObject(3));
    // Lifting a finger ends its pointer, so the answer turns false although the position is the
    // same.
    engine::ui::PointerReleased(3, {960, 540});
    EXPECT_FALSE(engine::ui::EventSystem::IsPointerOverGameObject(3));
    // The mouse has a position without being pressed, so moving it is enough. The call without an
    // argument answers for the mouse here.
    engine::ui::PointerMoved(engine::ui::PointerEventData::kMouse, {100, 100});
    EXPECT_FALSE(engine::ui::EventSystem::IsPointerOverGameObject());
    engine::ui::PointerMoved(engine::ui::PointerEventData::kMouse, {960, 540});
    EXPECT_TRUE(engine::ui::EventSystem::IsPointerOverGameObject());
}

} // namespace
