#pragma once

#include "engine/core/Math.h"

namespace engine {
class Engine;
} // namespace engine
namespace physics {
class VehicleController;
} // namespace physics

namespace track {

// The vehicle the player drives: the target of the scene's vehicle input. nullptr when no level
// run has spawned one.
physics::VehicleController* PlayerVehicle(engine::Engine& engine);

// Puts the player's vehicle at a pose (Euler degrees) at rest, as a respawn does, and lets the
// follow camera start afresh from there rather than swing across the jump. Throws
// std::runtime_error when there is no player vehicle.
void TeleportPlayerVehicle(engine::Engine& engine, const engine::Vec3& position,
                           const engine::Vec3& eulerDegrees);

} // namespace track
