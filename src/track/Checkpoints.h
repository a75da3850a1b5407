#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace track {

// A gate of the level's checkpoint chain. The player passing it counts it, shows the next gate
// and, at the last gate, wins the level; in the mountain environment the gates only count.
class checkpoint final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Checkpoints; // 0: this gate's marker, 1: the next gate
    engine::Ref<engine::GameObject> Sound;                    // carries the audio source played on passing
    engine::Ref<engine::GameObject> particles;                // shown at the last gate

    void OnTriggerEnter(physics::Collider& other) override;
    void win();

    static inline const engine::TypeInfo<checkpoint> type{
        "checkpoint",
        engine::Fields{{"Checkpoints", &checkpoint::Checkpoints},
                       {"Sound", &checkpoint::Sound},
                       {"particles", &checkpoint::particles}},
        engine::Operations{{"win", &checkpoint::win}}};
};

// A decorative gate: its marker changes when the player passes.
class newcheckpoint final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> points; // 0 hidden, 1 shown when passed

    void OnTriggerEnter(physics::Collider& other) override;
    void ok();

    static inline const engine::TypeInfo<newcheckpoint> type{
        "newcheckpoint", engine::Fields{{"points", &newcheckpoint::points}},
        engine::Operations{{"ok", &newcheckpoint::ok}}};
};

// On a race vehicle: the last race checkpoint passed, where a fall onto the floor puts it back.
class CheckPointController final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> lastChcekPoint;

    void Start() override;
    void OnTriggerEnter(physics::Collider& other) override;

    static inline const engine::TypeInfo<CheckPointController> type{
        "CheckPointController", engine::Fields{{"lastChcekPoint", &CheckPointController::lastChcekPoint}}};
};

// The mountain environment's end point: reaching it fails the level.
class ending final : public engine::Behaviour {
public:
    void OnTriggerEnter(physics::Collider& other) override;
    static inline const engine::TypeInfo<ending> type{"ending"};
};

// Lays a piece of road ahead when the player reaches it: a copy of the prefab `perfeb` at `pos`.
class newpath final : public engine::Behaviour {
public:
    std::string perfeb; // resource name of the piece
    engine::Ref<engine::Transform> pos;

    void OnTriggerEnter(physics::Collider& other) override;

    static inline const engine::TypeInfo<newpath> type{
        "newpath", engine::Fields{{"perfeb", &newpath::perfeb}, {"pos", &newpath::pos}}};
};

// The checkpoint arrow: always points at the gate the player should drive to.
class follow final : public engine::Behaviour {
public:
    void Update() override;
    static inline const engine::TypeInfo<follow> type{"follow"};
};

// Parks its object far off the track whenever it is hidden.
class repos final : public engine::Behaviour {
public:
    void OnDisable() override;
    static inline const engine::TypeInfo<repos> type{"repos"};
};

// Moves its object to suit the vehicle the player drives (tall vehicles and the truck).
class repostion final : public engine::Behaviour {
public:
    void Start() override;
    static inline const engine::TypeInfo<repostion> type{"repostion"};
};

} // namespace track
