#pragma once

namespace engine {
class Transform;
}

namespace app::replay {

// The vehicle the player drives in the level run on screen, or nullptr when there is none.
const engine::Transform* PlayerVehicle();

} // namespace app::replay
