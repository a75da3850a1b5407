// scene.load, scene.current and find.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "app/automation/Targets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace app {
namespace {

engine::Value Current(Automation& a) {
    const auto& scenes = a.engine().scenes();
    return {{"name", scenes.activeSceneName()},
            {"index", scenes.activeSceneIndex()},
            {"loadPending", scenes.loadPending()}};
}

// The load completes (every new object awake and enabled) before the answer; Start runs with
// the next frame, as for any load.
engine::Value Load(Automation& a, const Args& args) {
    const std::string name = args.String("name");
    if (!a.engine().scenes().Has(name)) throw RequestError("there is no scene named '" + name + "'");
    a.engine().scenes().LoadSceneNow(name);
    return Current(a);
}

engine::Value CurrentOp(Automation& a, const Args&) { return Current(a); }

engine::Value Find(Automation& a, const Args& args) {
    const std::string path = args.String("path");
    if (path.empty()) throw RequestError("'path' must not be empty");
    const engine::GameObject* object = a.engine().FindPath(path);
    if (!object) return {{"exists", false}, {"path", path}};
    return Describe(*object);
}

const OpRegistration kLoad{{"scene.load", {"name"}, Load}};
const OpRegistration kCurrent{{"scene.current", {}, CurrentOp}};
const OpRegistration kFind{{"find", {"path"}, Find}};

} // namespace
} // namespace app
