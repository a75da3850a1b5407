#pragma once

#include "engine/core/TypeInfo.h"

namespace track {

// Keeps its object on the player's vehicle, upright and facing the way the vehicle faces, for
// as long as it is shown: the drop zones' parachute, which stands beside the vehicles under
// their parent rather than inside them.
class FollowPlayerVehicle final : public engine::Behaviour {
public:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;

    static inline const engine::TypeInfo<FollowPlayerVehicle> type{"FollowPlayerVehicle"};
};

} // namespace track
