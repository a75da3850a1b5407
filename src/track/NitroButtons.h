#pragma once

#include "track/DrivingHost.h"

namespace track {

// The two nitro buttons of the control layouts change together.
void SetNitroButtonsInteractable(const DrivingHud& hud, bool interactable);
// Hides the pressed highlight (first child) of both nitro buttons.
void HideNitroHighlights(const DrivingHud& hud);

} // namespace track
