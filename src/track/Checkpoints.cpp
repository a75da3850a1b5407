/*
 * Reacts to the triggers along a track: gates that count towards a win, respawn points, an end
 * point that loses the run, and road pieces laid on contact. Progress lives in the shared run
 * host, where a gate raises the count and compares it with the level's total. One-shot triggers
 * disable their box before destroying it, because destruction comes later than a second contact
 * can. The remaining components aim, park or shift their own object.
 */
#include "track/Checkpoints.h"

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

namespace track {

using engine::At;
using G = state::GlobalConstant;
using track::Run;
using track::Show;

namespace {

constexpr int kMountain = 1; // the stored sub-mode whose gates only count

bool IsPlayer(const physics::Collider& other) { return other.gameObject().CompareTag("Player"); }

void RemoveBox(engine::GameObject& object) {
    if (auto* box = object.GetComponent<physics::BoxCollider>()) engine::Engine::Current().Destroy(*box);
}

} // namespace

void checkpoint::OnTriggerEnter(physics::Collider& other) {
    if (!IsPlayer(other)) return;
    // A gate without a box still counts; only a box that is present and disabled marks it as
    // passed.
    auto* box = gameObject().GetComponent<physics::BoxCollider>();
    if (box && !box->enabled) return; // already passed within this step
    track::DrivingHost& gm = Run();
    track::PlaySound(Sound);
    ++gm.CollectCheckPoint;
    gm.previousposition = At(Checkpoints, 0, "checkpoint.Checkpoints");
    // The box goes at the end of the frame; disabling it now keeps a second contact in the same
    // step from counting the gate again.
    if (box) box->enabled = false;
    RemoveBox(gameObject());
    // The count was raised above, so with a total of 5 the fifth gate compares 5 with 5 and wins.
    // In the mountain mode this branch is never taken, whatever the count.
    if (track::StoredMode() != kMountain && gm.totalcheckpoint == gm.CollectCheckPoint) {
        Show(particles, true);
        gm.win = true;
        // Scaling to nothing makes the gate vanish while its object stays active for the delayed
        // win call.
        transform().SetLocalScale(engine::Vec3(0));
        Invoke(&checkpoint::win, 5.0f);
        return;
    }
    Show(At(Checkpoints, 0, "checkpoint.Checkpoints"), false);
    // The last gate of a chain that only counts has no next gate to show.
    if (Checkpoints.size() > 1) Show(Checkpoints[1], true);
}

void checkpoint::win() { Run().MissionComplete(); }

void newcheckpoint::OnTriggerEnter(physics::Collider& other) {
    if (!IsPlayer(other)) return;
    Run().CheckPointSound->Play();
    // The new marker appears 0.2 seconds before the old one is hidden, so the two overlap briefly
    // and there is no gap.
    Show(At(points, 1, "newcheckpoint.points"), true);
    Invoke(&newcheckpoint::ok, 0.2f);
}

void newcheckpoint::ok() { Show(At(points, 0, "newcheckpoint.points"), false); }

void CheckPointController::Start() {
    // In a race this is the place to return to until the first checkpoint is touched. In other
    // modes the field keeps what the scene gave it.
    if (G::modeno == state::kRace)
        lastChcekPoint = &At(Run().MultiplayerObj, 2, "GameManager.MultiplayerObj")->transform();
}

void CheckPointController::OnTriggerEnter(physics::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("CheckPoints")) {
        lastChcekPoint = &object.transform();
    } else if (object.CompareTag("floor")) {
        if (auto* body = gameObject().GetComponent<physics::Rigidbody>()) {
            body->isKinematic = true;
            body->isKinematic = false;
            // Put back at rest: the fall's speed would carry it off the track again.
            body->SetVelocity(engine::Vec3(0));
            body->SetAngularVelocity(engine::Vec3(0));
        }
        // Runs with or without a rigid body. Rotation is restored along with position, so the
        // vehicle also faces the way the checkpoint does.
        transform().SetPositionAndRotation(lastChcekPoint->position(), lastChcekPoint->rotation());
    }
}

void ending::OnTriggerEnter(physics::Collider& other) {
    if (!other.gameObject().CompareTag("EndPoint") || track::StoredMode() != kMountain) return;
    track::DrivingHost& gm = Run();
    // The flag is set after the call, so MissionFail starts with gameover as it was before the
    // contact.
    gm.MissionFail();
    gm.gameover = true;
}

void newpath::OnTriggerEnter(physics::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* box = gameObject().GetComponent<physics::BoxCollider>()) {
        // A disabled box means the piece is already laid; without this test a second contact in
        // the same step would lay another on top of it.
        if (!box->enabled) return;
        box->enabled = false;
    }
    RemoveBox(gameObject());
    engine::Instantiate(engine::Resources::Load(perfeb), pos->position(), engine::Quat(1, 0, 0, 0), nullptr);
}

void follow::Update() {
    // Aimed afresh each frame because the target gate changes as the run goes on. With no run or
    // no target the arrow keeps its last direction.
    if (track::DrivingHost* gm = track::RunOrNull())
        if (engine::GameObject* target = gm->followcheckpoint.getOrNull())
            transform().LookAt(target->transform().position());
}

void repos::OnDisable() {
    // Only the height survives. The old x and z are not stored, so whatever shows the object again
    // has to place it.
    const engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({-3000, p.y, 0});
}

void repostion::Start() {
    // The vehicle is read once, at start, so a later change of vehicle does not move the object.
    // Vehicles not listed leave it where the scene put it.
    switch (Run().currentVehicle) {
    case 8:
    case 14:
    case 27:
        transform().SetLocalPosition({0, -0.25f, 1});
        break;
    case 23:
        transform().SetLocalPosition({0, -1, 9});
        break;
    default:
        break;
    }
}

} // namespace track
