#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace track {

// Part of a level that belongs to some game types only: when it wakes in any other, it hides its
// object (a parking level's lot and the monster truck's course share one level object).
class GameTypeOnly final : public engine::Behaviour {
public:
    std::vector<int> gameTypes;

    void Awake() override;

    static inline const engine::TypeInfo<GameTypeOnly> type{
        "GameTypeOnly", engine::Fields{{"gameTypes", &GameTypeOnly::gameTypes}}};
};

} // namespace track
