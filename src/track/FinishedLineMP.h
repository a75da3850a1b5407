#pragma once

#include "engine/core/TypeInfo.h"

// The computer cars' finish line: the race ends when the second computer car crosses it.
class FinishedLineMP final : public engine::Behaviour {
public:
    int aICount = 0;

    void OnTriggerEnter(engine::Collider& other) override;

    static inline const engine::TypeInfo<FinishedLineMP> type{"FinishedLineMP",
                                                             engine::Fields{{"aICount", &FinishedLineMP::aICount}}};
};
