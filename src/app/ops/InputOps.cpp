// input: the driving controls, set where every device sets them.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "engine/core/Engine.h"
#include "track/DriverControls.h"

namespace app {
namespace {

engine::Value Input(Automation& a, const Args& args) {
    const std::string control = args.String("control");
    auto& controls = a.engine().GetService<track::DriverControls>();
    controls.Set(control, args.Get("value"));
    const auto& s = controls.state();
    return {{"throttle", s.throttle}, {"brake", s.brake}, {"handbrake", s.handbrake}, {"nitro", s.nitro}, {"steer", s.steer}};
}

const OpRegistration kInput{{"input", {"control", "value"}, Input}};

} // namespace
} // namespace app
