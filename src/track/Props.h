#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

#include <string>
#include <vector>

namespace physics {
class Rigidbody;
} // namespace physics
namespace track {

// The props a level puts along the road besides checkpoints and nitro: pickups, the finish
// celebration, explosives, parachute drops, pedestrians, animated obstacles and the vehicle's
// stunt animation. Several are switched on by the player's trigger dispatcher.

enum class PickableObjectType : int {
    Nitro = 0,
    TreasureBox = 1,
    Fuel = 2,
    Coin = 3,
    GiftBox = 4,
    Diamond = 5,
    FinishFlag = 6,
    BallingPins = 7,
    MagnetRadius = 8,
};

// A pickup: a sound and an effect when the player touches it, then it is gone (pins stay). What
// the player gains comes from the dispatcher's tags and the nitro zones, not from here. A magnet
// pickup lets go of its child, which then homes in on the player.
class PickableObject final : public engine::Behaviour {
public:
    PickableObjectType ObjectType = PickableObjectType::Coin;
    std::string PlayerTag = "Player";
    std::string Particle; // prefab of the effect, optional
    engine::AudioClip PickUpSound;
    engine::Ref<engine::AudioSource> Audio_Source; // the pickup's own, taken on the first frame

    void Start() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void GetAfterEffects();

    static inline const engine::TypeInfo<PickableObject> type{
        "PickableObject",
        engine::Fields{{"ObjectType", &PickableObject::ObjectType},
                       {"PlayerTag", &PickableObject::PlayerTag},
                       {"Particle", &PickableObject::Particle},
                       {"PickUpSound", &PickableObject::PickUpSound},
                       {"Audio_Source", &PickableObject::Audio_Source}},
        engine::Operations{{"GetAfterEffects", &PickableObject::GetAfterEffects}}};

private:
    engine::Routine PullTowards(engine::Ref<engine::Transform> target);
    bool taken_ = false;
};

// The finish celebration: the win cameras take turns over runs, the confetti goes off.
class Confetti final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> confetii;
    std::vector<engine::Ref<engine::GameObject>> Cam; // three win cameras
    engine::Ref<engine::GameObject> Postion;          // adjusted for the truck

    void OnEnable() override;
    void wait123();

    static inline const engine::TypeInfo<Confetti> type{"Confetti",
                                                        engine::Fields{{"confetii", &Confetti::confetii},
                                                                       {"Cam", &Confetti::Cam},
                                                                       {"Postion", &Confetti::Postion}},
                                                        engine::Operations{{"wait123", &Confetti::wait123}}};

private:
    engine::Routine OneByOne();
};

// The parking finish: shows its effect when switched on.
class endingeffect final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Particles;
    void OnEnable() override;
    static inline const engine::TypeInfo<endingeffect> type{
        "endingeffect", engine::Fields{{"Particles", &endingeffect::Particles}}};
};

// A pedestrian: animated with one capsule until hit, then a limp ragdoll that is cleared away.
// Once the limp limbs have lain still for a moment they are put to sleep at once: left to the
// physics engine's own rule (two seconds still) they would be simulated until they go.
class Characterragedill final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> player; // the figure's root; its children carry the ragdoll

    static constexpr float kStillSpeed = 0.3f; // m/s
    static constexpr float kStillTurn = 1.0f;  // rad/s
    static constexpr float kStillFor = 0.25f;  // seconds

    void OnEnable() override;
    void FixedUpdate() override;
    void DisableRagdoll(bool active);
    void NotactivedRagdoll();

    static inline const engine::TypeInfo<Characterragedill> type{
        "Characterragedill", engine::Fields{{"player", &Characterragedill::player}},
        engine::Operations{{"DisableRagdoll", &Characterragedill::DisableRagdoll},
                           {"NotactivedRagdoll", &Characterragedill::NotactivedRagdoll}}};

private:
    std::vector<engine::Ref<physics::Rigidbody>> limp_; // the limbs while limp and awake
    float still_ = 0;                                   // seconds they have been still
};

// Animated obstacles that run for `time`, stop, vanish briefly and start again, for as long as
// they exist. Switched on by a "Moving" gate.
class StartMoving final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjMoving;
    float time = 3;

    void OnEnable() override;
    void StopMove();
    void ObjDisable();
    void NewMove();

    static inline const engine::TypeInfo<StartMoving> type{
        "StartMoving", engine::Fields{{"ObjMoving", &StartMoving::ObjMoving}, {"time", &StartMoving::time}},
        engine::Operations{{"StopMove", &StartMoving::StopMove},
                           {"ObjDisable", &StartMoving::ObjDisable},
                           {"NewMove", &StartMoving::NewMove}}};

private:
    void SetAnimators(bool on);
};

// The vehicle's stunt animation: three clips in turn over the stunts of a process.
class Stunt final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    std::vector<std::string> animclips;

    void OnEnable() override;
    void OnDisable() override;

    static inline const engine::TypeInfo<Stunt> type{
        "Stunt", engine::Fields{{"anim", &Stunt::anim}, {"animclips", &Stunt::animclips}}};
};

enum class ExplosionType : int { Barrel = 0, Wood = 1 };

// A barrel or crate that blows up when the player hits it fast enough.
class ExplosiveObject final : public engine::Behaviour {
public:
    static constexpr float kMinSpeed = 10; // units per second

    ExplosionType type_ = ExplosionType::Barrel;
    engine::Ref<engine::GameObject> explosionObject;

    void OnCollisionEnter(const physics::Collision& collision) override;

    static inline const engine::TypeInfo<ExplosiveObject> type{
        "ExplosiveObject", engine::Fields{{"type", &ExplosiveObject::type_},
                                          {"explosionObject", &ExplosiveObject::explosionObject}}};

private:
    bool exploded_ = false;
};

// The blast of an explosion: pushes every body near it away once, as it appears.
class ExplosionForce final : public engine::Behaviour {
public:
    float radius = 5;
    float power = 10;

    void Start() override;

    static inline const engine::TypeInfo<ExplosionForce> type{
        "ExplosionForce",
        engine::Fields{{"radius", &ExplosionForce::radius}, {"power", &ExplosionForce::power}}};
};

// A parachute prop: open ("OnP") while in the air, keeps its animator's state when hidden.
class ParachuteController final : public engine::Behaviour {
public:
    static constexpr float kGroundDistance = 2;

    engine::Ref<engine::Animator> parachuteAnim;
    engine::Ref<engine::Transform> emitPoint;
    int layerMask = -1; // layers counted as ground

    void Start() override;
    void Update() override;

    static inline const engine::TypeInfo<ParachuteController> type{
        "ParachuteController", engine::Fields{{"parachuteAnim", &ParachuteController::parachuteAnim},
                                              {"emitPoint", &ParachuteController::emitPoint},
                                              {"layerMask", &ParachuteController::layerMask}}};
};

// A drop zone: the vehicle entering it shows its parachute for a few seconds.
class Parachute_point final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> parachute; // runtime: the object shown

    void OnTriggerEnter(physics::Collider& other) override;
    void CheckGameWin();

    static inline const engine::TypeInfo<Parachute_point> type{
        "Parachute_point", engine::Fields{{"parachute", &Parachute_point::parachute}},
        engine::Operations{{"CheckGameWin", &Parachute_point::CheckGameWin}}};
};

} // namespace track
