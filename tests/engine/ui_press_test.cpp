#include "testkit/EngineFixture.h"
#include "ui_test_scene.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;
using uitest::CanvasObject;

class UiPressTest : public testkit::EngineTest {
protected:
    std::vector<std::string>& Calls() { return Find("Log").GetComponent<uitest::Recorder>()->calls; }
};

// A pedal: press and release bindings, as the on-screen accelerator and nitro use.
std::string Pedal(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
           R"(, 0, 0]}, "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
        {"type": "Button",
         "onPointerDown": [{"target": "Log", "method": "UiTestRecorder.Hit", "args": [")" +
           name + R"( down"]}],
         "onPointerUp": [{"target": "Log", "method": "UiTestRecorder.Hit", "args": [")" +
           name + R"( up"]}]}]})";
}

TEST_F(UiPressTest, HeldControlsGetTheirReleaseEvenWhenTheyStopBeingInteractable) {
    LoadSceneText(R"({"objects": [)" + uitest::LogObject() + "," +
                  CanvasObject("C", Pedal("Gas", 300) + "," + Pedal("Nitro", -300)) + "]}");
    auto* nitro = Find("Nitro").GetComponent<engine::ui::Button>();

    engine::ui::PointerPressed(0, {1260, 540}); // gas with one finger
    engine::ui::PointerPressed(1, {660, 540});  // nitro with another
    nitro->interactable = false;                // the game greys nitro out while it boosts
    engine::ui::PointerReleased(1, {660, 540});
    EXPECT_TRUE(Find("Gas").GetComponent<engine::ui::Button>()->isPressed());
    engine::ui::PointerReleased(0, {1260, 540});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Gas down", "Nitro down", "Nitro up", "Gas up"}));

    Calls().clear();
    engine::ui::PointerPressed(1, {660, 540}); // not interactable: the press is not taken
    engine::ui::PointerReleased(1, {660, 540});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UiPressTest, DragOnAButtonInAStripScrollsAndCancelsThePress) {
    // A 600-wide window on a 2000-wide strip of buttons, left edges aligned.
    LoadSceneText(R"({"objects": [)" + uitest::LogObject() + "," + CanvasObject("C", R"(
        {"name": "Strip", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]}, {"type": "Image"}, {"type": "RectMask"},
                                         {"type": "ScrollRect", "content": "C/Strip/Content", "vertical": false}],
         "children": [{"name": "Content", "transform": {"position": [700, 0, 0]},
                       "components": [{"type": "RectTransform", "sizeDelta": [2000, 200]}],
                       "children": [)" + Pedal("Level0", -900) + R"(]}]})") +
                  "]}");
    auto* content = Find("/C/Strip/Content").GetComponent<engine::ui::RectTransform>();
    ASSERT_FLOAT_EQ(content->frame().CanvasBounds().min.x, 660); // the window starts at 660

    engine::ui::PointerPressed(0, {760, 540}); // on Level0 (660..860)
    engine::ui::PointerMoved(0, {755, 540});   // under the drag threshold: still a press
    engine::ui::PointerMoved(0, {700, 540});   // a drag: the press is cancelled
    engine::ui::PointerMoved(0, {400, 540});
    engine::ui::PointerReleased(0, {400, 540});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Level0 down", "Level0 up"})) << "no click after a drag";
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 700 - 355); // what moved before the drag began stays put

    // Clamped: the strip's right end stops at the window's right edge.
    engine::ui::PointerPressed(0, {900, 540});
    engine::ui::PointerMoved(0, {-5000, 540});
    engine::ui::PointerReleased(0, {-5000, 540});
    const engine::ui::Rect bounds = content->frame().CanvasBounds();
    EXPECT_FLOAT_EQ(bounds.max().x, 1260);
}

TEST_F(UiPressTest, TriggerListenersSeePressDragAndReleaseOfTheWheel) {
    LoadSceneText(R"({"objects": [)" + CanvasObject("C", R"({"name": "Wheel", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]})") +
                  "]}");
    std::vector<std::string> seen;
    auto& trigger = engine::ui::EventTrigger::On(Find("Wheel"));
    trigger.onDown.AddListener([&](const engine::ui::PointerEventData& e) {
        seen.push_back("down " + std::to_string(int(e.position.x)));
    });
    trigger.onDrag.AddListener([&](const engine::ui::PointerEventData& e) {
        seen.push_back("drag " + std::to_string(int(e.delta.x)));
    });
    trigger.onUp.AddListener([&](const engine::ui::PointerEventData&) { seen.push_back("up"); });

    engine::ui::PointerPressed(0, {960, 540});
    engine::ui::PointerMoved(0, {965, 540}); // under the threshold
    engine::ui::PointerMoved(0, {980, 540});
    engine::ui::PointerMoved(0, {2000, 540}); // far off the wheel: a drag keeps its target
    engine::ui::PointerReleased(0, {2000, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"down 960", "drag 15", "drag 1020", "up"}));
}

} // namespace
