/*
 * Hands the run from a walking character to its vehicle, and launches a vehicle out of a held
 * pose. A boarding trigger starts a fade, and one second later the hand-over runs the character
 * panel's operations, then switches physics, camera and HUD. The launches differ only in direction
 * and share one release routine. Both components work on the current run's host, and the walking
 * state is also kept in global flags that the hand-over clears.
 */
#include "track/Charactermove.h"

#include "camera/CameraFollow.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"
#include "track/VehicleStandardInput.h"

namespace track {

using engine::At;
using engine::Vec3;
using G = state::GlobalConstant;
using track::Run;
using track::Show;

namespace {

constexpr float kStuntPush = 600000;

// The character panel's operation (it sits above this folder and is found by its type's name).
void CallCharacterPanel(const char* operation) {
    const engine::TypeInfoBase* panel = engine::TypeRegistry::Global().Find("Characterinfo");
    // A missing type and a missing object both end in the exception below, so the hand-over stops
    // before it changes anything else.
    engine::Component* info = panel ? engine::Engine::Current().FindObjectOfType(*panel, true) : nullptr;
    if (!info) throw engine::MissingReference(std::string("no Characterinfo in the scene for ") + operation);
    track::CallOn(info->gameObject(), operation);
}

} // namespace

void Charactermove::OnEnable() {
    for (auto& c : Controls)
        Show(c, true);
    G::TPC = true;
}

void Charactermove::wait1() { Show(At(Controls, 2, "Charactermove.Controls"), true); }

void Charactermove::OnTriggerEnter(physics::Collider& other) {
    engine::GameObject& point = other.gameObject();
    if (!point.CompareTag("SP")) return;
    // The tag goes before the one-second delay, so another contact during the fade fails the test
    // above and does not schedule a second hand-over.
    track::Untag(point);
    Show(Run().FadeinImag, true);
    Invoke(&Charactermove::wait, 1.0f);
}

void Charactermove::wait() {
    track::DrivingHost& gm = Run();
    CallCharacterPanel("disablepoint");
    CallCharacterPanel("Setendpoint");
    for (auto& c : Controls)
        Show(c, false);
    G::TPC = false;
    // A kinematic body ignores forces, so the vehicle could not drive off until this is cleared.
    track::VehicleBody().isKinematic = false;
    track::FollowCamera(gm).smoothFollowSettings.followVelocity = false;
    gm.Follow = false;
    Show(gm.gameplayPanel, true);
    gm.vsi->SteerInput(0);
    Show(gm.FadeinImag, false);
    Show(gm.CharacterCamer, false);
    G::ballonno = 2; // the next stunt gate shows the balloon
    Show(gm.MotionBlur, true);
    Show(gm.CharacterController, false);
}

void camerhight::Start() {
    oncetime = false;
    if (track::DrivingHost* gm = track::RunOrNull()) {
        coinpop = gm->CoinsRewardPanel.getOrNull();
        part = gm->CoinsParticles.getOrNull();
    }
}

void camerhight::OnTriggerExit(physics::Collider& other) {
    if (!other.gameObject().CompareTag("NewCar")) return;
    if (track::DrivingHost* gm = track::RunOrNull()) Show(gm->Newcarwatchvideoad, false);
}

void camerhight::Reactive() {
    if (auto* sphere = Run().tempobj->GetComponent<physics::SphereCollider>()) sphere->enabled = true;
}

void camerhight::Release(const Vec3& push) {
    track::DrivingHost& gm = Run();
    physics::Rigidbody& body = track::VehicleBody();
    body.constraints = physics::RigidbodyConstraints::None;
    handbrake = false;
    gm.vsi->HandBrakeInput(0);
    engine::Time::SetTimeScale(1);
    // Constraints and the kinematic flag must both be cleared before the force is added, or the
    // push would be lost. Drag is zeroed so that it does not eat into the launch.
    body.isKinematic = false;
    body.drag = 0;
    body.AddForce(push * kStuntPush);
    gm.NosButton->interactable = true;
}

void camerhight::wait() {
    // The level picks the direction of the launch: level 9 goes forward, level 7 goes against the
    // right axis, and an unlisted one such as 8 goes backward, the same push that wait1() gives
    // without asking for the level.
    const int level = Run().currentLevel;
    if (level == 9 || level == 11 || level == 15 || level == 19)
        Release(engine::kForward);
    else if (level == 5 || level == 7)
        Release(-engine::kRight);
    else
        Release(-engine::kForward);
}

void camerhight::wait1() { Release(-engine::kForward); }

void camerhight::active() {
    track::DrivingHost& gm = Run();
    oncetime = false;
    Show(gm.CoinsRewardPanel, false);
    Show(part, false);
    gm.NosButton->interactable = true;
}

} // namespace track
