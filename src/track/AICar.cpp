#include "track/AICar.h"

#include "engine/content/Resources.h"
#include "engine/core/Guarded.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "platform/motion/PathFollower.h"
#include "services/AnalyticsNames.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/MP_Manager.h"
#include "track/TrackObjects.h"
#include "track/UserInfo.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace track {

const engine::TypeInfo<AICar> AICar::type{"AICar",
                                          engine::Fields{{"splineMove", &AICar::splineMove},
                                                         {"Wheels", &AICar::Wheels},
                                                         {"boostParticle", &AICar::boostParticle},
                                                         {"enginSound", &AICar::enginSound},
                                                         {"runingEnginSound", &AICar::runingEnginSound},
                                                         {"speed", &AICar::speed},
                                                         {"boostPickEffect", &AICar::boostPickEffect},
                                                         {"hitsound", &AICar::hitsound},
                                                         {"isRun", &AICar::isRun},
                                                         {"isGameEnd", &AICar::isGameEnd},
                                                         {"tempSpeed", &AICar::tempSpeed},
                                                         {"rig", &AICar::rig},
                                                         {"throttleGain", &AICar::throttleGain},
                                                         {"brakeGain", &AICar::brakeGain},
                                                         {"stuckSeconds", &AICar::stuckSeconds},
                                                         {"simulationRange", &AICar::simulationRange}},
                                          engine::Operations{{"SpeedReset", &AICar::SpeedReset},
                                                             {"BottleSound", &AICar::BottleSound},
                                                             {"MoveForward", &AICar::MoveForward},
                                                             {"BackOnPath", &AICar::BackOnPath}}};

namespace {

constexpr float kBoost = 5.0f;         // m/s a boost pickup adds, for 5 s
constexpr float kBottleKick = 15.0f;   // m/s given to a knocked bottle
constexpr float kShove = 5.0f;         // m/s given to the player's car after the race
constexpr float kOffPath = 14.0f;      // metres from the path that count as lost
constexpr float kPlaceLift = 0.6f;     // a car put back stands this far above the path
constexpr double kUntangle = 3.0;      // seconds after a knock in which touches do not stop it
constexpr float kSameSide = 3.0f;      // seconds after a pass in which the next takes the same side
constexpr float kInTheWay = 3.5f;      // metres across its line within which a racer is in the way
constexpr float kTooClose = 12.0f;     // metres ahead within which a racer in the way makes it brake
constexpr float kCreep = 6.0f;         // m/s it still rolls at behind a racer in the way
constexpr float kHeadway = 2.0f;       // metres along its path that count as making headway
constexpr float kPastBlock = 8.0f;     // metres further on a car put back at the same place stands
constexpr float kRejoinMargin = 10.0f; // metres inside the range at which a carried car drives again
constexpr float kCarriedPickUp = 5.0f; // m/s² a carried car changes its pace by, as the driver would
constexpr float kCarriedAxle = 1.3f;   // metres from the middle to an axle: the heading is the chord
constexpr float kSideBack = 1.0f;      // m/s a carried car comes back to the line at
// Metres beyond passOffset off its line within which a car may be carried: a car passing
// another drives passOffset to the side, and one that stays in a pass (two cars on one line)
// must not be held in full physics for it.
constexpr float kCarryMargin = 1.5f;

bool Upset(const engine::Transform& t) { return (t.rotation() * engine::kUp).y < 0.3f; }

// The player's racer in the race's rank list; nullptr outside a race.
const UserInfo* PlayerRacer() {
    const MP_Manager* manager = MP_Manager::Instance.getOrNull();
    const PlayersRankManager* ranks = manager ? manager->playersRankManager.getOrNull() : nullptr;
    if (ranks)
        for (const auto& racer : ranks->AllPlayer)
            if (const UserInfo* r = racer.getOrNull(); r && r->isPlayer()) return r;
    return nullptr;
}

} // namespace

