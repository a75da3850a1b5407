/*
 * Turns the vehicle's contacts with tagged objects into changes to the level run: coins, time,
 * drag, nitro, camera, chances, respawn and finish. A trigger entry is matched first against fixed
 * tag strings and then against the tags held in fields, while solid contacts take a shorter path
 * of their own. Many effects have two halves: the contact changes something at once, and an Invoke
 * schedules the method that undoes or continues it. Those delayed methods take no arguments, so
 * what they need stays in members such as temp and tempobj, in the G statics or on the run object.
 */
#include "track/moneyadd.h"

#include "camera/CameraChangePoint.h"
#include "camera/CameraFollow.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"
#include "track/DrivingHost.h"
#include "track/LevelSwitches.h"
#include "track/MP_Manager.h"
#include "track/Props.h"
#include "track/TrackObjects.h"
#include "track/VehicleNitro1.h"
#include "track/VehicleStandardInput.h"
#include "track/reset.h"

namespace track {

using engine::At;
using engine::Vec3;
using G = state::GlobalConstant;
using track::PlaySound;
using track::Run;
using track::Show;
using track::Untag;

namespace {

constexpr float kSkyGateBonus = 55; // seconds added to the level timer
// Material names used by FlashObstacle. The flash sequence ends on the white one, so that is the
// look an obstacle keeps.
constexpr const char* kFlashRed = "light_red";
constexpr const char* kFlashWhite = "car_white";

physics::Rigidbody* BodyOf(engine::GameObject& object) { return object.GetComponent<physics::Rigidbody>(); }

// A struck pedestrian's limbs leave with most of the vehicle's velocity and a little lift.
constexpr float kThrowShare = 0.8f;
constexpr float kThrowLift = 2.5f;

// Clearing isTrigger lets the capsule push against other bodies instead of only reporting
// overlaps. An object without a capsule is left as it is.
void MakeCapsuleSolid(engine::GameObject& object) {
    if (auto* capsule = object.GetComponent<physics::CapsuleCollider>()) capsule->isTrigger = false;
}

// Adds a body unless the object has one, and kicks it with an instant velocity change.
void Kick(engine::GameObject& object, const Vec3& velocityChange) {
    physics::Rigidbody* body = BodyOf(object);
    if (!body) body = object.AddComponent<physics::Rigidbody>();
    body->AddForce(velocityChange, physics::ForceMode::VelocityChange);
}

// The order of children matters here: index 0 is taken without a count check, so the object must
// have at least one child.
engine::GameObject& FirstChild(engine::GameObject& object) {
    return object.transform().GetChild(0).gameObject();
}

engine::GameObject& DrivingCameraObject(track::DrivingHost& gm) { return FirstChild(gm.maincam.get()); }

// The race's rank list leads with the player; with no rank list to ask, the player counts as
// leading.
bool PlayerLeadsRace() {
    // A missing manager, a missing rank list and an empty list all count as leading. A list whose
    // first entry is null does not, because leader is tested before isPlayer().
    MP_Manager* race = MP_Manager::Instance.getOrNull();
    PlayersRankManager* ranks = race ? race->playersRankManager.getOrNull() : nullptr;
    if (!ranks || ranks->AllPlayer.empty()) return true;
    const UserInfo* leader = ranks->AllPlayer.front().getOrNull();
    return leader && leader->isPlayer();
}

} // namespace

// Pairs registered names with member pointers. The names are separate strings, so renaming a C++
// member does not change the name it is registered under.
const engine::TypeInfo<moneyadd> moneyadd::type{
    "moneyadd",
    engine::Fields{{"Ground", &moneyadd::Ground},
                   {"Drag", &moneyadd::Drag},
                   {"Set", &moneyadd::Set},
                   {"FinishLine", &moneyadd::FinishLine},
                   {"Ball", &moneyadd::Ball},
                   {"roof", &moneyadd::roof},
                   {"CoinsParticles", &moneyadd::CoinsParticles},
                   {"particl", &moneyadd::particl},
                   {"stuntcamer", &moneyadd::stuntcamer},
                   {"wistls", &moneyadd::wistls},
                   {"Body", &moneyadd::Body},
                   {"wheels1", &moneyadd::wheels1},
                   {"wheels2", &moneyadd::wheels2},
                   {"oncetime", &moneyadd::oncetime},
                   {"oncetime1", &moneyadd::oncetime1},
                   {"hitsound", &moneyadd::hitsound},
                   {"anglecount", &moneyadd::anglecount},
                   {"temp", &moneyadd::temp},
                   {"CameraChangePoint", &moneyadd::CameraChangePoint},
                   {"tempobj", &moneyadd::tempobj}},
    engine::Operations{{"BottleSound", &moneyadd::BottleSound},
                       {"PreComplete", &moneyadd::PreComplete},
                       {"Brakewait", &moneyadd::Brakewait},
                       {"Done2", &moneyadd::Done2},
                       {"DisableBoost", &moneyadd::DisableBoost},
                       {"DisableBoostTime", &moneyadd::DisableBoostTime},
                       {"DisableNitro", &moneyadd::DisableNitro},
                       {"DisableImag", &moneyadd::DisableImag},
                       {"Stop1", &moneyadd::Stop1},
                       {"Rigbody", &moneyadd::Rigbody},
                       {"calling", &moneyadd::calling},
                       {"calling1", &moneyadd::calling1},
                       {"ok", &moneyadd::ok},
                       {"disablecam", &moneyadd::disablecam},
                       {"Ballon", &moneyadd::Ballon},
                       {"first", &moneyadd::first},
                       {"first1", &moneyadd::first1},
                       {"first2", &moneyadd::first2},
                       {"wistl", &moneyadd::wistl},
                       {"Characterfalse", &moneyadd::Characterfalse},
                       {"NitroDisable", &moneyadd::NitroDisable},
                       {"disablecam1", &moneyadd::disablecam1},
                       {"Done1", &moneyadd::Done1},
                       {"wait", &moneyadd::wait},
                       {"win", &moneyadd::win}}};

void moneyadd::Start() {
    // The latches start open whatever the fields held before. The camera lookup is done once here
    // and may find nothing, which ResetCameraHeight allows for.
    oncetime = oncetime1 = hitsound = false;
    CameraChangePoint = engine::Engine::Current().FindObjectOfType<camera::CameraChangePoint>();
}

// --- triggers -------------------------------------------------------------------------------

void moneyadd::OnTriggerEnter(physics::Collider& other) {
    track::DrivingHost* gm = track::RunOrNull();
    if (!gm || gm->isGameOver) return; // the run's end panels are up: the track is over
    engine::GameObject& object = other.gameObject();
    // This has to be a copy: branches in LiteralTag re-tag the object, and the Text branch still
    // reads a character of the old tag after doing so.
    const std::string tag = object.tag();
    LiteralTag(object, tag);
    // The tag may have changed above; the level's own volumes are matched on what it is now.
    if (object.CompareTag(Drag)) DragPulse(object);
    if (object.CompareTag(Set)) FallZone();
    if (object.CompareTag(FinishLine)) Finish(object);
}

void moneyadd::OnTriggerStay(physics::Collider& other) {
    // Set again on each stay call, so leaving one of two overlapping Ground volumes clears the
    // flag only until the other volume's next stay call.
    if (other.gameObject().CompareTag(Ground)) G::AirBrake = true;
}

void moneyadd::OnTriggerExit(physics::Collider& other) {
    if (other.gameObject().CompareTag(Ground)) G::AirBrake = false;
}

// Runs at most one branch, chosen by the tag the object had on arrival. Branches that untag or
// deactivate the object make it single-use; others, such as Sky1, Drag1 and AutoNitro, leave it
// tagged, so driving through again repeats the effect.
void moneyadd::LiteralTag(engine::GameObject& object, const std::string& tag) {
    track::DrivingHost& gm = Run();
    if (tag == "Ring1") {
        PlaySound(At(gm.Sounds, 0, "GameManager.Sounds"));
        // CollectCoins goes up by one per ring, while the wallet is credited with kCoinsPerRing.
        ++gm.CollectCoins;
        object.SetActive(false);
        Show(gm.CoinsAimation, true);
        state::wallet::Add(state::wallet::kCoinsPerRing);
        if (engine::ParticleSystem* burst = CoinsParticles.getOrNull()) {
            // Activated before Play so that the burst also shows when its object was left
            // inactive.
            burst->gameObject().SetActive(true);
            burst->Play();
        }
    } else if (tag == "Sky1") {
        engine::RenderSettings::SetSkybox(At(gm.skyboxes, 0, "GameManager.skyboxes"));
    } else if (tag == "Sky2") {
        SkyGate(object, 1);
    } else if (tag == "Sky3") {
        SkyGate(object, 2);
    } else if (tag == "Text1" || tag == "Text2" || tag == "Text3") {
        Untag(object);
        // The fifth character picks the entry: for "Text2", '2' - '1' is 1, so the second ModeText
        // object is shown.
        Show(At(gm.ModeText, tag[4] - '1', "GameManager.ModeText"), true);
    } else if (tag == "Moving") {
        if (auto* moving = object.GetComponent<StartMoving>()) moving->enabled = true;
    } else if (tag == "Revalue") {
        // While workingcheck is set, further entries are ignored, so a second contact during the
        // one-second fade cannot schedule calling() twice.
        if (G::workingcheck) return;
        Show(gm.FadeinImag, true);
        G::workingcheck = true;
        Invoke(&moneyadd::calling, 1.0f);
    } else if (tag == "EP") {
        Show(gm.FadeinImag, true);
        Untag(object);
        object.SetActive(false);
        // The vehicle is held still while the screen fades; calling1() then chooses between the
        // next player and the result.
        track::VehicleBody().isKinematic = true;
        Invoke(&moneyadd::calling1, 1.0f);
    } else if (tag == "Stop") {
        physics::Rigidbody& body = track::VehicleBody();
        body.drag = 0.25f;
        // A kinematic body ignores forces, which holds the vehicle for the tenth of a second until
        // Stop1 releases it. Stop1 does not touch the drag, so 0.25 remains until another handler
        // sets it.
        body.isKinematic = true;
        gm.vsi->RaceInput(0);
        gm.vsi->IsNitroup();
        G::drift = false;
        Invoke(&moneyadd::Stop1, 0.1f);
    } else if (tag == "Drag1") {
        // Drag is one shared value, not a stack: the latest zone wins, and whichever release timer
        // runs first sets it back to 0.
        SetVehicleDrag(4);
        Invoke(&moneyadd::Brakewait, 1.5f);
    } else if (tag == "BoostDisable") {
        ReleaseNitro();
        // The flag stays up for 2.5 seconds: DisableBoost ends the drag after 1.0 and schedules
        // DisableBoostTime, which clears the flag 1.5 later.
        G::BoosterPressing = true;
        SetVehicleDrag(5);
        Invoke(&moneyadd::DisableBoost, 1.0f);
    } else if (tag == "AutoNitro") {
        // Presses nitro on the player's behalf; DisableNitro lets go three seconds later. Both
        // ends test for the component, so a vehicle without nitro just passes through.
        if (auto* nitro = gm.vehicleObj->GetComponent<VehicleNitro1>()) nitro->NitroButtonClickedDown1();
        Invoke(&moneyadd::DisableNitro, 3.0f);
    } else if (tag == "Hardle") {
        // The oncetime1 latch and a win both keep a hurdle from costing a chance, but the camera
        // height is reset either way.
        if (!gm.win && !oncetime1) HurdleHit();
        ResetCameraHeight();
    } else if (tag == "Laser") {
        Untag(object);
        LoseParkingChance();
        object.SetActive(false);
    } else if (tag == "Parking") {
        // A lost run cannot be turned into a win by rolling into the parking spot.
        if (gm.gameover) return;
        if (physics::Rigidbody* own = BodyOf(gameObject())) own->isKinematic = true;
        PlaySound(gm.maincam);
        // From here on hurdles and fall zones are ignored too, since both test win first.
        gm.win = true;
        Show(gm.Parkingcam, true);
        DrivingCameraObject(gm).SetActive(false);
        if (auto* effect = object.GetComponent<endingeffect>()) effect->enabled = true;
        object.SetActive(false);
    } else if (tag == "StuntCam") {
        StuntGate(object);
    } else if (tag == "Bottle") {
        // The latch holds the sound back for 0.6 seconds, so a row of bottles struck together is
        // heard once, while each bottle is still kicked.
        if (!hitsound) {
            gm.bottlesounds->Play();
            hitsound = true;
            Invoke(&moneyadd::BottleSound, 0.6f);
        }
        // A placed bottle carries its body switched off until now.
        if (physics::Rigidbody* body = BodyOf(object)) body->enabled = true;
        MakeCapsuleSolid(object);
        Kick(object, {0, 25, 0});
    } else if (tag == "Ball") {
        // Released before the push below, because a force on a kinematic body has no effect.
        if (physics::Rigidbody* body = BodyOf(object)) body->isKinematic = false;
        MakeCapsuleSolid(object);
        if (physics::Rigidbody* body = BodyOf(object))
            body->AddForce({0, 10, 0}, physics::ForceMode::VelocityChange);
    } else if (tag == "Public") {
        KnockPedestrian(object);
    } else if (tag == "Opponent") {
        Untag(object);
        // The animator goes off before the limbs are released, otherwise it would keep posing them
        // against the physics.
        if (auto* animator = object.GetComponent<engine::Animator>()) animator->enabled = false;
        for (physics::Rigidbody* body : object.GetComponentsInChildren<physics::Rigidbody>(true))
            body->isKinematic = false;
    } else if (tag == "roof") {
        // As a trigger the box no longer blocks the vehicle. OnCollisionEnter makes the same
        // change when the roof is met as a solid.
        if (auto* box = object.GetComponent<physics::BoxCollider>()) box->isTrigger = true;
    }
    // "SpeedCheck" and "wall" volumes are known to the level and change nothing here.
}

// Starts a five-second interlude with the controls hidden and the vehicle slowed, which
// PreComplete() ends. The sky argument indexes gm.skyboxes, and the gate needs a first child to
// switch on.
void moneyadd::SkyGate(engine::GameObject& object, int sky) {
    track::DrivingHost& gm = Run();
    Untag(object);
    ReleaseNitro();
    Show(gm.gameplayPanel, false);
    gm.vehicleObj->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    Show(gm.PreComplete, true);
    gm.AddLevelTime(kSkyGateBonus);
    SetVehicleDrag(3);
    FirstChild(object).SetActive(true);
    engine::RenderSettings::SetSkybox(At(gm.skyboxes, sky, "GameManager.skyboxes"));
    Invoke(&moneyadd::PreComplete, 5.0f);
}

// Spends one chance per latched hit. Starting from levelchance 0, the first hit makes it 1 and
// shows the one-more-chance panel; a second counted hit makes it 2 and leads to the video offer
// or, without a save point or a network, to the loss of the run.
void moneyadd::HurdleHit() {
    track::DrivingHost& gm = Run();
    // Latched before anything else, so a second hurdle touched in the same crash is not counted.
    oncetime1 = true;
    PlaySound(At(gm.Sounds, 1, "GameManager.Sounds"));
    ++G::levelchance;
    if (G::levelchance < 2) {
        Show(gm.OnemoreChance, true);
        track::VehicleBody().isKinematic = true;
    } else if (gm.Savepoint &&
               engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        Show(gm.WatchVideoAdPanel, true);
        track::VehicleBody().isKinematic = true;
    } else {
        // With both targets cleared the camera stops following the vehicle.
        camera::CameraFollow& follow = track::FollowCamera(gm);
        follow.target = nullptr;
        follow.targetFixedPosition = nullptr;
        // Set before the delay, so that a finish line, parking spot or fall zone reached in the
        // next 1.5 seconds does nothing, and ok() finds the run lost.
        gm.gameover = true;
        Invoke(&moneyadd::ok, 1.5f);
    }
}

void moneyadd::LoseParkingChance() {
    track::DrivingHost& gm = Run();
    --G::parkingchance;
    // Chosen from the count after the decrement: going from 3 to 2 hides Hearts[2], going from 2
    // to 1 hides Hearts[1].
    Show(At(gm.Hearts, G::parkingchance == 1 ? 1 : 2, "GameManager.Hearts"), false);
    gm.CarhitSound->Play();
}

// First step of a chain: this starts the camera swing, disablecam() prepares the next one and
// gives the gate its tag back, and Ballon() restores normal time and field of view.
void moneyadd::StuntGate(engine::GameObject& object) {
    track::DrivingHost& gm = Run();
    temp = &object;
    Untag(object);
    PlaySound(At(gm.Sounds, 2, "GameManager.Sounds"));
    // disablecam() switches anglecount between 0 and 1, so with the default list successive gates
    // use 35, then -35, then 35 again. A replacement list needs at least two entries.
    track::FollowCamera(gm).SlomoEffect(At(stuntcamer, anglecount, "moneyadd.stuntcamer"));
    DrivingCameraObject(gm).transform().GetChild(2).gameObject().SetActive(false);
    // Ballon() raises ballonno after a gate and clears it once it was 2. Counting from 0, the
    // third gate shows the vehicle's first child and the cycle starts over.
    if (G::ballonno == 2) FirstChild(gm.vehicleObj.get()).SetActive(true);
    Invoke(&moneyadd::disablecam, 1.0f);
}

void moneyadd::KnockPedestrian(engine::GameObject& object) {
    track::DrivingHost& gm = Run();
    // Untagged first, so that further contacts with the same figure neither throw it again nor
    // repeat the sound.
    Untag(object);
    if (auto* figure = object.GetComponent<Characterragedill>()) {
        // A pedestrian takes the hit in its limbs: they go limp and fly on with the vehicle. The
        // figure's own capsule gets no body of its own and stays a trigger: launched at 200 m/s
        // along the world's forward axis it would knock over whatever stands that way, and
        // made solid where it stands it would be an invisible post in the road.
        figure->NotactivedRagdoll();
        // With the vehicle doing 20 m/s, each limb gains 16 m/s in the direction of travel and 2.5
        // m/s upward.
        const Vec3 hit = track::VehicleBody().velocity() * kThrowShare + Vec3(0, kThrowLift, 0);
        for (physics::Rigidbody* part : figure->player->GetComponentsInChildren<physics::Rigidbody>(true))
            part->AddForce(hit, physics::ForceMode::VelocityChange);
    } else {
        // Without a ragdoll there are no limbs to throw, so the whole object is launched, with a
        // body added if it has none.
        Kick(object, engine::kForward * 200.0f);
        MakeCapsuleSolid(object);
    }
    gm.Publichitsound->Play();
}

// A short brake: drag 2.5 for half a second, until Done2 clears it. Untagging makes each volume
// work once.
void moneyadd::DragPulse(engine::GameObject& object) {
    Untag(object);
    SetVehicleDrag(2.5f);
    Invoke(&moneyadd::Done2, 0.5f);
}

// Puts the vehicle back on the road, at the last save point if there is one and otherwise at the
// start spot for the game mode. The body stays kinematic during the move, and Rigbody() releases
// it 0.1 seconds later.
void moneyadd::FallZone() {
    track::DrivingHost& gm = Run();
    if (gm.win || gm.gameover) return;
    engine::Transform& vehicle = transform();
    physics::Rigidbody* body = BodyOf(gameObject());
    if (body) {
        body->isKinematic = true;
        // The fall's speed is not taken back onto the road: the vehicle would slam into it, or
        // run off the edge again, as soon as it is released.
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    const reset* saves = gameObject().GetComponent<reset>();
    // Both conditions are needed: reset::Start clears firsttime but leaves objpos alone, so objpos
    // by itself does not prove that a point was passed since then.
    engine::GameObject* save = saves && reset::firsttime ? saves->objpos.getOrNull() : nullptr;
    const int type = G::modeno;
    if (save) {
        // The save object was deactivated when it was taken, but its transform still holds the
        // place.
        vehicle.SetPosition(save->transform().position());
        // Outside kids mode, stunt and parking levels copy the world rotation. The other cases
        // copy local rotation to local rotation, which gives the same heading only where the two
        // parents are turned alike.
        const bool kidsCity = track::StoredMode() == 2 && track::kidsmode;
        if (!kidsCity && (type == state::kGtStunt || type == state::kParking))
            vehicle.SetRotation(save->transform().rotation());
        else
            vehicle.SetLocalRotation(save->transform().localRotation());
    } else if (type == state::kMegaRamp) {
        // This mode uses the first start spot whatever the level, with a fixed heading instead of
        // the spot's own.
        vehicle.SetPosition(gm.vehiclePos->GetChild(0).position());
        vehicle.SetLocalEulerAngles({0, 180, 0});
    } else if (type == state::kGtStunt) {
        const engine::Transform& spot = gm.vehiclePos->GetChild(0);
        Vec3 p = spot.position();
        // Only x and z come from the spot; the height is a constant of this mode.
        p.y = track::kGtStuntStartHeight;
        vehicle.SetPosition(p);
        vehicle.SetLocalRotation(spot.rotation());
    } else {
        // The remaining modes keep one start spot per level, so currentLevel must be a valid child
        // index of the chosen parent.
        const engine::Transform& spot =
            (type == state::kParking ? gm.ParkingvehiclePos : gm.vehiclePos)->GetChild(gm.currentLevel);
        vehicle.SetPosition(spot.position());
        vehicle.SetLocalRotation(spot.rotation());
    }
    Invoke(&moneyadd::Rigbody, 0.1f);
    track::DrivingCamera().fieldOfView = 60;
    ResetCameraHeight();
}

// Past the gameover check, each path sets win and calls BrakeInput(0). A race the player leads
// celebrates and returns early, modes other than race and free drive add the fade and the final
// position, and the rest go straight to the last two lines.
void moneyadd::Finish(engine::GameObject& line) {
    track::DrivingHost& gm = Run();
    if (gm.gameover) return;
    gm.NitroSound->Stop();
    // Keeps a second contact with the line from running the finish again.
    Untag(line);
    const int type = G::modeno;
    auto celebrate = [&] {
        if (auto* confetti = line.GetComponent<Confetti>()) confetti->enabled = true;
    };
    // The rank list is consulted only in race mode; the other modes never reach PlayerLeadsRace().
    if (type == state::kRace && PlayerLeadsRace()) {
        celebrate();
        FirstChild(line).SetActive(true);
        PlaySound(gm.maincam);
        G::finsihsound = &line;
        gm.win = true;
        gm.vsi->BrakeInput(0);
        return;
    }
    if (type != state::kRace && type != state::kFreeDrive) {
        Show(gm.FadeinImag, true);
        celebrate();
        // The camera lets go of the vehicle under the fade image, which DisableImag takes away two
        // seconds later.
        track::FollowCamera(gm).target = nullptr;
        Invoke(&moneyadd::DisableImag, 2.0f);
        G::drift = true;
        // Points at the line's first child, so a finish line in these modes must have one.
        gm.FinalVehiclePosition = &line.transform().GetChild(0);
        PlaySound(gm.maincam);
        if (auto* own = line.GetComponent<engine::AudioSource>()) own->Play();
        G::finsihsound = &line;
    }
    gm.win = true;
    gm.vsi->BrakeInput(0);
}

void moneyadd::ResetCameraHeight() {
    if (camera::CameraChangePoint* point = CameraChangePoint.getOrNull()) point->ResetCamValue();
}

// --- solid contacts -------------------------------------------------------------------------

void moneyadd::OnCollisionEnter(const physics::Collision& collision) {
    // Same guard as for triggers: contacts outside a run, or after its end panels are up, have no
    // effect.
    track::DrivingHost* gm = track::RunOrNull();
    if (!gm || gm->isGameOver) return;
    engine::GameObject& object = collision.gameObject();
    if (object.CompareTag(Ball)) {
        if (physics::Rigidbody* body = collision.rigidbody())
            body->AddForce({0, 25, 0}, physics::ForceMode::VelocityChange);
    } else if (object.CompareTag(roof)) {
        if (auto* box = object.GetComponent<physics::BoxCollider>()) box->isTrigger = true;
    } else if (object.CompareTag("obsticle") || object.CompareTag("Poll")) {
        // Untagged before the chance is taken, so scraping along one obstacle costs a single
        // heart.
        Untag(object);
        LoseParkingChance();
        // The delayed steps find the obstacle through this member: red now, white at 0.2 seconds,
        // red at 0.4 and white at 0.6.
        tempobj = &object;
        FlashObstacle(kFlashRed);
        Invoke(&moneyadd::first, 0.2f);
        Invoke(&moneyadd::first1, 0.4f);
        Invoke(&moneyadd::first2, 0.6f);
    }
}

void moneyadd::FlashObstacle(const char* material) {
    // Looked up at each step, since the obstacle may be gone by the time a delayed one runs.
    if (engine::GameObject* obstacle = tempobj.getOrNull())
        if (auto* look = obstacle->GetComponent<engine::ShapeRenderer>()) look->material = material;
}

// --- delayed calls --------------------------------------------------------------------------

void moneyadd::SetVehicleDrag(float drag) { track::VehicleBody().drag = drag; }

// Does nothing when the current vehicle has no nitro component, so handlers can call it without
// asking first.
void moneyadd::ReleaseNitro() {
    if (auto* nitro = Run().vehicleObj->GetComponent<VehicleNitro1>()) nitro->NitroButtonClickedUp1();
}

void moneyadd::BottleSound() { hitsound = false; }

// Ends what SkyGate began: drag, notice and controls go back, while the added time and the new sky
// stay.
void moneyadd::PreComplete() {
    SetVehicleDrag(0);
    Show(Run().PreComplete, false);
    Show(Run().gameplayPanel, true);
}

void moneyadd::Brakewait() { SetVehicleDrag(0); }
void moneyadd::Done2() { SetVehicleDrag(0); }

void moneyadd::DisableBoost() {
    SetVehicleDrag(0);
    Invoke(&moneyadd::DisableBoostTime, 1.5f);
}

void moneyadd::DisableBoostTime() { G::BoosterPressing = false; }
void moneyadd::DisableNitro() { ReleaseNitro(); }
void moneyadd::DisableImag() { Show(Run().FadeinImag, false); }
void moneyadd::Stop1() { track::VehicleBody().isKinematic = false; }

void moneyadd::Rigbody() {
    // Releases the body on this object, the same one FallZone froze.
    if (physics::Rigidbody* body = BodyOf(gameObject())) body->isKinematic = false;
}

void moneyadd::calling() {
    // With fewer than five the next player comes on; from five upward the run goes to its result.
    if (G::SuperheroCharters < 5) {
        track::Run().Newplayer();
    } else {
        Run().LastPoint = false;
        track::Run().Result();
    }
}

void moneyadd::calling1() {
    // The result needs a positive Endingpointcount and at least five SuperheroCharters: 1 and 5
    // lead to Result(), while 0 and 5 lead to Newplayer1().
    if (G::Endingpointcount <= 0 || G::SuperheroCharters < 5) {
        track::Run().Newplayer1();
    } else {
        // Written before Result() so that the value is in place when it runs; calling() passes
        // false the same way.
        Run().LastPoint = true;
        track::Run().Result();
    }
}

void moneyadd::ok() {
    track::DrivingHost& gm = Run();
    // Checked again because 1.5 seconds have passed: a win, a cleared gameover or multiplayer mode
    // means no failure is reported.
    if (!gm.win && gm.gameover && !gm.isMultiplayerMode) gm.MissionFail();
}

void moneyadd::disablecam() {
    track::DrivingHost& gm = Run();
    G::stuntcam = false;
    if (G::ballonno == 2)
        if (auto* balloon = FirstChild(gm.vehicleObj.get()).GetComponent<engine::Animator>())
            balloon->SetBool("OnP", true);
    // Flips the pair together, so the next gate takes the other yaw.
    if (G::stuntcamno != 0) {
        G::stuntcamno = 0;
        anglecount = 0;
    } else {
        G::stuntcamno = 1;
        anglecount = 1;
    }
    // Makes the gate usable again, undoing the Untag from StuntGate. The gate may have been
    // destroyed meanwhile, hence the null test.
    if (engine::GameObject* gate = temp.getOrNull()) gate->SetTag("StuntCam");
    Invoke(&moneyadd::Ballon, 1.0f);
}

void moneyadd::Ballon() {
    track::DrivingHost& gm = Run();
    // Ends the slow motion, whichever balloon branch follows.
    engine::Time::SetTimeScale(1);
    track::DrivingCamera().fieldOfView = 60;
    if (G::ballonno == 2) {
        engine::GameObject& balloon = FirstChild(gm.vehicleObj.get());
        // The animator flag is lowered while the object is still active, and only then is the
        // object hidden.
        if (auto* animator = balloon.GetComponent<engine::Animator>()) animator->SetBool("OnP", false);
        balloon.SetActive(false);
        G::ballonno = 0;
    } else {
        ++G::ballonno;
    }
}

void moneyadd::first() { FlashObstacle(kFlashWhite); }
void moneyadd::first1() { FlashObstacle(kFlashRed); }
void moneyadd::first2() { FlashObstacle(kFlashWhite); }

// Returns time, stunt flag and field of view to normal at once, and hides the wistls object half a
// second later.
void moneyadd::wistl() {
    engine::Time::SetTimeScale(1);
    G::stuntcam = false;
    track::DrivingCamera().fieldOfView = 60;
    Invoke(&moneyadd::Characterfalse, 0.5f);
}

void moneyadd::Characterfalse() { Show(wistls, false); }

void moneyadd::NitroDisable() {
    G::wistlecam = false;
    SetVehicleDrag(0);
    ReleaseNitro();
}

void moneyadd::disablecam1() {
    // Body and wheels2 must be assigned before this runs, while the components looked up on them
    // may be absent.
    if (auto* stunt = Body->GetComponent<Stunt>()) stunt->enabled = false;
    Show(wheels1, false);
    if (auto* wheels = wheels2->GetComponent<wheeldisable>()) wheels->enabled = false;
    engine::Time::SetTimeScale(1);
}

void moneyadd::Done1() { engine::Time::SetTimeScale(1); }

void moneyadd::wait() {
    oncetime = false;
    // Needs at least one entry in particl.
    Show(At(particl, 0, "moneyadd.particl"), false);
}

void moneyadd::win() { Run().MissionComplete(); }

} // namespace track
