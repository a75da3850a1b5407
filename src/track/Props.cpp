/*
 * Holds the small behaviours of level props: pickups, finish effects, pedestrians, moving
 * obstacles, stunts, explosives and parachutes. Most wait for a trigger, a collision or being
 * enabled, then run the rest of their sequence through delayed calls or coroutines. The finish
 * cameras and the stunts take turns through counters in the global state, so their rotation
 * carries on from one object to the next. Tags decide who may set off pickups, explosives and
 * parachutes.
 */
#include "track/Props.h"

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ShapeRenderer.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

#include <algorithm>
#include <array>

namespace track {

using engine::At;
using engine::Vec3;
using G = state::GlobalConstant;

namespace {

constexpr float kEffectSeconds = 3;
constexpr float kMagnetSpeed = 100; // units per second
constexpr int kTruck = 23;

void Destroy(engine::GameObject& object, float delay = 0) {
    engine::Engine::Current().Destroy(object, delay);
}

// Lands exactly on the target once it is within one step, so a mover never overshoots and swings
// back. With 10 units to go and a step of 2, it covers 2 / 10 of the way.
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    return length <= maxStep || length == 0.0f ? to : from + d * (maxStep / length);
}

} // namespace

// --- pickups --------------------------------------------------------------------------------

void PickableObject::Start() { Audio_Source = gameObject().GetComponent<engine::AudioSource>(); }

void PickableObject::OnTriggerEnter(physics::Collider& other) {
    // Once taken, a pickup ignores further entries, such as those of the vehicle's other
    // colliders. BallingPins never sets the flag and so reacts to each entry.
    if (taken_ || !other.gameObject().CompareTag(PlayerTag)) return;
    switch (ObjectType) {
    case PickableObjectType::MagnetRadius: {
        taken_ = true;
        engine::Transform& child = transform().GetChild(0);
        // The first child is the pickup being pulled. Its coroutine is started on the child itself
        // because this object is about to be destroyed, and it has its own taken_ flag, so it can
        // still be collected when it reaches the player.
        if (auto* pulled = child.gameObject().GetComponent<PickableObject>())
            pulled->StartCoroutine(pulled->PullTowards(&other.transform()));
        // Must come before the destroy, which would otherwise take the child along with its
        // parent.
        child.SetParent(nullptr);
        Destroy(gameObject());
        break;
    }
    case PickableObjectType::BallingPins:
        if (PickUpSound) Audio_Source->PlayOneShot(PickUpSound);
        GetAfterEffects();
        break;
    default:
        taken_ = true;
        GetAfterEffects();
        Destroy(gameObject());
        break;
    }
}

void PickableObject::GetAfterEffects() {
    if (PickUpSound) Audio_Source->PlayOneShot(PickUpSound);
    if (Particle.empty()) return;
    // Created without a parent, so the effect outlives the pickup and is removed on its own timer.
    engine::GameObject& effect = engine::Instantiate(
        engine::Resources::Load(Particle), transform().position(), engine::Quat(1, 0, 0, 0), nullptr);
    Destroy(effect, kEffectSeconds);
}

