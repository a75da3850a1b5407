/*
 * Loads small scenes from JSON text and checks how UI components call the operations that content
 * binds to their events. Most scenes hold an object named Log whose Recorder keeps a list of
 * calls; a test clicks, points or sets a value, then compares that list, so both the order and the
 * number of calls matter. Other tests check the reasons given for a refused click, the errors for
 * malformed bindings, and the limits on slider, fill and text values.
 */
#include "testkit/EngineFixture.h"
#include "ui_test_scene.h"

#include "engine/content/ContentError.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Slider.h"

namespace {

using uitest::CanvasObject;

class UiBindingTest : public testkit::EngineTest {
protected:
    // Neither helper checks its lookup, so the loaded scene must contain Log with a Recorder, or a
    // Button at the given path.
    std::vector<std::string>& Calls() { return Find("Log").GetComponent<uitest::Recorder>()->calls; }
    engine::ui::Button& ButtonAt(const std::string& path) {
        return *Find(path).GetComponent<engine::ui::Button>();
    }
};

TEST_F(UiBindingTest, ClickRunsTheBoundOperationsInOrderAndReportsAFailingOneAlone) {
    // The four bindings count from 0, so the failing one is number 1. The third hides the panel
    // that holds the button, and the fourth must run all the same. The arguments come both as a
    // bare value and as a list.
    LoadSceneText(R"({"objects": [)" + uitest::LogObject() + "," + CanvasObject("C", R"(
        {"name": "Panel", "children": [{"name": "Close", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "Log", "method": "UiTestRecorder.Hit", "args": "first"},
            {"target": "Log", "method": "UiTestRecorder.Fail"},
            {"target": "C/Panel", "method": "GameObject.SetActive", "args": [false]},
            {"target": "Log", "method": "UiTestRecorder.Hit", "args": ["last"]}]}]}]})") +
                  "]}");
    // An empty string means the click went through; otherwise the result says why it did not. The
    // failing binding does not count as a refused click and shows up among the errors instead.
    EXPECT_EQ(engine::ui::EventSystem::Click(Find("/C/Panel/Close")), "");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first", "last"}));
    EXPECT_FALSE(Find("/C/Panel").activeSelf());
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Button.onClick on /C/Panel/Close: binding 1 (UiTestRecorder.Fail)"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("bound operation failed"), std::string::npos);
}

TEST_F(UiBindingTest, AutomationClickSaysWhyAButtonCannotBePressed) {
    // Each object is blocked for a different reason, and Loose lies outside the canvas, at the
    // root of the scene.
    LoadSceneText(
        R"({"objects": [)" + uitest::LogObject() + "," +
        CanvasObject("C", uitest::ButtonObject("Off", 0, 0, 10, 10, R"(, "interactable": false)") + "," +
                              uitest::ButtonObject("Hidden", 0, 0, 10, 10, "", "", R"("active": false, )") +
                              "," + R"({"name": "Plain", "components": [{"type": "Image"}]})") +
        R"(, {"name": "Loose", "components": [{"type": "Button"}]}]})");
    EXPECT_EQ(engine::ui::EventSystem::Click(Find("/C/Off")), "the Button at '/C/Off' is not interactable");
    EXPECT_EQ(engine::ui::EventSystem::Click(Find("/C/Hidden")), "'/C/Hidden' is hidden");
    EXPECT_EQ(engine::ui::EventSystem::Click(Find("/C/Plain")), "'/C/Plain' has no Button");
    EXPECT_EQ(engine::ui::EventSystem::Click(Find("/Loose")), "'/Loose' is not on a shown canvas");
    // The flag is looked at when the click comes, so assigning the field is enough and the scene
    // need not be loaded again.
    ButtonAt("/C/Off").interactable = true;
    EXPECT_EQ(engine::ui::EventSystem::Click(Find("/C/Off")), "");
    EXPECT_EQ(Calls(), std::vector<std::string>{"Off"});
    // The same press through the type table, as content and the automation `call` reach it.
    ButtonAt("/C/Off").typeInfo().FindOperation("Press")->Call(ButtonAt("/C/Off"), nullptr);
    // One entry comes from the accepted Click and one from Press; the four refused clicks added
    // none.
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(UiBindingTest, BadBindingsRefuseTheFileNamingThePlace) {
    // Log is object 0 and B is object 1 with the Button as its component 0, which is why each
    // error must name /objects/1/components/0/onClick. Only the binding between head and tail
    // varies.
    const std::string head = R"({"objects": [)" + uitest::LogObject() +
                             R"(, {"name": "B", "components": [{"type": "Button", "onClick": [)";
    const std::string tail = "]}]}]}";
    struct Case {
        const char* binding;
        // Only a part of the message, searched for within the full text.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"target": "Log", "method": "NoSuchType.Hit"})",
         "/objects/1/components/0/onClick: binding 0: unknown component type 'NoSuchType'"},
        {R"({"target": "Log", "method": "UiTestRecorder.Jump"})",
         "binding 0: UiTestRecorder has no operation 'Jump'"},
        {R"({"target": "Log", "method": "UiTestRecorder.Hit"})",
         "binding 0: UiTestRecorder.Hit takes 1 argument(s), the binding gives 0"},
        {R"({"target": "Log", "method": "UiTestRecorder.Fail", "args": [1]})",
         "UiTestRecorder.Fail takes 0 argument(s), the binding gives 1"},
        {R"({"target": "Log", "method": "Hit"})", "binding 0: method 'Hit' is not written as Type.Operation"},
        {R"({"target": "Nowhere", "method": "UiTestRecorder.Fail"})",
         "/onClick: no object at the path 'Nowhere' in this file"},
        {R"({"target": "B", "method": "UiTestRecorder.Fail"})",
         "binding 0: the object at 'B' has no UiTestRecorder"},
        {R"({"target": "B", "method": "GameObject.SetActive", "args": ["yes"]})",
         "binding 0: expected true or false"},
        {R"({"target": "B", "method": "GameObject.Destroy"})",
         "GameObject has no bindable operation 'Destroy'"},
        {R"({"method": "UiTestRecorder.Fail"})", "binding 0: expected \"target\": the path of an object"},
        {R"({"target": "Log", "method": "UiTestRecorder.Fail", "when": 1})", "binding 0: unknown key 'when'"},
        {R"("Log.Fail")", "binding 0: expected {\"target\""},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        try {
            // The load has to throw. ADD_FAILURE is reached only when it does not, and lets the
            // remaining rows run; an exception of another type is not caught here and ends the
            // test.
            LoadSceneText(head + c.binding + tail, "Bad" + std::to_string(i++));
            ADD_FAILURE() << "the file was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("/objects/1/components/0/onClick"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(UiBindingTest, SliderKeepsItsValueInRangeAndReportsChanges) {
    LoadSceneText(R"({"objects": [)" + uitest::LogObject() + "," + CanvasObject("C", R"(
        {"name": "Gear", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]}, {"type": "Image"},
            {"type": "Slider", "value": 7, "minValue": 0, "maxValue": 1,
             "onValueChanged": [{"target": "Log", "method": "UiTestRecorder.Value"}]}]})") +
                  "]}");
    auto& s = *Find("/C/Gear").GetComponent<engine::ui::Slider>();
    // The content asks for 7 in a range of 0 to 1. This correction at load is not reported, as the
    // final list of calls shows.
    EXPECT_FLOAT_EQ(s.value(), 1) << "content above the range reads clamped";
    // Clamped to 0, which is a change from 1 and gives the first report. Setting 0 next changes
    // nothing.
    s.SetValue(-3);
    s.SetValue(0); // no change: no report
    s.SetValue(0.25f);
    // From here the stored 0.25 reads as 0, and switching the flag adds no report of its own.
    s.wholeNumbers = true;
    EXPECT_FLOAT_EQ(s.value(), 0);
    // The slider is 200 wide around x = 960, so it starts at 860. The press at 1010 is 150 / 200 =
    // 0.75 along, which rounds to 1.
    engine::ui::PointerPressed(0, {860 + 150, 540}); // three quarters along, rounded to 1
    engine::ui::PointerReleased(0, {860 + 150, 540});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"value 0.000000", "value 0.250000", "value 1.000000"}));
}

