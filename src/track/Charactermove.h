#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace track {

// The on-foot segment of the character chain: the walking character's controls are up until it
// reaches its vehicle's boarding point ("SP"), then the vehicle takes over. The chain itself
// (which character comes next, the vehicles they board) is run by the level's controller and
// the character panel; this component only hands one character over to its vehicle.
class Charactermove final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Controls; // the on-foot controls
    engine::Ref<engine::GameObject> Character;

    void OnEnable() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void wait();
    void wait1();

    static inline const engine::TypeInfo<Charactermove> type{
        "Charactermove",
        engine::Fields{{"Controls", &Charactermove::Controls}, {"Character", &Charactermove::Character}},
        engine::Operations{{"wait", &Charactermove::wait}, {"wait1", &Charactermove::wait1}}};
};

// Vehicle operations for content bindings: the stunt pushes out of a held pose, the coin panel's
// close, the parked-car offer's close.
class camerhight final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> coinpop, part; // runtime: the coin panel and particles of the run
    bool handbrake = false;
    bool oncetime = false;

    void Start() override;
    void OnTriggerExit(physics::Collider& other) override;
    void Reactive();
    void wait();
    void wait1();
    void active();

    static inline const engine::TypeInfo<camerhight> type{
        "camerhight",
        engine::Fields{{"coinpop", &camerhight::coinpop},
                       {"part", &camerhight::part},
                       {"handbrake", &camerhight::handbrake},
                       {"oncetime", &camerhight::oncetime}},
        engine::Operations{{"Reactive", &camerhight::Reactive},
                           {"wait", &camerhight::wait},
                           {"wait1", &camerhight::wait1},
                           {"active", &camerhight::active}}};

private:
    void Release(const engine::Vec3& push);
};

} // namespace track
