/*
 * Shows the stored steering scheme as a pair of pictures, and redraws the pair and stores the
 * number when a scheme is picked.
 */
#include "frontend/carcontrols.h"

#include "engine/ui/Image.h"
#include "state/StoredKeys.h"

namespace frontend {

const engine::TypeInfo<carcontrols> carcontrols::type{
    "carcontrols",
    engine::Fields{{"controlsimage", &carcontrols::controlsimage},
                   {"btns", &carcontrols::btns},
                   {"streeing", &carcontrols::streeing}},
    engine::Operations{{"SetControls", &carcontrols::SetControls}}};

void carcontrols::OnEnable() { ShowPictures(state::Get(state::keys::carcontrol) != 0); }

void carcontrols::ShowPictures(bool wheel) {
    // Scheme 0 takes pictures 0 and 1, any other takes 2 and 3, so controlsimage needs four
    // entries.
    btns->sprite = engine::At(controlsimage, wheel ? 2 : 0, "carcontrols.controlsimage");
    streeing->sprite = engine::At(controlsimage, wheel ? 3 : 1, "carcontrols.controlsimage");
}

void carcontrols::SetControls(int scheme) {
    ShowPictures(scheme != 0);
    state::Set(state::keys::carcontrol, scheme);
}

} // namespace frontend
