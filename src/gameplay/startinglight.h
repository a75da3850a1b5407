#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <vector>

namespace gameplay {

// The start lights: red, yellow, green, go; then the driving HUD. In races "go" releases the
// computer cars. The skip button jumps straight to go.
class startinglight final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Light; // 0 off, 1 red, 2 yellow, 3 green, 4-6 decorations
    engine::Ref<engine::GameObject> gameplay, image, Skipbtn;

    void Start() override;
    void Skips();
    void ResetValue();

    static const engine::TypeInfo<startinglight> type;

private:
    engine::Routine Sequence();
    void Go();
    void RaceStart();
    void OpenHud(bool enableDrivingCamera);
    void CleanUpLights();
};

} // namespace gameplay
