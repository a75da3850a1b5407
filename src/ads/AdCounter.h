#pragma once

#include "engine/core/TypeInfo.h"

namespace ads {

// The menu's idle interstitial: 25 s after its object becomes active, and again 25 s after each
// interstitial ends or fails (the ad layer clears GlobalConstant.AdCountDone then).
class AdCounter final : public engine::Behaviour {
public:
    float AdCount = 0;

    void OnEnable() override;
    void Update() override;

    static inline const engine::TypeInfo<AdCounter> type{"AdCounter",
                                                         engine::Fields{{"AdCount", &AdCounter::AdCount}}};
};

} // namespace ads