TEST_F(UiBindingTest, FillAmountStaysBetweenEmptyAndFull) {
    LoadSceneText(
        R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "imageType": 3, "fillAmount": 1.5}]}]})");
    auto& bar = *Find("Bar").GetComponent<engine::ui::Image>();
    // Limits apply both to loaded content and to each assignment: 1.5 loads as 1, 1 - 0.175 gives
    // 0.825, and 0.825 - 2 stops at 0.
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
    bar.fillAmount -= 0.175f;
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.825f);
    bar.fillAmount -= 2;
    EXPECT_FLOAT_EQ(bar.fillAmount, 0);
    // Comparisons with NaN are false, so an ordinary clamp could let it through; the field must
    // turn it into 0.
    bar.fillAmount = std::nanf("");
    EXPECT_FLOAT_EQ(bar.fillAmount, 0);
}

TEST_F(UiBindingTest, InputFieldTakesPrintableTextUpToItsLimitAndEndsTheEditWhenTappedAway) {
    LoadSceneText(R"({"objects": [)" + uitest::LogObject() + "," + CanvasObject("C", R"(
        {"name": "Name", "components": [{"type": "RectTransform", "sizeDelta": [400, 80]}, {"type": "Image"},
            {"type": "InputField", "characterLimit": 5, "onEndEdit": [{"target": "Log", "method": "UiTestRecorder.Text"}]}]},
        {"name": "Elsewhere", "transform": {"position": [0, 300, 0]},
         "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]})") +
                  "]}");
    auto& field = *Find("/C/Name").GetComponent<engine::ui::InputField>();
    // Must leave no trace: the text checked below begins with Zo, and the five-character limit is
    // still all available.
    field.AppendText("ignored"); // not focused yet
    engine::ui::PointerPressed(0, {960, 540});
    engine::ui::PointerReleased(0, {960, 540});
    ASSERT_TRUE(field.isFocused());
    // Three characters are kept; the newline and the escape character are not printable and are
    // dropped.
    field.AppendText("Zoë\n\x1b");
    field.AppendText("\xC3\xA9t\xC3\xA9s"); // "étés": only two more characters fit
    // The limit counts characters, not bytes: these five take up seven bytes in UTF-8.
    EXPECT_EQ(field.text(), "Zo\xC3\xAB\xC3\xA9t");
    field.Backspace();
    EXPECT_EQ(field.text(), "Zo\xC3\xAB\xC3\xA9");
    // Elsewhere is centred 300 below the field, at (960, 840). The press alone ends the edit, with
    // no release needed, and onEndEdit reports the final text once.
    engine::ui::PointerPressed(0, {960, 840});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Calls(), std::vector<std::string>{"text Zo\xC3\xAB\xC3\xA9"});
}

} // namespace
