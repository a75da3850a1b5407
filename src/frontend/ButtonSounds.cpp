/*
 * Forwards three button operations to the matching static InterfaceSounds calls and keeps no state
 * of its own, so it makes no difference which instance a button is bound to.
 */
#include "frontend/ButtonSounds.h"

#include "engine/ui/InterfaceSounds.h"

namespace frontend {

// The quoted names are what bindings refer to, so they must outlast a renamed method.
const engine::TypeInfo<ButtonSounds> ButtonSounds::type{
    "ButtonSounds", engine::Fields{},
    engine::Operations{{"PlayOneShotClip", &ButtonSounds::PlayOneShotClip},
                       {"BackOneShotClip", &ButtonSounds::BackOneShotClip},
                       {"AcceptOneShotClip", &ButtonSounds::AcceptOneShotClip}}};

void ButtonSounds::PlayOneShotClip() { engine::ui::InterfaceSounds::Click(); }
void ButtonSounds::BackOneShotClip() { engine::ui::InterfaceSounds::Back(); }
void ButtonSounds::AcceptOneShotClip() { engine::ui::InterfaceSounds::Accept(); }

} // namespace frontend
