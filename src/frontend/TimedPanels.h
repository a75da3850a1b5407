#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <vector>

namespace engine::ui {
class Button;
}

namespace frontend {

// Small components that show or hide parts of a pop-up a little while after it opens, so that
// its close button or reward appears only once the player has seen the offer. `time` is in seconds
// of game time; a panel hidden before then cancels what was still to come.

// Shows `btn` `time` s after it becomes active.
class crossbnt final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> btn;
    float time = 0;
    void OnEnable() override;
    static const engine::TypeInfo<crossbnt> type;

private:
    engine::Routine Later();
};

// Shows `closebtn` `time` s after it becomes active and hides it again when it becomes inactive.
class CLOSEBTN final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> closebtn;
    float time = 0;
    void OnEnable() override;
    void OnDisable() override;
    static const engine::TypeInfo<CLOSEBTN> type;

private:
    engine::Routine Later();
};

// A pop-up over the coin balance: hides the balance (and, on the gameplay screen, the stars) while
// it is up and shows its close button after half a second and `time` s more.
class crossbtnactive final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Starts, Coins, cross;
    float time = 0;
    void OnEnable() override;
    void OnDisable() override;
    static const engine::TypeInfo<crossbtnactive> type;

private:
    engine::Routine Later();
};

// After `time` s shows both close buttons and makes the advert button pressable; hiding the panel
// hides them and makes the advert button unpressable.
class crossbtnactive1 final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cross, cross1;
    engine::Ref<engine::ui::Button> videobnt;
    float time = 0;
    void OnEnable() override;
    void OnDisable() override;
    static const engine::TypeInfo<crossbtnactive1> type;

private:
    engine::Routine Later();
};

// Hides its own object `time` s after it becomes active.
class objfalse final : public engine::Behaviour {
public:
    float time = 0;
    void OnEnable() override;
    static const engine::TypeInfo<objfalse> type;

private:
    engine::Routine Later();
};

// Shows `point` `time` s after it becomes active.
class objfalse2 final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> point;
    float time = 0;
    void OnEnable() override;
    static const engine::TypeInfo<objfalse2> type;

private:
    engine::Routine Later();
};

// Hides its own object `time` s after its first frame.
class panelfalse final : public engine::Behaviour {
public:
    float time = 0;
    void Start() override;
    static const engine::TypeInfo<panelfalse> type;

private:
    engine::Routine Later();
};

// Plays its closing animation (the animator's "Close") `time` s after it becomes active, then after
// `time` s more resets it and hides its own object.
class objdisable final : public engine::Behaviour {
public:
    float time = 0;
    void OnEnable() override;
    static const engine::TypeInfo<objdisable> type;

private:
    engine::Routine Later();
    void SetClose(bool on);
};

// Hides every object of `Obj` 0.15 s after its first frame.
class activeobj final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Obj;
    void Start() override;
    static const engine::TypeInfo<activeobj> type;

private:
    engine::Routine Later();
};

// A hint with two texts: the first time in the process `Text1`, later `Text2`; `obj` follows `time`
// s after it becomes active and goes when it becomes inactive.
class ActiveObj final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Text1, Text2, obj;
    float time = 0;
    void OnEnable() override;
    void OnDisable() override;
    static const engine::TypeInfo<ActiveObj> type;

private:
    engine::Routine Later();
};

} // namespace frontend
