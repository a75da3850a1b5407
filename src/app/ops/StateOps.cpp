// statics and play: the game-wide state and starting a level run as the menu does.
#include "app/Play.h"
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "app/automation/PlayArgs.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "state/GlobalConstant.h"

#include <string>
#include <vector>

namespace app {
namespace {

// Every change or none: a refused value restores the fields changed before it.
engine::Value Statics(Automation&, const Args& args) {
    if (args.Has("set")) {
        const engine::Value& changes = args.Get("set");
        if (!changes.is_object()) throw RequestError("'set' must be an object of field: value");
        const engine::Value before = state::GlobalConstant::Dump();
        std::vector<std::string> changed;
        try {
            for (const auto& [name, value] : changes.items()) {
                state::GlobalConstant::Set(name, value);
                changed.push_back(name);
            }
        } catch (const engine::BadValue& e) {
            for (const auto& name : changed)
                state::GlobalConstant::Set(name, before[name]);
            throw RequestError(std::string("GlobalConstant.") + e.what());
        }
    }
    return state::GlobalConstant::Dump();
}

engine::Value Play(Automation& a, const Args& args) {
    StartPlay(a.engine(), a.store(), ReadPlaySpec(args));
    return {{"scene", a.engine().scenes().activeSceneName()}};
}

const OpRegistration kStatics{{"statics", {"set"}, Statics}};
const OpRegistration kPlay{{"play", {"type", "submode", "level", "vehicle"}, Play}};

} // namespace
} // namespace app
