/*
 * Shows and hides the markers and vehicles of the character chain, picking each by a counter in
 * GlobalConstant instead of an argument. The chain code in GameManager advances those counters
 * before it calls in, so the order matters. Finsihcar also moves Endingpointcount on, which
 * GameManager::Result tests to tell a win from a loss.
 */
#include "gameplay/Characterinfo.h"

#include "gameplay/GameplayObjects.h"

#include "state/GlobalConstant.h"

namespace gameplay {

using engine::At;
using gameplay::Show;
using G = state::GlobalConstant;

namespace {
// A finished vehicle stands a little below its ending point's marker, turned to face the camera.
constexpr float kFinishedCarDrop = 0.85f;
const engine::Vec3 kFinishedCarTurn{0, 239.305f, 0};
} // namespace

const engine::TypeInfo<Characterinfo> Characterinfo::type{
    "Characterinfo",
    engine::Fields{{"Points", &Characterinfo::Points},
                   {"Carno", &Characterinfo::Carno},
                   {"EndPoints", &Characterinfo::EndPoints},
                   {"EndCarnos", &Characterinfo::EndCarnos},
                   {"Movingcam", &Characterinfo::Movingcam}},
    engine::Operations{{"Setpoint", &Characterinfo::Setpoint},
                       {"disablepoint", &Characterinfo::disablepoint},
                       {"Vehicledisable", &Characterinfo::Vehicledisable},
                       {"Setendpoint", &Characterinfo::Setendpoint},
                       {"Setcam", &Characterinfo::Setcam},
                       {"Finsihcar", &Characterinfo::Finsihcar}}};

void Characterinfo::Awake() {
    // The first panel to wake keeps the slot; a later one neither replaces it nor, through the
    // test in OnDestroy, clears it.
    if (!instance) instance = this;
}

void Characterinfo::OnEnable() { Setpoint(); }

void Characterinfo::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Characterinfo::Setpoint() { Show(At(Points, G::SuperheroCharters, "Characterinfo.Points"), true); }

void Characterinfo::disablepoint() { Show(At(Points, G::SuperheroCharters, "Characterinfo.Points"), false); }

// Expects SuperheroCharters to have moved on already: going from 1 to 2 hides Carno[2] and shows
// Points[2].
void Characterinfo::Vehicledisable() {
    Show(At(Carno, G::SuperheroCharters, "Characterinfo.Carno"), false);
    Setpoint();
}

void Characterinfo::Setendpoint() {
    Show(At(EndPoints, G::Endingpointcount, "Characterinfo.EndPoints"), true);
}

void Characterinfo::Setcam() {
    Show(Movingcam, true);
    for (auto& point : EndPoints)
        Show(point, false);
}

void Characterinfo::Finsihcar() {
    const int restored = G::ResetCharacter;
    // If character 3 finishes, Newplayer1 leaves ResetCharacter at 3 and SuperheroCharters at 4,
    // so EndCarnos[3] is placed and shown. After character 5, Result calls again with both at 6:
    // the placement is skipped and EndCarnos[5] stays where it stands.
    if (restored >= 1 && restored <= 5) {
        engine::Transform& car = At(EndCarnos, restored, "Characterinfo.EndCarnos")->transform();
        const engine::Vec3 at =
            At(EndPoints, G::Endingpointcount, "Characterinfo.EndPoints")->transform().position();
        car.SetPosition(at - engine::Vec3(0, kFinishedCarDrop, 0));
        car.SetLocalRotation(engine::EulerToQuat(kFinishedCarTurn));
    }
    Show(At(EndCarnos, G::SuperheroCharters - 1, "Characterinfo.EndCarnos"), true);
    // Comes last because the placement needs the old count: at 0 the car takes EndPoints[0].
    ++G::Endingpointcount;
}

} // namespace gameplay
