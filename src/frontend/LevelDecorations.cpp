/*
 * Reads the stored unlocked counter of the current mode and uses it to show or hide beginner
 * hints.
 */
#include "frontend/LevelDecorations.h"

#include "engine/media/Animator.h"
#include "state/StoredKeys.h"

namespace frontend {

const engine::TypeInfo<blinkeffectstop> blinkeffectstop::type{
    "blinkeffectstop", engine::Fields{{"glow", &blinkeffectstop::glow}}};

const engine::TypeInfo<objfalse1> objfalse1::type{"objfalse1", engine::Fields{{"time", &objfalse1::time}},
                                                  engine::Operations{{"Time", &objfalse1::Time}}};

namespace {
int UnlockedOfCurrentSubMode() {
    return state::Get(state::keys::ModeLevelsUnlocked(state::Get(state::keys::Mode)));
}
} // namespace

void blinkeffectstop::OnEnable() {
    // The counter is the index of the highest open level, counted from 0, so 4 means five open
    // levels and still blinks.
    if (UnlockedOfCurrentSubMode() > 4) return;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("Blink", true);
    glow->SetActive(true);
}

void objfalse1::Start() {
    // A counter of 3 keeps the hint for the set time; 4 hides it at once.
    if (UnlockedOfCurrentSubMode() < 4)
        Invoke(&objfalse1::Time, time);
    else
        Time();
}

void objfalse1::Time() { gameObject().SetActive(false); }

} // namespace frontend
