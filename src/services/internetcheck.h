#pragma once

#include "engine/core/TypeInfo.h"

namespace services {

// A notice shown only while offline: when it becomes active with a network reachable it hides itself.
class internetcheck final : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;

    static inline const engine::TypeInfo<internetcheck> type{"internetcheck"};
};

} // namespace services
