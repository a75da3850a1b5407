/*
 * Circles its object around the player's vehicle, and leaves it still while there is no manager or
 * vehicle.
 */
#include "gameplay/camerroate.h"

#include "gameplay/GameManager.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gameplay {

namespace {
constexpr float kDegreesPerSecond = 40;
} // namespace

void camerroate::Update() {
    const GameManager* manager = GameManager::instance.getOrNull();
    const engine::GameObject* vehicle = manager ? manager->vehicleObj.getOrNull() : nullptr;
    if (!vehicle) return;
    // Scaling by frame time keeps the speed the same at any frame rate: 40 degrees per second is a
    // full circle in nine seconds.
    transform().RotateAround(vehicle->transform().position(), engine::kUp,
                             kDegreesPerSecond * engine::Time::deltaTime());
}

} // namespace gameplay
