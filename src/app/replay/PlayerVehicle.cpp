/*
 * Looks the vehicle up afresh through the current GameManager, giving nullptr when the manager or
 * its vehicle is missing.
 */
#include "app/replay/PlayerVehicle.h"

#include "gameplay/GameManager.h"

namespace app::replay {

const engine::Transform* PlayerVehicle() {
    const gameplay::GameManager* gm = gameplay::GameManager::instance.getOrNull();
    const engine::GameObject* vehicle = gm ? gm->vehicleObj.getOrNull() : nullptr;
    return vehicle ? &vehicle->transform() : nullptr;
}

} // namespace app::replay
