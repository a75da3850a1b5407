#include "track/TrackObjects.h"

#include "engine/core/TypeInfo.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"
#include "physics/Rigidbody.h"
#include "state/StoredKeys.h"

#include <string>

namespace track {

gameplay::GameManager& Run() {
    if (gameplay::GameManager* gm = gameplay::GameManager::instance.getOrNull()) return *gm;
    throw engine::MissingReference("GameManager.instance is not set: no level run is going on");
}

gameplay::GameManager* RunOrNull() { return gameplay::GameManager::instance.getOrNull(); }

void CallRun(std::string_view operation, const engine::Value& args) {
    gameplay::GameManager& gm = Run();
    const engine::Operation* op = gameplay::GameManager::type.FindOperation(operation);
    if (!op) throw engine::BadValue("GameManager publishes no operation " + std::string(operation));
    op->Call(gm, args);
}

void CallOn(engine::GameObject& object, std::string_view operation, const engine::Value& args) {
    for (const auto& c : object.components()) {
        if (c->destroyRequested()) continue;
        if (const engine::Operation* op = c->typeInfo().FindOperation(operation)) {
            op->Call(*c, args);
            return;
        }
    }
    throw engine::BadValue("no component on '" + object.name + "' publishes " + std::string(operation));
}

void PlaySound(engine::GameObject& object) {
    gameplay::RequireComponent<engine::AudioSource>(object, "sound object")->Play();
}
void PlaySound(const engine::Ref<engine::GameObject>& object) { PlaySound(object.get()); }

physics::Rigidbody& VehicleBody() {
    return *gameplay::RequireComponent<physics::Rigidbody>(Run().vehicleObj.get(), "GameManager.vehicleObj");
}

engine::Camera& DrivingCamera() { return gameplay::DrivingCamera(Run()); }

int StoredMode() { return state::Get(state::keys::Mode); }

} // namespace track
