/*
 * Two behaviours feed random picks to the animator on their object, and do nothing visible without
 * one. radomanim repeats through a delayed call, radomanim1 through a coroutine.
 */
#include "frontend/IdleAnimations.h"

#include "engine/core/Random.h"
#include "engine/media/Animator.h"

namespace frontend {

namespace {
void SetAnim(engine::Component& c, int no) {
    if (auto* animator = c.gameObject().GetComponent<engine::Animator>())
        animator->SetFloat("Anim", static_cast<float>(no));
}
} // namespace

const engine::TypeInfo<radomanim> radomanim::type{"radomanim", engine::Fields{{"no", &radomanim::no}},
                                                  engine::Operations{{"Reset", &radomanim::Reset}}};

void radomanim::OnEnable() {
    // One chain of picks at a time, however often the object is shown again.
    CancelInvoke(&radomanim::Reset);
    Pick();
}

void radomanim::Reset() { Pick(); }

void radomanim::Pick() {
    no = engine::Random::RangeInclusive(0, 4);
    SetAnim(*this, no);
    // Reset calls Pick again, so each pick schedules the next one.
    Invoke(&radomanim::Reset, 4.0f);
}

const engine::TypeInfo<radomanim1> radomanim1::type{"radomanim1", engine::Fields{{"no", &radomanim1::no}}};

void radomanim1::Start() {
    no = engine::Random::RangeInclusive(0, 4);
    Apply();
    StartCoroutine(Loop());
}

engine::Routine radomanim1::Loop() {
    for (;;) {
        // Picked before the wait, so no already holds the coming animation for five seconds before
        // Apply passes it to the animator.
        no = engine::Random::RangeInclusive(0, 4);
        co_await engine::Seconds{5};
        Apply();
    }
}

void radomanim1::Apply() { SetAnim(*this, no); }

} // namespace frontend
