// click and touch: the player's taps, on buttons by path or anywhere on the screen.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "app/automation/Targets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

#include <vector>

namespace app {
namespace {

// A tap at the button's centre, whatever covers it; refused when it could not take the tap.
engine::Value Click(Automation& a, const Args& args) {
    engine::GameObject& object = ObjectAt(a.engine(), args.String("path"));
    if (const std::string refused = engine::ui::EventSystem::Click(object); !refused.empty())
        throw RequestError(refused);
    return {{"path", engine::PathOf(object)}};
}

// Canvas coordinates (the 1920x1080 reference layout) to screen pixels, through the bottom
// screen canvas; without one they are taken as pixels.
engine::Vec2 ToScreen(const engine::Vec2& canvas) {
    std::vector<engine::ui::Canvas*> canvases;
    engine::ui::Canvas::ScreenCanvasesInDrawOrder(canvases);
    return canvases.empty() ? canvas : canvases.front()->CanvasToScreen(canvas);
}

engine::Value Touch(Automation&, const Args& args) {
    const std::string phase = args.String("phase");
    const engine::Vec2 canvas{static_cast<float>(args.Number("x", -1e6, 1e6)),
                              static_cast<float>(args.Number("y", -1e6, 1e6))};
    const int finger = args.Has("finger") ? static_cast<int>(args.Int("finger", 0, 9)) : 0;
    const engine::Vec2 screen = ToScreen(canvas);
    if (phase == "began")
        engine::ui::PointerPressed(finger, screen);
    else if (phase == "moved")
        engine::ui::PointerMoved(finger, screen);
    else if (phase == "ended")
        engine::ui::PointerReleased(finger, screen);
    else
        throw RequestError("'phase' must be \"began\", \"moved\" or \"ended\", not \"" + phase + "\"");
    return {{"screen", engine::Encode(screen)}};
}

const OpRegistration kClick{{"click", {"path"}, Click}};
const OpRegistration kTouch{{"touch", {"phase", "x", "y", "finger"}, Touch}};

} // namespace
} // namespace app
