/*
 * Picks the fail panel's text from the run's global state and the level timer each time the panel
 * is enabled, so that state must still be intact then.
 */
#include "gameplay/FailReason.h"

#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "gameplay/TimerCountDown.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"

namespace gameplay {

const engine::TypeInfo<FailReasonText> FailReasonText::type{"FailReasonText", engine::Fields{}};

// The first match wins, so order sets priority: a clock at 0 with two hits gives "Time over".
// Parking with lives left falls through to the later tests.
const char* FailReasonText::Reason() {
    using G = state::GlobalConstant;
    if (G::modeno == state::kParking && G::parkingchance <= 0) return "Out of lives: too many knocks";
    if (G::modeno == state::kGtaMegaRamp) return "The heroes ran out before an ending point";
    const GameManager* gm = GameManager::instance.getOrNull();
    const TimerCountDown* timer = gm ? gm->timer() : nullptr;
    // Free drive is exempt, so its timer value never counts as a loss; without a manager or timer
    // the clock test is skipped too.
    const bool countsDown = G::modeno != state::kFreeDrive;
    if (countsDown && timer && timer->totalTime <= 0) return "Time over";
    if (G::levelchance >= 2) return "Too many crashes into the barriers";
    return "You left the track";
}

void FailReasonText::OnEnable() {
    if (auto* text = gameObject().GetComponent<engine::ui::Text>()) text->text = Reason();
}

} // namespace gameplay