void AICar::Awake() {
    car_ = gameObject().GetComponent<physics::VehicleController>();
    if (auto* body = gameObject().GetComponent<physics::Rigidbody>()) rig = body;
}

void AICar::Start() {
    hitsound = false;
    if (!speed.empty())
        splineMove->SetSpeed(static_cast<float>(speed[static_cast<std::size_t>(
            engine::Random::RangeExclusive(0, static_cast<int>(speed.size())))]));
}

void AICar::Update() {
    if (state::GlobalConstant::m_RaceStart && !isRun) {
        isRun = true;
        for (auto& wheel : Wheels)
            wheel->enabled = true;
        splineMove->enabled = true;
        if (auto* sound = enginSound.getOrNull()) {
            sound->clip = engine::AudioClip::Named(runingEnginSound);
            sound->Play();
            StartCoroutine(EnginePitch());
        }
    }
    const track::DrivingHost* gm = track::RunOrNull();
    if (gm && gm->win && !isGameEnd) {
        isGameEnd = true;
        for (auto& wheel : Wheels)
            wheel->enabled = false;
        if (auto* sound = enginSound.getOrNull()) sound->Stop();
    }
}

engine::Routine AICar::EnginePitch() {
    engine::AudioSource& sound = enginSound.get();
    while (sound.pitch < 1.45f) {
        sound.pitch = engine::Lerp(sound.pitch, 1.5f, engine::Time::deltaTime());
        co_await engine::Seconds{0.2f};
    }
}

void AICar::FixedUpdate() {
    if (!car_) return;
    ChooseDetail(*car_);
    if (carried_)
        Carry(engine::Time::deltaTime());
    else
        Drive(*car_, engine::Time::deltaTime());
}

// Far from the player's car nothing the player does can reach a computer car and its grip,
// suspension and wheel spin are a few pixels on screen, yet full physics costs most of its frame.
// There it follows its path as the race's path mover would, at the pace the path allows (the
// same the driver chases), so it keeps its place in the race; near the player it drives again.
void AICar::ChooseDetail(physics::VehicleController& car) {
    const platform::PathFollower& follower = splineMove.get();
    if (carried_) {
        if (follower.paused() && isGameEnd) {
            // The podium has taken the car to its slot and made it kinematic: it stays so.
            carried_ = false;
            car.SetSimulated(true);
            return;
        }
        const UserInfo* player = PlayerRacer();
        const bool near = !player || simulationRange <= 0 ||
                          glm::distance(player->transform().position(), transform().position()) <
                              simulationRange - kRejoinMargin;
        if (near || !follower.enabled || follower.paused() || follower.finished()) StopCarrying(car);
        return;
    }
    if (MayBeCarried(car)) StartCarrying(car);
}

bool AICar::MayBeCarried(const physics::VehicleController& car) const {
    const platform::PathFollower& follower = splineMove.get();
    if (simulationRange <= 0 || !isRun || isGameEnd || !follower.enabled || follower.paused() ||
        follower.finished() || !follower.waypoints().usable() || follower.offPath() > passOffset + kCarryMargin)
        return false;
    const physics::Rigidbody* body = rig.getOrNull();
    if (!body || body->isKinematic || !car.simulated() || Upset(transform())) return false;
    const UserInfo* player = PlayerRacer();
    return player && glm::distance(player->transform().position(), transform().position()) > simulationRange;
}

void AICar::StartCarrying(physics::VehicleController& car) {
    const platform::PathFollower& follower = splineMove.get();
    const engine::Transform& t = transform();
    carriedAlong_ = follower.progress();
    const engine::Vec3 on = follower.waypoints().PointAt(carriedAlong_);
    carriedLift_ = t.position().y - on.y;
    const engine::Vec3 heading = follower.waypoints().DirectionAt(carriedAlong_);
    carriedSide_ = glm::dot(t.position() - on, engine::LookRotation(heading) * engine::kRight);
    carriedSpeed_ = std::max(car.m_speed, 0.0f);
    car.SetSimulated(false);
    rig->isKinematic = true;
    carried_ = true;
}

