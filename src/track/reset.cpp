/*
 * Reacts when the vehicle drives into reset volumes, save points and parked cars. Save points are
 * stored for later respawns and announced by a notice that a delayed call hides; a parked car
 * brakes the vehicle and brings up the video offer, which leaving its volume hides again.
 * moneyadd::FallZone reads firsttime and objpos together, so they have to be set together.
 */
#include "track/reset.h"

#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

#include <string_view>

namespace track {

using G = state::GlobalConstant;
using track::Run;
using track::Show;

namespace {

constexpr float kSaveNoticeSeconds = 2;
constexpr float kOfferTimeBonus = 5;
constexpr float kOfferBrakeDrag = 15;

// The parked cars that can be offered: the car's name, its offer picture and the vehicle granted.
struct ParkedCar {
    std::string_view name;
    int picture;
    int vehicle;
};
// Each row's vehicle is one less than the number in its name: "Car12" shows picture 3 and grants
// vehicle 11.
constexpr ParkedCar kParkedCars[] = {{"Car2", 0, 1},   {"Car5", 1, 4},   {"Car6", 2, 5},
                                     {"Car12", 3, 11}, {"Car21", 4, 20}, {"Car23", 5, 22},
                                     {"Car25", 6, 24}, {"Car26", 7, 25}, {"Car34", 8, 33}};

} // namespace

void reset::Start() { firsttime = false; }

void reset::OnTriggerEnter(physics::Collider& other) {
    track::DrivingHost* gm = track::RunOrNull();
    if (!gm) return;
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Reset")) {
        track::Run().ResetVehicle();
    } else if (object.CompareTag("positions")) {
        firsttime = true;
        objpos = &object;
        gm->resetpos = &object;
        SavePointTaken();
        object.SetActive(false);
    } else if (object.CompareTag("Reset1")) {
        // Unlike "positions", this kind leaves firsttime and objpos alone, so fall zones do not
        // return to it. The object stays active and only its box and first child are switched off.
        gm->resetpos = &object;
        SavePointTaken();
        if (auto* box = object.GetComponent<physics::BoxCollider>()) box->enabled = false;
        if (object.transform().childCount() > 0) object.transform().GetChild(0).gameObject().SetActive(false);
    } else if (object.CompareTag("NewCar")) {
        ParkedCarOffer(object);
    }
}

// The notice is shown for a moment: it tells the player the point was taken.
void reset::SavePointTaken() {
    track::DrivingHost& gm = Run();
    gm.CheckPointSound->Play();
    Show(gm.SaveText, true);
    gm.Savepoint = true;
    // Without the cancel, a point taken 1.5 seconds after another would lose its notice after half
    // a second.
    CancelInvoke(&reset::HideSaveText);
    Invoke(&reset::HideSaveText, kSaveNoticeSeconds);
}

void reset::HideSaveText() {
    if (track::DrivingHost* gm = track::RunOrNull())
        if (engine::GameObject* notice = gm->SaveText.getOrNull()) notice->SetActive(false);
}

void reset::ParkedCarOffer(engine::GameObject& car) {
    track::DrivingHost& gm = Run();
    gm.FreeModeAdVehicle = &car;
    // A car whose name is not in the table leaves the picture and vehicle number as they were.
    for (const ParkedCar& entry : kParkedCars) {
        if (car.name != entry.name) continue;
        gm.orignal->sprite = engine::At(gm.carsprite, entry.picture, "GameManager.carsprite");
        gm.watchvideoCarno = entry.vehicle;
        break;
    }
    Show(gm.Giftpack, false);
    Show(gm.GiftPanel, false);
    track::VehicleBody().drag = kOfferBrakeDrag;
    // Braking and hiding the gift panels happen on each entry, but the bonus time and the video
    // request wait until Videoplay is clear.
    if (G::Videoplay) return;
    gm.AddLevelTime(kOfferTimeBonus);
    G::Stoptimer = true;
    G::Videoplay = true;
    track::Run().watchvideoadtonewcar();
}

void reset::OnTriggerExit(physics::Collider& other) {
    if (!other.gameObject().CompareTag("NewCar")) return;
    track::DrivingHost* gm = track::RunOrNull();
    if (!gm) return;
    Show(gm->Newcarwatchvideoad, false);
    Show(gm->Giftpack, true);
}

} // namespace track
