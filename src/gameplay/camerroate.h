#pragma once

#include "engine/core/TypeInfo.h"

namespace gameplay {

// A camera that circles the player's vehicle about the vertical axis at 40 degrees per second.
class camerroate final : public engine::Behaviour {
public:
    void Update() override;

    static inline const engine::TypeInfo<camerroate> type{"camerroate"};
};

} // namespace gameplay