void AICar::StopCarrying(physics::VehicleController& car) {
    physics::Rigidbody& body = rig.get();
    // Off the path at the pace it had: the body takes this velocity when it becomes dynamic.
    body.SetVelocity(transform().rotation() * engine::kForward * carriedSpeed_);
    body.SetAngularVelocity(engine::Vec3(0));
    body.isKinematic = false;
    car.SetSimulated(true);
    carried_ = false;
}

void AICar::Carry(float dt) {
    const platform::PathFollower& follower = splineMove.get();
    const platform::WaypointPath& path = follower.waypoints();
    carriedSpeed_ = engine::MoveTowards(carriedSpeed_, follower.guideSpeed(), kCarriedPickUp * dt);
    carriedAlong_ = std::min(carriedAlong_ + carriedSpeed_ * dt, path.length());
    carriedSide_ = engine::MoveTowards(carriedSide_, 0.0f, kSideBack * dt);
    // Faced along the chord between where its axles are on the path, so it turns smoothly
    // through the path's corners instead of at each waypoint.
    engine::Vec3 heading =
        path.PointAt(carriedAlong_ + kCarriedAxle) - path.PointAt(carriedAlong_ - kCarriedAxle);
    heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : path.DirectionAt(carriedAlong_);
    const engine::Quat facing = engine::LookRotation(heading);
    physics::Rigidbody& body = rig.get();
    body.MovePosition(path.PointAt(carriedAlong_) + engine::Vec3(0, carriedLift_, 0) +
                      facing * engine::kRight * carriedSide_);
    body.MoveRotation(facing);
}

// The driver: steer at the follower's point ahead, hold the follower's speed, brake for bends.
// Before the start it holds the car on its spot; while the follower is paused (a bump) it lifts
// off but still brakes for the bends, so a knocked car does not fly off the road.
void AICar::Drive(physics::VehicleController& car, float dt) {
    platform::PathFollower& follower = splineMove.get();
    if (!follower.enabled || !follower.waypoints().usable()) {
        car.throttleInput = 0;
        car.brakeInput = 1;
        car.steerInput = 0;
        return;
    }
    const engine::Transform& t = transform();
    const float side = PassingOffset(car.m_speed, dt);
    const engine::Vec3 aim = follower.guidePoint() + t.rotation() * engine::kRight * side;
    const engine::Vec3 local = glm::inverse(t.rotation()) * (aim - t.position());
    const float angle = glm::degrees(std::atan2(local.x, local.z));
    const float v = car.m_speed;
    const float reach = std::clamp(std::abs(v) / std::max(car.highSpeedSteerAngleAtSpeed, 0.01f), 0.0f, 1.0f);
    const float maxAngle =
        std::max(car.maxSteerAngle + (car.highSpeedSteerAngle - car.maxSteerAngle) * reach, 1.0f);
    car.steerInput = std::clamp(angle / maxAngle, -1.0f, 1.0f);

    const bool lifting = follower.paused();
    float wanted = lifting ? std::min(v, follower.bendLimit()) : follower.guideSpeed();
    // Not yet out of its way: slow down, but keep rolling so the car can steer round it.
    if (closeAhead_) wanted = std::min(wanted, std::max(0.5f * v, kCreep));
    const float error = wanted - v;
    car.throttleInput = !lifting && error > 0 ? std::clamp(error * throttleGain, 0.0f, 1.0f) : 0.0f;
    car.brakeInput = error < -1.0f ? std::clamp(-error * brakeGain, 0.0f, 1.0f) : 0.0f;

    // A car that makes no headway while it should, lies on its roof or has lost the road is put
    // back on its path after a while, as a player would reset.
    const bool finished = follower.finished();
    // Headway is progress along the path: a car wedged against a barrier with its wheels
    // spinning can still read a metre a second. Held up behind a racer is not stuck while that
    // racer may clear (putting the car back on its path would put it into that racer), but it
    // is after twice the wait: the two may be stuck against each other.
    const bool wantsToGo = !lifting && !finished && wanted > 3.0f;
    if (!wantsToGo || follower.progress() > headwayFrom_ + kHeadway) {
        headwayFrom_ = follower.progress();
        noHeadwayFor_ = 0;
    } else {
        noHeadwayFor_ += dt;
    }
    const bool heldUp = closeAhead_ && noHeadwayFor_ < 2 * stuckSeconds;
    const bool stuck = noHeadwayFor_ > 0 && !heldUp;
    if (stuck || (!finished && (Upset(t) || follower.offPath() > kOffPath)))
        stuckFor_ += dt;
    else
        stuckFor_ = 0;
    if (stuckFor_ > stuckSeconds) BackOnPath();
}

