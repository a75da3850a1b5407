// input and teleport: the driving controls, set where every device sets them, and the player's
// vehicle moved as a respawn moves it.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "engine/core/Engine.h"
#include "physics/VehicleController.h"
#include "track/DriverControls.h"
#include "track/PlayerVehicle.h"

#include <cmath>
#include <string>

namespace app {
namespace {

constexpr double kWorldLimit = 1e5; // metres or degrees: far beyond any level

engine::Value Input(Automation& a, const Args& args) {
    const std::string control = args.String("control");
    auto& controls = a.engine().GetService<track::DriverControls>();
    controls.Set(control, args.Get("value"));
    const auto& s = controls.state();
    return {{"throttle", s.throttle},
            {"brake", s.brake},
            {"handbrake", s.handbrake},
            {"nitro", s.nitro},
            {"steer", s.steer}};
}

// Three finite numbers within the world's bounds.
engine::Vec3 Triple(const Args& args, const char* key) {
    const engine::Value& v = args.Get(key);
    const std::string name = std::string("'") + key + "'";
    if (!v.is_array() || v.size() != 3) throw RequestError(name + " must be [x, y, z]");
    engine::Vec3 out;
    for (int i = 0; i < 3; ++i) {
        const engine::Value& n = v[static_cast<std::size_t>(i)];
        const double d = n.is_number() ? n.get<double>() : NAN;
        if (!std::isfinite(d) || std::abs(d) > kWorldLimit)
            throw RequestError(name + " must be three numbers from -100000 to 100000");
        out[i] = static_cast<float>(d);
    }
    return out;
}

engine::Value Encode(const engine::Vec3& v) { return engine::Value::array({v.x, v.y, v.z}); }

// Without a rotation the vehicle keeps its heading and is set upright.
engine::Value Teleport(Automation& a, const Args& args) {
    physics::VehicleController* vehicle = track::PlayerVehicle(a.engine());
    if (!vehicle) throw RequestError("there is no player vehicle (no level run is driving one)");
    const engine::Vec3 position = Triple(args, "position");
    const engine::Vec3 rotation = args.Has("rotation")
                                      ? Triple(args, "rotation")
                                      : engine::Vec3(0, vehicle->transform().eulerAngles().y, 0);
    track::TeleportPlayerVehicle(a.engine(), position, rotation);
    const engine::Transform& t = vehicle->transform();
    return {{"position", Encode(t.position())}, {"rotation", Encode(t.eulerAngles())}};
}

const OpRegistration kInput{{"input", {"control", "value"}, Input}};
const OpRegistration kTeleport{{"teleport", {"position", "rotation"}, Teleport}};

} // namespace
} // namespace app
