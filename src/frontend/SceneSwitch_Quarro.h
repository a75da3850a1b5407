#pragma once

#include "engine/core/TypeInfo.h"

#include <string>

namespace frontend {

// The splash screen's controller: as it wakes it wipes the store on the very first launch, so the
// splash objects that wake after it (the reminder notifier) keep what they store; on its first frame
// it starts game analytics, reports the screen, marks the store initialised, sets 60 frames per
// second and asks for the banners three seconds later. Moving on to the menu is the job of a
// scene object configured for it, not of this controller.
class SceneSwitch_Quarro final : public engine::Behaviour {
public:
    float time = 0;    // kept for content written for it; the start-up does not read it
    std::string scene; // likewise

    void Awake() override;
    void Start() override;
    void Switch();

    static const engine::TypeInfo<SceneSwitch_Quarro> type;
};

} // namespace frontend