float AICar::PassingOffset(float speed, float dt) {
    const MP_Manager* manager = MP_Manager::Instance.getOrNull();
    const PlayersRankManager* ranks = manager ? manager->playersRankManager.getOrNull() : nullptr;
    const engine::Transform& t = transform();
    const engine::Quat toLocal = glm::inverse(t.rotation());
    const float range = avoidRange + std::max(speed, 0.0f);
    bool inTheWay = false;
    closeAhead_ = false;
    if (ranks)
        for (const auto& racer : ranks->AllPlayer) {
            const UserInfo* other = racer.getOrNull();
            if (!other || &other->gameObject() == &gameObject()) continue;
            const engine::Vec3 local = toLocal * (other->transform().position() - t.position());
            if (local.z < -5.0f || local.z > range) continue; // behind, or far ahead
            const float fromLine = local.x + offset_;         // where it is across the car's line
            if (std::abs(fromLine) > kInTheWay) continue;
            inTheWay = true;
            // The side is kept for the whole pass, and a pass soon after another takes the same
            // side, so a car that is knocked about in front does not make it weave.
            if (wantedOffset_ == 0) {
                if (sinceLastPass_ > kSameSide) passSide_ = fromLine > 0 ? -1.0f : 1.0f;
                wantedOffset_ = passSide_ * passOffset;
            }
            if (local.z > 0 && local.z < kTooClose && std::abs(local.x) < kInTheWay) closeAhead_ = true;
        }
    sinceLastPass_ = wantedOffset_ != 0 ? 0.0f : sinceLastPass_ + dt;
    if (inTheWay) {
        holdPass_ = 1.0f; // stay out a moment after it is by, to finish the pass
    } else if ((holdPass_ -= dt) <= 0) {
        holdPass_ = 0;
        wantedOffset_ = 0;
    }
    offset_ = engine::MoveTowards(offset_, wantedOffset_, 5.0f * dt);
    return offset_;
}

void AICar::BackOnPath() {
    platform::PathFollower& follower = splineMove.get();
    if (!follower.waypoints().usable()) return;
    stuckFor_ = 0;
    // Put back where it was put back before, something blocks its path there (a knocked-over
    // prop, a car on its roof): each time again it stands further on.
    putBackAgain_ = std::abs(follower.progress() - putBackAt_) < kHeadway ? putBackAgain_ + 1 : 0;
    putBackAt_ = follower.progress();
    const float at = std::min(follower.progress() + kPastBlock * static_cast<float>(putBackAgain_),
                              follower.waypoints().length());
    engine::Vec3 heading = follower.waypoints().DirectionAt(at);
    heading.y = 0;
    if (glm::length(heading) < 1e-3f) heading = engine::kForward;
    physics::Rigidbody& body = rig.get();
    body.SetPosition(follower.waypoints().PointAt(at) + engine::Vec3(0, kPlaceLift, 0));
    body.SetRotation(engine::LookRotation(glm::normalize(heading)));
    body.SetVelocity(engine::Vec3(0));
    body.SetAngularVelocity(engine::Vec3(0));
}