engine::Routine PickableObject::PullTowards(engine::Ref<engine::Transform> target) {
    // Follows the target for as long as that exists and does not end on arrival; a 0.02 s frame
    // moves up to 2 units.
    while (engine::Transform* t = target.getOrNull()) {
        transform().SetPosition(
            MoveTowards(transform().position(), t->position(), kMagnetSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
}

// --- the finish celebration -------------------------------------------------------------------

void Confetti::OnEnable() {
    if (G::modeno != state::kRace) {
        // Advances before use, so from 0 the cameras come in the order 1, 2, 0. The camera chosen
        // here is shown a second later by wait123, and Cam needs three entries.
        if (++G::WinCam > 2) G::WinCam = 0;
        if (track::DrivingHost* gm = track::RunOrNull(); gm && gm->currentVehicle == kTruck)
            Postion->transform().SetLocalPosition({0, 0.035f, -0.065f});
    }
    Invoke(&Confetti::wait123, 1.0f);
}

void Confetti::wait123() {
    if (G::modeno != state::kRace) track::Show(At(Cam, G::WinCam, "Confetti.Cam"), true);
    if (G::modeno == state::kParking) {
        // The range includes 3, so parking levels need at least four confetti entries, of which
        // one is shown.
        track::Show(At(confetii, engine::Random::RangeInclusive(0, 3), "Confetti.confetii"), true);
        return;
    }
    StartCoroutine(OneByOne());
}

engine::Routine Confetti::OneByOne() {
    for (std::size_t i = 0; i < confetii.size(); ++i) {
        track::Show(confetii[i], true);
        co_await engine::Seconds{0.1};
    }
}

void endingeffect::OnEnable() { track::Show(Particles, true); }

// --- pedestrians ----------------------------------------------------------------------------

void Characterragedill::OnEnable() { DisableRagdoll(false); }

// Despite the name, `active` true turns the ragdoll on: limbs become dynamic and their colliders
// work. False hands the limbs back to animation by making them kinematic. Only dynamic limbs enter
// limp_, which is cleared first so that repeated calls add no duplicates.
void Characterragedill::DisableRagdoll(bool active) {
    engine::GameObject& figure = player.get();
    limp_.clear();
    still_ = 0;
    for (physics::Rigidbody* body : figure.GetComponentsInChildren<physics::Rigidbody>(true)) {
        body->isKinematic = !active;
        if (active) limp_.emplace_back(body);
    }
    for (physics::Collider* part : figure.GetComponentsInChildren<physics::Collider>(true))
        part->enabled = active;
    // Done after the loop, which may have just switched this capsule off if it belongs to the
    // figure.
    if (auto* capsule = gameObject().GetComponent<physics::CapsuleCollider>()) capsule->enabled = true;
}

// Makes the figure limp and removes the pedestrian 4 s later.
void Characterragedill::NotactivedRagdoll() {
    DisableRagdoll(true);
    Destroy(gameObject(), 4);
}

// Puts a fallen ragdoll to sleep once it has settled. An empty limp_ means there is nothing to
// watch, either because the figure is not limp or because it already sleeps.
void Characterragedill::FixedUpdate() {
    if (limp_.empty()) return;
    bool still = true;
    for (const engine::Ref<physics::Rigidbody>& limb : limp_) {
        const physics::Rigidbody* body = limb.getOrNull();
        if (!body || body->isKinematic) continue;
        if (glm::length(body->velocity()) > kStillSpeed || glm::length(body->angularVelocity()) > kStillTurn) {
            still = false;
            break;
        }
    }
    // One moving limb sets the timer back to 0, so the whole figure has to be still for an
    // unbroken kStillFor.
    still_ = still ? still_ + engine::Time::fixedDeltaTime() : 0;
    if (still_ < kStillFor) return;
    for (const engine::Ref<physics::Rigidbody>& limb : limp_)
        if (physics::Rigidbody* body = limb.getOrNull()) body->Sleep();
    limp_.clear(); // asleep; whatever wakes it later is left to the physics engine
}

// --- animated obstacles ---------------------------------------------------------------------

void StartMoving::SetAnimators(bool on) {
    for (auto& object : ObjMoving)
        if (auto* animator = object->GetComponent<engine::Animator>()) animator->enabled = on;
}

// Starts a loop in which each step schedules the next. With time = 3 the obstacles move until 3 s,
// hide at 3.5 s, return at 6.5 s and stop again at 9.5 s.
void StartMoving::OnEnable() {
    SetAnimators(true);
    Invoke(&StartMoving::StopMove, time);
}

void StartMoving::StopMove() {
    SetAnimators(false);
    Invoke(&StartMoving::ObjDisable, 0.5f);
}

void StartMoving::ObjDisable() {
    // Only the first two entries are hidden and shown again, so the list needs both; the animator
    // switch covers the whole list.
    track::Show(At(ObjMoving, 0, "StartMoving.ObjMoving"), false);
    track::Show(At(ObjMoving, 1, "StartMoving.ObjMoving"), false);
    Invoke(&StartMoving::NewMove, time);
}

void StartMoving::NewMove() {
    track::Show(At(ObjMoving, 0, "StartMoving.ObjMoving"), true);
    track::Show(At(ObjMoving, 1, "StartMoving.ObjMoving"), true);
    SetAnimators(true);
    Invoke(&StartMoving::StopMove, time);
}

// --- the vehicle's stunt ----------------------------------------------------------------------

void Stunt::OnEnable() {
    // Plays the current clip and then advances, so from 0 the order is 0, 1, 2, 0. The counter is
    // global, so the next vehicle continues the sequence.
    anim->Play(At(animclips, G::CarStunt, "Stunt.animclips"));
    if (++G::CarStunt > 2) G::CarStunt = 0;
}

void Stunt::OnDisable() {
    if (engine::Animator* a = anim.getOrNull()) a->Play("");
}

// --- explosives -----------------------------------------------------------------------------

void ExplosiveObject::OnCollisionEnter(const physics::Collision& collision) {
    if (exploded_ || !collision.gameObject().CompareTag("Player")) return;
    // The callback comes after the step that resolved the hit, which already slowed the car:
    // the speed it hit with is the closing speed from before the step.
    float speed = glm::length(collision.relativeVelocity);
    physics::Rigidbody* player = nullptr;
    if (track::DrivingHost* gm = track::RunOrNull()) player = gm->playerRig.getOrNull();
    // The higher of the two speeds counts: a closing speed of 3 with the player's body at 12 is
    // judged as 12. Without a level run only the closing speed is used.
    if (player) speed = std::max(speed, glm::length(player->velocity()));
    if (speed <= kMinSpeed) return;
    // Set only after the speed test, so a gentle touch leaves the object live. From here on, hits
    // during the 5 s before removal do nothing.
    exploded_ = true;
    if (auto* mesh = gameObject().GetComponent<engine::ShapeRenderer>()) mesh->enabled = false;
    track::Show(explosionObject, true);
    Destroy(gameObject(), 5);
}

// Pushes the bodies around it once, when it starts. At most 32 colliders are examined, so in a
// crowded spot some bodies may get no push. Each hit adds at most one entry to `pushed`, which
// therefore cannot overflow at the same size.
void ExplosionForce::Start() {
    constexpr std::size_t kMaxBodies = 32;
    std::array<physics::Collider*, kMaxBodies> hits{};
    const Vec3 centre = transform().position();
    const int n = physics::Physics::OverlapSphereNonAlloc(centre, radius, hits);
    std::array<physics::Rigidbody*, kMaxBodies> pushed{};
    std::size_t pushedCount = 0;
    for (int i = 0; i < n; ++i) {
        physics::Rigidbody* body = hits[static_cast<std::size_t>(i)]->attachedRigidbody();
        if (!body ||
            std::find(pushed.begin(), pushed.begin() + pushedCount, body) != pushed.begin() + pushedCount)
            continue; // a body of several colliders is pushed once
        pushed[pushedCount++] = body;
        body->AddExplosionForce(power, centre, radius, 3);
    }
}

// --- parachutes -----------------------------------------------------------------------------

void ParachuteController::Start() { parachuteAnim->keepStateOnDisable = true; }

void ParachuteController::Update() {
    physics::RaycastHit hit;
    // The ray follows the object's own down direction, so it tilts with the object. Triggers and
    // layers outside layerMask do not count as ground.
    const bool ground =
        physics::Physics::Raycast(emitPoint->position(), -transform().up(), hit, kGroundDistance,
                                  static_cast<unsigned>(layerMask), physics::QueryTriggers::Ignore);
    if (!ground)
        parachuteAnim->SetBool("OnP", false);
    else if (!parachuteAnim->gameObject().activeSelf())
        parachuteAnim->gameObject().SetActive(true);
}

void Parachute_point::OnTriggerEnter(physics::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Transform& root = other.transform().root();
    // The parachute is taken by position, as the second child of the root object, so reordering
    // those children would switch on something else.
    if (root.childCount() < 2) return;
    parachute = &root.GetChild(1).gameObject();
    parachute->SetActive(true);
    Invoke(&Parachute_point::CheckGameWin, 5.0f);
}

// Checks no win: it only hides the parachute 5 s after it opened, if it still exists.
void Parachute_point::CheckGameWin() {
    if (engine::GameObject* p = parachute.getOrNull()) p->SetActive(false);
}

} // namespace track
