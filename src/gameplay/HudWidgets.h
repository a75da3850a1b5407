#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace gameplay {

// Small components of the driving HUD.

// A numeric countdown 3, 2, 1, GO, then the panel it guards.
class CounterTime final : public engine::Behaviour {
public:
    int count = 3;
    engine::Ref<engine::ui::Text> countDown;
    engine::Ref<engine::GameObject> gamePlayPannel;

    void Start() override;
    void DeactiveCounter();

    static const engine::TypeInfo<CounterTime> type;

private:
    engine::Routine Count();
};

// Shows the time-over label once the level timer has run out (not in parking).
class timeovertex final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> text; // 0 carries the timer, 1 the label, 2 hidden then
    bool once = false;

    void Update() override;

    static const engine::TypeInfo<timeovertex> type;
};

// A button that hides itself `time` seconds after it appears.
class Skipbtn final : public engine::Behaviour {
public:
    int time = 5;

    void OnEnable() override;

    static const engine::TypeInfo<Skipbtn> type;

private:
    engine::Routine HideLater();
};

// Hides its object in the character chain, which has no use for it.
class Skipbtndisable final : public engine::Behaviour {
public:
    void OnEnable() override;

    static const engine::TypeInfo<Skipbtndisable> type;
};

} // namespace gameplay
