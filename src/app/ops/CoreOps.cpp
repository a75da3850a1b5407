// hello, step and the application events.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <cmath>

namespace app {
namespace {

constexpr long long kMaxStepFrames = 1'000'000; // a bound so a typo cannot hang the caller for hours

std::vector<std::string> Available() {
    std::vector<std::string> out;
    for (const auto& name : OpTable::Global().names())
        if (!OpTable::Global().MissingSystem(name)) out.push_back(name);
    return out;
}

engine::Value Hello(Automation& a, const Args&) {
    return {{"version", STUNT_VERSION},
            {"scenes", a.engine().scenes().names()},
            {"scene", a.engine().scenes().activeSceneName()},
            {"frameTime", a.frameTime()},
            {"seed", a.seed()},
            {"ops", Available()},
            {"pending", OpTable::Global().pendingNames()}};
}

engine::Value Step(Automation& a, const Args& args) {
    if (args.Has("frames") == args.Has("seconds")) throw RequestError("give either 'frames' or 'seconds'");
    long long frames = 0;
    if (args.Has("frames")) {
        frames = args.Int("frames", 0, kMaxStepFrames);
    } else {
        const double limit = static_cast<double>(kMaxStepFrames) * a.frameTime();
        frames = static_cast<long long>(std::ceil(args.Number("seconds", 0, limit) / a.frameTime() - 1e-9));
    }
    for (long long i = 0; i < frames; ++i)
        a.engine().Frame(a.frameTime());
    const auto& time = a.engine().time();
    return {
        {"frame", time.frameCount}, {"time", time.time}, {"scene", a.engine().scenes().activeSceneName()}};
}

// The app going to the background and coming back; a repeat of the current state changes nothing.
engine::Value Pause(Automation&, const Args&) {
    engine::Application::SetPaused(true);
    return {{"paused", true}};
}

engine::Value Resume(Automation&, const Args&) {
    engine::Application::SetPaused(false);
    return {{"paused", false}};
}

// As when the game quits itself: the server stops after this answer and the game then receives
// OnApplicationQuit as it shuts down.
engine::Value Quit(Automation&, const Args&) {
    engine::Application::Quit();
    return engine::Value::object();
}

const OpRegistration kHello{{"hello", {}, Hello}};
const OpRegistration kStep{{"step", {"frames", "seconds"}, Step}};
const OpRegistration kPause{{"app.pause", {}, Pause}};
const OpRegistration kResume{{"app.resume", {}, Resume}};
const OpRegistration kQuit{{"app.quit", {}, Quit}};

} // namespace
} // namespace app
