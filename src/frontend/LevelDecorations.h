#pragma once

#include "engine/core/TypeInfo.h"

namespace frontend {

// Decorations of the level panels for beginners, both keyed to the unlocked-level counter of the
// current sub-mode.

// Makes its animator blink and shows its glow while at most five levels are open.
class blinkeffectstop final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> glow;

    void OnEnable() override;

    static const engine::TypeInfo<blinkeffectstop> type;
};

// A hint that stays `time` seconds while fewer than four levels are open, and not at all after.
class objfalse1 final : public engine::Behaviour {
public:
    float time = 0;

    void Start() override;
    void Time();

    static const engine::TypeInfo<objfalse1> type;
};

} // namespace frontend
