#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <vector>

namespace frontend {

// Small components that pick or switch parts of the menu and gameplay panels.

// Shows one of its two `Panels` at random while it is up, with the medium-rectangle advert hidden;
// the advert comes back when it goes.
class randompanel final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Panels;
    void OnEnable() override;
    void OnDisable() override;
    static const engine::TypeInfo<randompanel> type;
};

// A placeholder picture that stands in for online content: switched off once there is a network.
class Logo final : public engine::Behaviour {
public:
    void OnEnable() override;
    static const engine::TypeInfo<Logo> type;
};

// A decorative animation that stays still while the guide hints run.
class anim final : public engine::Behaviour {
public:
    void OnEnable() override;
    void Call();
    static const engine::TypeInfo<anim> type;

private:
    void SetAnimator(bool on);
};

// Goes at the first touch or mouse press anywhere.
class btndisactive final : public engine::Behaviour {
public:
    void Update() override;
    static const engine::TypeInfo<btndisactive> type;

private:
    bool done_ = false;
};

// Not offered in parking levels.
class btnoff final : public engine::Behaviour {
public:
    void OnEnable() override;
    static const engine::TypeInfo<btnoff> type;
};

// Not shown in the first level of a sub-mode.
class Objdisable final : public engine::Behaviour {
public:
    void Start() override;
    static const engine::TypeInfo<Objdisable> type;
};

// Shows one of its first five `MeshRenderers` at random, `NO`, each time it becomes active.
class RandomNo final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> MeshRenderers;
    int NO = 0;
    void OnEnable() override;
    static const engine::TypeInfo<RandomNo> type;
};

// Shows one of its children at random, another every 7.5 s while it is up.
class ShowRandomButton final : public engine::Behaviour {
public:
    void OnEnable() override;
    static const engine::TypeInfo<ShowRandomButton> type;

private:
    engine::Routine Rotate();
};

// A pressed look: Shadow1 shows `Shadow`.
class Shadowbtn final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Shadow;
    void Shadow1() { Shadow->SetActive(true); }
    static const engine::TypeInfo<Shadowbtn> type;
};

} // namespace frontend
