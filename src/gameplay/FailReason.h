#pragma once

#include "engine/core/TypeInfo.h"

namespace gameplay {

// The fail panel's line that tells the player why the run was lost, worked out when the panel
// opens from the state the loss left: parking lives used up, the clock run out, the character
// chain ended, too many hurdle hits, or else the vehicle left the track.
class FailReasonText final : public engine::Behaviour {
public:
    void OnEnable() override;

    // The line for the current run's state.
    static const char* Reason();

    static const engine::TypeInfo<FailReasonText> type;
};

} // namespace gameplay
