/*
 * Shared lookups for the track objects: the running level, its vehicle body and camera, and
 * operations called by name. Run throws when no level is going on, while RunOrNull lets the caller
 * carry on without one.
 */
#include "track/TrackObjects.h"

#include "engine/core/TypeInfo.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "physics/Rigidbody.h"
#include "state/StoredKeys.h"
#include "track/DrivingHost.h"

#include <string>

namespace track {

DrivingHost& Run() {
    if (DrivingHost* run = DrivingHost::current()) return *run;
    throw engine::MissingReference("GameManager.instance is not set: no level run is going on");
}

DrivingHost* RunOrNull() { return DrivingHost::current(); }

void CallOn(engine::GameObject& object, std::string_view operation, const engine::Value& args) {
    for (const auto& c : object.components()) {
        // A component awaiting destruction is passed over, so a live one later in the list can
        // still answer.
        if (c->destroyRequested()) continue;
        if (const engine::Operation* op = c->typeInfo().FindOperation(operation)) {
            op->Call(*c, args);
            return;
        }
    }
    throw engine::BadValue("no component on '" + object.name + "' publishes " + std::string(operation));
}

void PlaySound(engine::GameObject& object) {
    RequireComponent<engine::AudioSource>(object, "sound object")->Play();
}
void PlaySound(const engine::Ref<engine::GameObject>& object) { PlaySound(object.get()); }

physics::Rigidbody& VehicleBody() {
    return *RequireComponent<physics::Rigidbody>(Run().vehicleObj.get(), "GameManager.vehicleObj");
}

// The call with an argument picks another overload, one that takes the run, so this does not call
// itself.
engine::Camera& DrivingCamera() { return track::DrivingCamera(Run()); }

int StoredMode() { return state::Get(state::keys::Mode); }

} // namespace track
