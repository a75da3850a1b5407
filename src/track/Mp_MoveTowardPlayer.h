#pragma once

#include "engine/core/TypeInfo.h"

namespace track {

// Moves its object (the podium camera) up to the player's car and stops there for good: closer
// after a win than after a loss.
class Mp_MoveTowardPlayer final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 17.5f;
    bool isStop = false;

    void Start() override;
    void Update() override;

    static inline const engine::TypeInfo<Mp_MoveTowardPlayer> type{
        "Mp_MoveTowardPlayer", engine::Fields{{"target", &Mp_MoveTowardPlayer::target},
                                              {"distance", &Mp_MoveTowardPlayer::distance},
                                              {"isStop", &Mp_MoveTowardPlayer::isStop}}};
};

} // namespace track
