#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/media/Materials.h"
#include "engine/ui/Slider.h"

#include <vector>

namespace track {

// Small switches placed in level scenes and vehicles so that one scene serves many levels, game
// types, sub-modes and vehicles: the level opening, rotating start points, per-level visibility,
// timed self-destruction and a few single-purpose props.

// The level opening: holds the race until the countdown, shows the objective, and hands the
// level over to the vehicle after the start point's delay.
class objective final : public engine::Behaviour {
public:
    enum class StartPointType : int { Parent = 0, LateActive = 1 };

    float time = 2;
    engine::Ref<engine::GameObject> controls, map;
    std::vector<engine::Ref<engine::GameObject>> text; // objective texts
    engine::Ref<engine::GameObject> counterOn;         // the start countdown
    engine::Ref<engine::GameObject> FirstCamera;       // optional intro camera

    void Start() override;
    void wait();

    static inline const engine::TypeInfo<objective> type{
        "objective",
        engine::Fields{{"time", &objective::time},
                       {"controls", &objective::controls},
                       {"map", &objective::map},
                       {"text", &objective::text},
                       {"counterOn", &objective::counterOn},
                       {"FirstCamera", &objective::FirstCamera}},
        engine::Operations{{"wait", &objective::wait}}};

private:
    // The controller's start-point record of the level (type and delay), if it publishes one.
    struct StartPoint {
        StartPointType startpointype = StartPointType::Parent;
        float DelayTime = 0;
    };
    static StartPoint LevelStartPoint();
};

// One of two start points, the first once in four runs (the count is game-wide).
class StartingPointOn final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> StartingPoint;
    void OnEnable() override;
    static inline const engine::TypeInfo<StartingPointOn> type{
        "StartingPointOn", engine::Fields{{"StartingPoint", &StartingPointOn::StartingPoint}}};
};

// A volume that is a fall zone on the first levels of some game types and gone in others.
class ColliderDisable final : public engine::Behaviour {
public:
    void OnEnable() override;
    static inline const engine::TypeInfo<ColliderDisable> type{"ColliderDisable"};
};

// Shown only on levels 0, 1 and 4.
class disactivon final : public engine::Behaviour {
public:
    void Start() override;
    static inline const engine::TypeInfo<disactivon> type{"disactivon"};
};

// Hidden in the coin-collecting variant of the city.
class disable final : public engine::Behaviour {
public:
    void Awake() override;
    static inline const engine::TypeInfo<disable> type{"disable"};
};

// Swaps a stand-in for the player's object after `time` (only hides itself in kids' city runs).
class coldisable final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;
    float time = 1;

    void Start() override;
    void Set();
    void Set1();

    static inline const engine::TypeInfo<coldisable> type{
        "coldisable", engine::Fields{{"Player", &coldisable::Player}, {"time", &coldisable::time}},
        engine::Operations{{"Set", &coldisable::Set}, {"Set1", &coldisable::Set1}}};
};

// Hides every car of its list when shown.
class deactivecars final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Cars;
    void OnEnable() override;
    static inline const engine::TypeInfo<deactivecars> type{"deactivecars",
                                                            engine::Fields{{"Cars", &deactivecars::Cars}}};
};

// Shows the car of its list that the player drives.
class Caractive final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Cars;
    void Start() override;
    static inline const engine::TypeInfo<Caractive> type{"Caractive",
                                                         engine::Fields{{"Cars", &Caractive::Cars}}};
};

// While shown: hides `car`, and shows the close button after `time`.
class Cardisable final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> car, Closebtn;
    float time = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Active();

    static inline const engine::TypeInfo<Cardisable> type{
        "Cardisable",
        engine::Fields{
            {"car", &Cardisable::car}, {"Closebtn", &Cardisable::Closebtn}, {"time", &Cardisable::time}},
        engine::Operations{{"Active", &Cardisable::Active}}};
};

// An effect drawn with its parking material in parking runs.
class ChangeMaterial final : public engine::Behaviour {
public:
    std::vector<engine::MaterialName> materials; // 0 usual, 1 parking
    void OnEnable() override;
    static inline const engine::TypeInfo<ChangeMaterial> type{
        "ChangeMaterial", engine::Fields{{"materials", &ChangeMaterial::materials}}};
};

// Hides the listed wheels while enabled (a stunt shows its own).
class wheeldisable final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> wheels;
    void OnEnable() override;
    void OnDisable() override;
    static inline const engine::TypeInfo<wheeldisable> type{
        "wheeldisable", engine::Fields{{"wheels", &wheeldisable::wheels}}};
};

// A two-position gear lever: forward (Race) or reverse (Revers).
class changinggear final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::GameObject> Race, Revers;

    void ChangeValue();

    static inline const engine::TypeInfo<changinggear> type{
        "changinggear",
        engine::Fields{{"slider", &changinggear::slider},
                       {"Race", &changinggear::Race},
                       {"Revers", &changinggear::Revers}},
        engine::Operations{{"ChangeValue", &changinggear::ChangeValue}}};
};

// A figure that leaves once the level is won.
class Character final : public engine::Behaviour {
public:
    void Update() override;
    static inline const engine::TypeInfo<Character> type{"Character"};
};

// Stays hidden whatever shows it.
class LineParticles final : public engine::Behaviour {
public:
    void OnEnable() override;
    static inline const engine::TypeInfo<LineParticles> type{"LineParticles"};
};

// Destroys its object `destroyTime` seconds after it is shown.
class destroyAfter final : public engine::Behaviour {
public:
    float destroyTime = 5;
    void OnEnable() override;
    void DestroyObject();
    static inline const engine::TypeInfo<destroyAfter> type{
        "destroyAfter", engine::Fields{{"destroyTime", &destroyAfter::destroyTime}},
        engine::Operations{{"DestroyObject", &destroyAfter::DestroyObject}}};
};

// Destroys its object `DestroyTime` seconds after its first frame.
class DestroyME final : public engine::Behaviour {
public:
    float DestroyTime = 5;
    void Start() override;
    static inline const engine::TypeInfo<DestroyME> type{
        "DestroyME", engine::Fields{{"DestroyTime", &DestroyME::DestroyTime}}};
};

// A sound prop: plays when the player passes, then goes away.
class Helloweenactive final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Helloween;

    void OnTriggerEnter(physics::Collider& other) override;
    void Wait();

    static inline const engine::TypeInfo<Helloweenactive> type{
        "Helloweenactive", engine::Fields{{"Helloween", &Helloweenactive::Helloween}},
        engine::Operations{{"Wait", &Helloweenactive::Wait}}};

private:
    engine::Routine PlayLater();
};

// A speed camera that keeps looking at the player's vehicle.
class SpeedCaptureTrigger final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target; // runtime

    void Update() override;

    static inline const engine::TypeInfo<SpeedCaptureTrigger> type{
        "SpeedCaptureTrigger", engine::Fields{{"target", &SpeedCaptureTrigger::target}}};
};

} // namespace track
