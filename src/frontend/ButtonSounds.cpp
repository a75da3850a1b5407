#include "frontend/ButtonSounds.h"

#include "gameplay/InterfaceSounds.h"

namespace frontend {

const engine::TypeInfo<ButtonSounds> ButtonSounds::type{
    "ButtonSounds", engine::Fields{},
    engine::Operations{{"PlayOneShotClip", &ButtonSounds::PlayOneShotClip},
                       {"BackOneShotClip", &ButtonSounds::BackOneShotClip},
                       {"AcceptOneShotClip", &ButtonSounds::AcceptOneShotClip}}};

void ButtonSounds::PlayOneShotClip() { gameplay::InterfaceSounds::Click(); }
void ButtonSounds::BackOneShotClip() { gameplay::InterfaceSounds::Back(); }
void ButtonSounds::AcceptOneShotClip() { gameplay::InterfaceSounds::Accept(); }

} // namespace frontend
