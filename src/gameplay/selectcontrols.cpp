/*
 * Opens a run according to the mode number: straight to the gameplay object, into the start
 * lights, or into a wait for a skip button. Picking a steering scheme stores the choice and brings
 * up the controls overview, which ends in StartDriving; the chain overview ends in StartCharacter.
 * Either overview can be closed at once or through a fade made of three delayed calls. The start
 * lights themselves run in startinglight, which is only switched on from here.
 */
#include "gameplay/selectcontrols.h"

#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"
#include "engine/ui/InterfaceSounds.h"
#include "gameplay/startinglight.h"

#include "engine/media/Camera.h"
#include "engine/ui/Image.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace gameplay {

using engine::At;
using gameplay::Show;

// Takes the registered name from the member itself, so the two cannot drift apart when a method is
// renamed.
#define OP(name)                                                                                             \
    { #name, &selectcontrols::name }
const engine::TypeInfo<selectcontrols> selectcontrols::type{
    "selectcontrols",
    engine::Fields{{"controls", &selectcontrols::controls},
                   {"contsprites", &selectcontrols::contsprites},
                   {"counter", &selectcontrols::counter},
                   {"AimCamera", &selectcontrols::AimCamera},
                   {"Camera", &selectcontrols::Camera},
                   {"Gameplay", &selectcontrols::Gameplay},
                   {"Skipsbtn", &selectcontrols::Skipsbtn},
                   {"Skipsbtn1", &selectcontrols::Skipsbtn1},
                   {"Skipsbtn2", &selectcontrols::Skipsbtn2}},
    engine::Operations{OP(Streeing), OP(Left), OP(TutorialOverview), OP(TutorialOverview1), OP(Skipwait1),
                       OP(SkipOverview), OP(SkipOverview1), OP(Counterstart), OP(Skipwait), OP(Skip1wait),
                       OP(waited), OP(waited1), OP(waited2), OP(waiteds), OP(waited11), OP(waited22)}};
#undef OP

void selectcontrols::OnEnable() {
    switch (state::GlobalConstant::modeno) {
    case state::kFreeDrive:
    case state::kParking:
    case state::kMonsterTruck: // the truck runs the parking levels and starts as parking does
        Show(Gameplay, true);
        Hide();
        break;
    case state::kRace:
        Show(counter, true);
        Show(Skipsbtn, true);
        EnableStartLight();
        Hide();
        break;
    case state::kGtaMegaRamp:
        // The overlay stays active at zero size here, because Skipwait is still due on it in four
        // seconds; the other modes are finished with it and deactivate it.
        Shrink();
        Invoke(&selectcontrols::Skipwait, 4.0f);
        break;
    default:
        Hide();
        break;
    }
}

// Shows one scheme's controls and hides the other's. With wheel true, controls 0 and 1 go off, 2
// comes on, the image takes contsprites[0] and carcontrol is stored as 1; with false, all of these
// are reversed and the image takes contsprites[1].
void selectcontrols::PickScheme(bool wheel) {
    Show(At(controls, 0, "selectcontrols.controls"), !wheel);
    Show(At(controls, 1, "selectcontrols.controls"), !wheel);
    Show(At(controls, 2, "selectcontrols.controls"), wheel);
    gameplay::RequireComponent<engine::ui::Image>(At(controls, 3, "selectcontrols.controls").get(),
                                                  "selectcontrols.controls[3]")
        ->sprite = At(contsprites, wheel ? 0 : 1, "selectcontrols.contsprites");
    Show(GameManager::instance->TutorialOverview, true);
    state::Set(state::keys::carcontrol, wheel ? 1 : 0);
    // The button that closes the overview appears two seconds after it opens.
    Invoke(&selectcontrols::Skip1wait, 2.0f);
    Shrink();
    engine::ui::InterfaceSounds::Click();
}

void selectcontrols::Streeing() { PickScheme(true); }
void selectcontrols::Left() { PickScheme(false); }

// Enables the component as well as its object, since startinglight clears its own enabled flag
// when its lights are cleaned up.
void selectcontrols::EnableStartLight() {
    engine::GameObject& lights = At(controls, 4, "selectcontrols.controls").get();
    lights.SetActive(true);
    gameplay::RequireComponent<startinglight>(lights, "selectcontrols.controls[4]")->enabled = true;
}

// Makes the overlay invisible but leaves it active, unlike Hide.
void selectcontrols::Shrink() { transform().SetLocalScale({0, 0, 0}); }
void selectcontrols::Hide() { gameObject().SetActive(false); }

void selectcontrols::StartDriving() {
    EnableStartLight();
    Show(counter, true);
    Show(AimCamera, true);
    // Only the camera component goes off; its object stays active.
    gameplay::RequireComponent<engine::Camera>(Camera.get(), "selectcontrols.Camera")->enabled = false;
}

// The immediate ending. It also clears NewFade, and leaves the overlay active at zero size where
// the faded ending deactivates it.
void selectcontrols::TutorialOverview() {
    Show(Skipsbtn2, false);
    Show(GameManager::instance->NewFade, false);
    Show(GameManager::instance->TutorialOverview, false);
    StartDriving();
    Shrink();
}

// The faded ending, timed from one moment: the skip button goes at 1.75 s, the overview at 2.75 s,
// and the fade at 2.9 s as driving starts. The overview must go before the fade does, or it would
// still be there when the fade is lifted.
void selectcontrols::TutorialOverview1() {
    Show(GameManager::instance->NewFade, true);
    Invoke(&selectcontrols::waited, 1.75f);
    Invoke(&selectcontrols::waited1, 2.75f);
    Invoke(&selectcontrols::waited2, 2.9f);
}
void selectcontrols::waited() { Show(Skipsbtn2, false); }
void selectcontrols::waited1() { Show(GameManager::instance->TutorialOverview, false); }
void selectcontrols::waited2() {
    Show(GameManager::instance->NewFade, false);
    StartDriving();
    Hide();
}

// Opens the chain overview; its skip button follows four seconds later.
void selectcontrols::Skipwait1() {
    Show(GameManager::instance->CrazyModeView, true);
    Invoke(&selectcontrols::Skipwait, 4.0f);
}
void selectcontrols::Skipwait() { Show(Skipsbtn1, true); }
void selectcontrols::Skip1wait() { Show(Skipsbtn2, true); }

void selectcontrols::StartCharacter() {
    Show(GameManager::instance->CharacterCamer, true);
    Show(GameManager::instance->CharacterController, true);
    Hide();
}

void selectcontrols::SkipOverview() {
    Show(Skipsbtn1, false);
    Show(GameManager::instance->NewFade, false);
    Show(GameManager::instance->CrazyModeView, false);
    StartCharacter();
}

// Keeps the same three times as TutorialOverview1, so a change to the fade's length affects both.
void selectcontrols::SkipOverview1() {
    Show(GameManager::instance->NewFade, true);
    Invoke(&selectcontrols::waiteds, 1.75f);
    Invoke(&selectcontrols::waited11, 2.75f);
    Invoke(&selectcontrols::waited22, 2.9f);
}
void selectcontrols::waiteds() { Show(Skipsbtn1, false); }
void selectcontrols::waited11() { Show(GameManager::instance->CrazyModeView, false); }
void selectcontrols::waited22() {
    Show(GameManager::instance->NewFade, false);
    StartCharacter();
}

// Does what the race case of OnEnable does, but leaves the overlay up.
void selectcontrols::Counterstart() {
    Show(counter, true);
    Show(Skipsbtn, true);
    EnableStartLight();
}

} // namespace gameplay
