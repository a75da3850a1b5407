/*
 * Checks what a game script can read of keys, touches and axes in each frame, given input fed in
 * between frames. The tests push states through the Input setters and run frames with Step, while
 * a probe component in a one-object scene turns each frame into one string. Comparing the whole
 * list of strings pins down both the order of the states and how many frames each one lasts.
 */
#include "testkit/EngineFixture.h"

#include "engine/ui/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// Writes down, every Update, what the game would see of the keys and the first touch.
class InputProbe final : public engine::Behaviour {
public:
    std::vector<std::string> frames;
    void Update() override {
        std::string seen;
        if (Input::GetKeyDown(KeyCode::Escape)) seen += "down ";
        if (Input::GetKey("escape")) seen += "held ";
        if (Input::GetKeyUp(KeyCode::Escape)) seen += "up ";
        if (Input::touchCount() > 0)
            seen += "touch" + std::to_string(static_cast<int>(Input::GetTouch(0).phase)) + " ";
        if (Input::GetAxis("Mouse X") != 0) seen += "mouse ";
        frames.push_back(seen);
    }
    static inline const engine::TypeInfo<InputProbe> type{"UiTestInputProbe"};
};

class UiInputTest : public testkit::EngineTest {
protected:
    std::vector<std::string>& Frames() { return Find("P").GetComponent<InputProbe>()->frames; }
    void SetUp() override {
        LoadSceneText(R"({"objects": [{"name": "P", "components": [{"type": "UiTestInputProbe"}]}]})");
        // Runs the scene's first frame and drops its record, so the first entry a test sees
        // belongs to the first Step after its own input.
        Step();
        Frames().clear();
    }
};

TEST_F(UiInputTest, DownAndUpLastExactlyOneFrame) {
    Input::SetKey(KeyCode::Escape, true);
    Step(3);
    Input::SetKey(KeyCode::Escape, false);
    Step(2);
    Input::SetKey(KeyCode::Escape, true); // a tap between two frames: both flags, never held
    Input::SetKey(KeyCode::Escape, false);
    Step(2);
    EXPECT_EQ(Frames(),
              (std::vector<std::string>{"down held ", "held ", "held ", "up ", "", "down up ", ""}));
}

TEST_F(UiInputTest, TouchesAndMouseMovementsAreSeenFrameByFrame) {
    Input::SetTouch(4, TouchPhase::Began, {10, 10});
    Input::SetTouch(4, TouchPhase::Ended, {10, 10}); // ended before any frame saw it
    Step(3);
    Input::SetTouch(5, TouchPhase::Began, {10, 10});
    Step();
    Input::SetTouch(5, TouchPhase::Moved, {30, 10});
    Input::SetAxis("Mouse X", 0.5f);
    // The movement and the axis value last one frame each: the second of these frames reads phase
    // 2 and no mouse entry, though nothing was set in between.
    Step(2);
    Input::SetTouch(5, TouchPhase::Ended, {30, 10});
    Step(2);
    EXPECT_EQ(Frames(), (std::vector<std::string>{"touch0 ", "touch3 ", "", "touch0 ", "touch1 mouse ",
                                                  "touch2 ", "touch3 ", ""}));
}

TEST_F(UiInputTest, UnknownNamesAreRefusedNotReadAsReleased) {
    EXPECT_THROW(Input::GetKey("hyperspace"), std::invalid_argument);
    EXPECT_THROW(Input::GetAxis("Throttle"), std::invalid_argument);
    // Setting an unknown axis makes its name readable, and the 3 comes back limited to 1.
    Input::SetAxis("Throttle", 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 1);
    EXPECT_THROW(Input::GetTouch(0), engine::IndexOutOfRange);
}

} // namespace
