/*
 * Applies one state to both nitro buttons, so the control layouts never disagree; the highlight
 * must stay each button's child 0, as it is found by position.
 */
#include "track/NitroButtons.h"

#include "engine/ui/Button.h"
#include "track/HudAccess.h"

namespace track {

void SetNitroButtonsInteractable(const DrivingHud& hud, bool interactable) {
    Need(hud.NosButton, "NosButton").interactable = interactable;
    Need(hud.NosButton1, "NosButton1").interactable = interactable;
}

void HideNitroHighlights(const DrivingHud& hud) {
    Need(hud.NosButton, "NosButton").transform().GetChild(0).gameObject().SetActive(false);
    Need(hud.NosButton1, "NosButton1").transform().GetChild(0).gameObject().SetActive(false);
}

} // namespace track
