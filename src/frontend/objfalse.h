#pragma once

#include "engine/core/TypeInfo.h"

// A message that goes away by itself: each time it is shown it hides its own object `time`
// seconds later.
class objfalse final : public engine::Behaviour {
public:
    float time = 2;

    void OnEnable() override;
    void Hide();

    static inline const engine::TypeInfo<objfalse> type{
        "objfalse", engine::Fields{{"time", &objfalse::time}}, engine::Operations{{"Hide", &objfalse::Hide}}};
};
