#pragma once

#include "engine/core/TypeInfo.h"

namespace frontend {

// A settings switch for the touch controls' interface compatibility mode. The touch controls
// read `TouchControlsCompatibility()` when they lay out their pads.
class UICompatibility final : public engine::Behaviour {
public:
    void SetCompatibility(int value);

    static const engine::TypeInfo<UICompatibility> type;
};

// The touch controls' interface compatibility setting (0 by default).
int TouchControlsCompatibility();

} // namespace frontend
