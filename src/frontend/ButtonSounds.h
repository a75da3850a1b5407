#pragma once

#include "engine/core/TypeInfo.h"

namespace frontend {

// What a scene's buttons bind to play the interface sounds: it plays them through the one sound
// player the process keeps. A button cannot bind that player's object in its own scene, because
// every scene after the first brings a copy of it that removes itself as it wakes, and the
// buttons bound to the copy would go silent.
class ButtonSounds final : public engine::Behaviour {
public:
    void PlayOneShotClip();
    void BackOneShotClip();
    void AcceptOneShotClip();

    static const engine::TypeInfo<ButtonSounds> type;
};

} // namespace frontend
