/*
 * Small behaviours that show, hide, tag or destroy objects, many of them according to the game
 * type, stored sub-mode, level or vehicle. The level opening is the longest path: objective::Start
 * chooses a delay and a text, and wait then starts the countdown and releases the vehicle. Timed
 * switches schedule a second method with Invoke. Run() is used where a level run has to exist,
 * RunOrNull() where its absence is tolerated.
 */
#include "track/LevelSwitches.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "physics/Collider.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

namespace track {

using engine::At;
using G = state::GlobalConstant;
using track::Run;
using track::Show;

namespace {

constexpr int kSunny = 0, kMountain = 1, kCity = 2;

int Level() { return Run().currentLevel; }
// The coin variant needs both the stored coins flag and the city sub-mode; the flag alone changes
// nothing.
bool CoinsCity() { return state::Get(state::keys::CoinsMode) == 1 && track::StoredMode() == kCity; }

} // namespace

// --- the level opening ----------------------------------------------------------------------

objective::StartPoint objective::LevelStartPoint() {
    StartPoint point;
    track::DrivingHost& gm = Run();
    // A field content may give the controller; without it every level starts as the default.
    engine::Component& controller = gm.component();
    const engine::Field* field = controller.typeInfo().FindField("satrtPointManager");
    if (!field) return point;
    // The field is read through its serialized form, so this code needs no knowledge of the
    // controller's own record type. A level outside the list keeps the defaults, Parent with no
    // delay.
    const engine::Value list = field->write(controller);
    if (!list.is_array() || gm.currentLevel < 0 || static_cast<std::size_t>(gm.currentLevel) >= list.size())
        return point;
    const engine::Value& entry = list[static_cast<std::size_t>(gm.currentLevel)];
    if (entry.contains("startpointype"))
        point.startpointype = engine::Decode<StartPointType>(entry["startpointype"]);
    if (entry.contains("DelayTime")) point.DelayTime = engine::Decode<float>(entry["DelayTime"]);
    return point;
}

void objective::Start() {
    const int mode = track::StoredMode();
    // Sunny runs outside the race type take their delay from the level's start-point record rather
    // than from the time field.
    const bool sunnyChallenge = G::modeno != state::kRace && mode == kSunny;
    if (sunnyChallenge)
        Invoke(&objective::wait, LevelStartPoint().DelayTime);
    else if (track::kidsmode || mode == kMountain)
        wait();
    else
        Invoke(&objective::wait, time);
    G::m_RaceStart = false;
    if (mode == kMountain) {
        Show(At(text, 0, "objective.text"), true);
        // Mountain runs hand over to the vehicle here, since wait does so only for sunny runs
        // outside the race type.
        Run().OnVehicle();
    } else {
        // Entry 3 is the coin variant's text and entry 2 the general one, so the list must reach
        // the index its sub-mode uses.
        Show(At(text, CoinsCity() ? 3 : 2, "objective.text"), true);
    }
}

// Runs once the chosen delay is over, or directly from Start. In sunny runs outside the race type,
// a LateActive start hands over to the vehicle now, while a Parent start only detaches it from the
// object that held it.
void objective::wait() {
    track::DrivingHost& gm = Run();
    if (engine::GameObject* camera = FirstCamera.getOrNull()) camera->SetActive(false);
    if (G::modeno != state::kRace && track::StoredMode() == kSunny) {
        if (LevelStartPoint().startpointype == StartPointType::LateActive)
            gm.OnVehicle();
        else if (engine::GameObject* vehicle = gm.vehicleObj.getOrNull())
            vehicle->transform().SetParent(nullptr);
    }
    Show(counterOn, true);
    if (gm.isMultiplayerMode) gameObject().SetActive(false);
}

// --- start points and per-level switches ----------------------------------------------------

void StartingPointOn::OnEnable() {
    if (G::modeno == state::kParking) return;
    // The shared counter runs 0, 1, 2, 3 and back to 0. Only 0 shows the first point; 1, 2 and 3
    // show the second, and 3 wraps through (3 + 1) % 4 = 0.
    if (G::NewStartingPointNo == 0) {
        Show(At(StartingPoint, 0, "StartingPointOn.StartingPoint"), true);
        G::NewStartingPointNo = 1;
    } else {
        Show(At(StartingPoint, 1, "StartingPointOn.StartingPoint"), true);
        G::NewStartingPointNo = (G::NewStartingPointNo + 1) % 4;
    }
}

// GT stunt and parking remove the volume outright. Mega ramp removes it on levels 9 and 15 and
// tags it "Set" on 0 and 1, as career does on 0 to 4. Other combinations leave the object as it
// was authored.
void ColliderDisable::OnEnable() {
    const int type = G::modeno, level = Level();
    if (type == state::kGtStunt || type == state::kParking) {
        gameObject().SetActive(false);
    } else if (type == state::kMegaRamp) {
        if (level == 9 || level == 15)
            gameObject().SetActive(false);
        else if (level == 0 || level == 1)
            gameObject().SetTag("Set");
    } else if (type == state::kCareer && level >= 0 && level <= 4) {
        gameObject().SetTag("Set");
    }
}

void disactivon::Start() {
    const int level = Level();
    if (level != 0 && level != 1 && level != 4) gameObject().SetActive(false);
}

void disable::Awake() {
    if (CoinsCity()) gameObject().SetActive(false);
}

void coldisable::Start() {
    // Kids' city runs never hide Player, so their callback has only this object to remove.
    if (track::kidsmode && track::StoredMode() == kCity) {
        Invoke(&coldisable::Set1, time);
        return;
    }
    Show(Player, false);
    Invoke(&coldisable::Set, time);
}

void coldisable::Set() {
    Show(Player, true);
    gameObject().SetActive(false);
}

void coldisable::Set1() { gameObject().SetActive(false); }

void deactivecars::OnEnable() {
    for (auto& car : Cars)
        Show(car, false);
}

void Caractive::Start() { Show(At(Cars, Run().currentVehicle, "Caractive.Cars"), true); }

// The close button is not hidden here, so content has to start it hidden for the delay to be
// visible.
void Cardisable::OnEnable() {
    Show(car, false);
    Invoke(&Cardisable::Active, time);
}

void Cardisable::OnDisable() {
    // A reference that no longer resolves is skipped, since this can run while the scene is being
    // torn down.
    if (engine::GameObject* c = car.getOrNull()) c->SetActive(true);
}

void Cardisable::Active() { Show(Closebtn, true); }

void ChangeMaterial::OnEnable() {
    // Without a particle system on the object nothing happens, and the materials list is not even
    // looked up.
    if (auto* effect = gameObject().GetComponent<engine::ParticleSystem>())
        effect->material = At(materials, G::modeno == state::kParking ? 1 : 0, "ChangeMaterial.materials");
}

void wheeldisable::OnEnable() {
    for (auto& wheel : wheels)
        Show(wheel, false);
}

void wheeldisable::OnDisable() {
    for (auto& wheel : wheels)
        if (engine::GameObject* w = wheel.getOrNull()) w->SetActive(true);
}

void changinggear::ChangeValue() {
    engine::ui::Slider& lever = slider.get();
    // Exactly 0.5 counts as forward: 0.7 snaps to 1 and shows Revers, 0.5 snaps to 0 and shows
    // Race. Snapped values map to themselves, so calling this again changes nothing.
    const bool reverse = lever.value() > 0.5f;
    lever.SetValue(reverse ? 1.0f : 0.0f);
    Show(Race, !reverse);
    Show(Revers, reverse);
}

void Character::Update() {
    // Polled each frame because gm.win is a plain flag; with no run the figure stays.
    if (track::DrivingHost* gm = track::RunOrNull(); gm && gm->win) gameObject().SetActive(false);
}

void LineParticles::OnEnable() { gameObject().SetActive(false); }

void destroyAfter::OnEnable() { Invoke(&destroyAfter::DestroyObject, destroyTime); }
void destroyAfter::DestroyObject() { engine::Engine::Current().Destroy(gameObject()); }

// The delay goes straight to Destroy, so unlike destroyAfter there is no callback method to invoke
// early.
void DestroyME::Start() { engine::Engine::Current().Destroy(gameObject(), DestroyTime); }

// --- props ----------------------------------------------------------------------------------

void Helloweenactive::OnTriggerEnter(physics::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Both timers start together: the sound begins at 0.5 s and its object is hidden at 3 s, which
    // leaves about 2.5 s of playing time.
    StartCoroutine(PlayLater());
    Invoke(&Helloweenactive::Wait, 3.0f);
}

engine::Routine Helloweenactive::PlayLater() {
    co_await engine::Seconds{0.5};
    track::PlaySound(Helloween);
}

void Helloweenactive::Wait() { Show(Helloween, false); }

void SpeedCaptureTrigger::Update() {
    track::DrivingHost* gm = track::RunOrNull();
    engine::GameObject* vehicle = gm ? gm->vehicleObj.getOrNull() : nullptr;
    // target mirrors the run's vehicle, including null when there is no run or no vehicle.
    if (target.getOrNull() != vehicle) target = vehicle; // a swap brings a new vehicle
    if (vehicle) transform().LookAt(vehicle->transform().position());
}

} // namespace track
