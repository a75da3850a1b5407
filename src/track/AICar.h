#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <vector>

namespace track {

class MP_Manager;

} // namespace track

namespace platform {
class PathFollower;
}
namespace engine {
class Animator;
class AudioSource;
} // namespace engine
namespace physics {
class Rigidbody;
class VehicleController;
} // namespace physics

namespace track {

// A computer car. It is a real vehicle: its path follower (in guide mode) says where the path
// goes and how fast to take it, and the car steers, accelerates and brakes towards that with its
// own VehicleController, so it grips, slides, bumps and can be passed like the player's car.
// It waits on its grid spot until the race is released, draws its pace from `speed`, steers past
// racers in its way, takes boost pickups, knocks bottles over and, when the player's car hits
// it, lifts off for a while.
class AICar final : public engine::Behaviour {
public:
    engine::Ref<platform::PathFollower> splineMove;
    std::vector<engine::Ref<engine::Animator>> Wheels;
    std::vector<engine::Ref<engine::GameObject>> boostParticle;
    engine::Ref<engine::AudioSource> enginSound;
    std::string runingEnginSound = "engine_run";
    std::vector<int> speed{23, 28, 26, 24, 23};
    std::string boostPickEffect; // prefab copied where a boost pickup is taken
    bool hitsound = false;
    bool isRun = false, isGameEnd = false;
    float tempSpeed = 0;
    engine::Ref<physics::Rigidbody> rig;
    // Driving: how hard the driver chases the path's speed and how long a car that makes no
    // headway (stuck on a kerb, on its roof) waits before it is put back on its path.
    float throttleGain = 0.6f;
    float brakeGain = 0.25f;
    float stuckSeconds = 4.0f;
    // Passing: a racer on the car's line closer than avoidRange plus a second of travel makes it
    // aim passOffset metres to the side until it is by; one close ahead makes it brake.
    float avoidRange = 6.0f;
    float passOffset = 4.5f;
    // Further than this from the player's car (metres) a running car leaves full physics and is
    // carried along its path at the pace its driver would hold, as a kinematic body; it drives
    // again once it is back within ten metres less. 0: always driven.
    float simulationRange = 80.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;

    void SpeedReset();
    void BottleSound();
    void MoveForward();
    // Puts the car back on its path at its place there, upright and facing along it.
    void BackOnPath();

    static const engine::TypeInfo<AICar> type;

private:
    engine::Routine EnginePitch();
    void Drive(physics::VehicleController& car, float dt);
    // Switches between driving and being carried, by the distance to the player's car.
    void ChooseDetail(physics::VehicleController& car);
    bool MayBeCarried(const physics::VehicleController& car) const;
    void StartCarrying(physics::VehicleController& car);
    void StopCarrying(physics::VehicleController& car);
    void Carry(float dt);
    // The side offset to aim at now: away from a racer in the way, back to the line once by.
    float PassingOffset(float speed, float dt);

    physics::VehicleController* car_ = nullptr;
    float stuckFor_ = 0;
    float headwayFrom_ = 0, noHeadwayFor_ = 0; // progress along the path since when none was made
    float putBackAt_ = -1e9f;                  // progress it was last put back on its path at
    int putBackAgain_ = 0;                     // times in a row at that place
    float offset_ = 0, wantedOffset_ = 0, holdPass_ = 0;
    float passSide_ = 1, sinceLastPass_ = 1e9f;
    bool closeAhead_ = false;
    double graceUntil_ = 0;
    // While carried: the place along the path, the pace, and the height and side offsets from
    // the path the car had when it was taken off the road (the side one eases back to the line).
    bool carried_ = false;
    float carriedAlong_ = 0, carriedSpeed_ = 0, carriedLift_ = 0, carriedSide_ = 0;
};

} // namespace track