void AICar::OnTriggerEnter(physics::Collider& other) {
    if (other.CompareTag("Nitor")) {
        if (!boostPickEffect.empty()) {
            engine::GameObject& effect = engine::Instantiate(engine::Resources::Load(boostPickEffect));
            effect.transform().SetPosition(other.transform().position());
        }
        platform::PathFollower& follower = splineMove.get();
        // One boost at a time: a second pickup during a boost makes it last longer, it does not
        // add to the speed the boost ends on.
        if (IsInvoking(&AICar::SpeedReset)) {
            CancelInvoke(&AICar::SpeedReset);
        } else {
            tempSpeed = follower.speed;
            follower.SetSpeed(follower.speed + kBoost);
        }
        for (auto& flame : boostParticle)
            flame->SetActive(true);
        Invoke(&AICar::SpeedReset, 5.0f);
    } else if (other.CompareTag("Bottle")) {
        if (!hitsound) {
            if (track::DrivingHost* gm = track::RunOrNull()) gm->bottlesounds->Play();
            hitsound = true;
            Invoke(&AICar::BottleSound, 1.0f);
        }
        engine::GameObject& bottle = other.gameObject();
        if (auto* capsule = bottle.GetComponent<physics::CapsuleCollider>()) capsule->isTrigger = false;
        physics::Rigidbody* body = bottle.GetComponent<physics::Rigidbody>();
        if (!body) body = bottle.AddComponent<physics::Rigidbody>();
        body->enabled = true; // a placed bottle carries its body switched off until now
        body->AddForce(engine::kForward * kBottleKick, physics::ForceMode::VelocityChange);
    }
}

void AICar::SpeedReset() {
    splineMove->SetSpeed(tempSpeed);
    for (auto& flame : boostParticle)
        flame->SetActive(false);
}

void AICar::BottleSound() { hitsound = false; }

void AICar::OnCollisionEnter(const physics::Collision& collision) {
    engine::GameObject& other = collision.gameObject();
    if (!other.CompareTag("Player")) return;
    engine::Guarded(services::analytics_names::errors::kGameManagerNotFound, [&] {
        track::DrivingHost* gm = track::RunOrNull();
        if (!gm) throw engine::MissingReference("GameManager.instance is not set");
        if (gm->win) {
            // At the podium the car shoves the player's car aside.
            if (physics::Rigidbody* body = collision.rigidbody())
                body->AddForce(engine::kForward * kShove, physics::ForceMode::VelocityChange);
            return;
        }
        // Knocked: lift off for 5 s, then drive on. The car is a real vehicle, so the knock
        // itself is the physics of the contact; scheduling the recovery first keeps a missing
        // sound from leaving it stopped. Just after it drives on it is still untangling from
        // the player's car, and a touch then does not stop it again.
        if (engine::Time::time() < graceUntil_) return;
        splineMove->Pause();
        Invoke(&AICar::MoveForward, 5.0f);
        engine::Guarded(services::analytics_names::errors::kMpManagerInstanceNotFound, [] {
            MP_Manager* manager = MP_Manager::Instance.getOrNull();
            if (!manager) throw engine::MissingReference("MP_Manager.Instance is not set");
            manager->PlayeDamageSound();
        });
    });
}

void AICar::MoveForward() {
    platform::PathFollower& follower = splineMove.get();
    follower.Resume();
    graceUntil_ = engine::Time::time() + kUntangle;
    // A car still standing where the knock left it is wedged (against the player's car, a
    // barrier): it goes back onto its path, as a path mover snaps back onto its line.
    const bool still = car_ && std::abs(car_->m_speed) < 1.0f;
    if (still || Upset(transform()) || follower.offPath() > kOffPath) BackOnPath();
}

} // namespace track
