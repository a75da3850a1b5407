#pragma once

#include "engine/core/TypeInfo.h"

namespace camera {

// The third-person camera of the on-foot character: it stands behind and above the figure,
// swings round after the way the figure faces, looks at its shoulders, and comes in closer
// rather than pass through a wall, a vehicle or the ground behind the figure.
class CharacterCamera final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target; // the walking character (its origin at the feet)
    float distance = 5.5f;                  // metres behind the look point
    float height = 1.6f;                    // metres above the look point
    float lookHeight = 1.5f;                // the look point above the feet
    float turnRate = 3;                     // how fast it swings round behind (1/s)
    float clearance = 0.3f;                 // kept from what blocks the view

    void OnEnable() override;
    void LateUpdate() override;

    static const engine::TypeInfo<CharacterCamera> type;

private:
    void Place(float dt);
    float yaw_ = 0;
};

} // namespace camera
