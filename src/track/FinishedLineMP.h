#pragma once

#include "engine/core/TypeInfo.h"

#include <array>

namespace track {

// The computer cars' finish line: the race ends when the second computer car crosses it. A car
// counts once, however often its colliders touch the line (a car that bounces back over it or
// is put back on its path behind it is still one car).
class FinishedLineMP final : public engine::Behaviour {
public:
    int aICount = 0;

    void OnTriggerEnter(physics::Collider& other) override;

private:
    std::array<const engine::GameObject*, 16> counted_{};

    static inline const engine::TypeInfo<FinishedLineMP> type{
        "FinishedLineMP", engine::Fields{{"aICount", &FinishedLineMP::aICount}}};
};

} // namespace track
