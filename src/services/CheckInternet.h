#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace services {

// The blocking connectivity check: 5 s after start and then every 10 s (real time) it asks whether a
// network is reachable. Offline it shows PanelToShow and freezes the game (game speed 0, audio
// paused) until Retry() finds a network again. Only a freeze made by the check is undone by it: the
// speed and audio pause from before the freeze come back, so a game paused on its pause screen stays
// paused.
class CheckInternet final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PanelToShow;
    float waitTime = 5;
    bool Running = false;

    void Awake() override;
    void Start() override;
    void Retry();

    static inline const engine::TypeInfo<CheckInternet> type{
        "CheckInternet",
        engine::Fields{{"PanelToShow", &CheckInternet::PanelToShow},
                       {"waitTime", &CheckInternet::waitTime},
                       {"Running", &CheckInternet::Running}},
        engine::Operations{{"Retry", &CheckInternet::Retry}}};

private:
    engine::Routine CheckLoop();
    void Freeze();
    void Thaw();

    bool froze_ = false;
    float speedBeforeFreeze_ = 1;
    bool audioPausedBeforeFreeze_ = false;
};

} // namespace services
