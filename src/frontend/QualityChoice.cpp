/*
 * Keeps the stored quality level, the engine's level and the highlighted choice in step, and
 * switches the steering controls. It holds no state of its own: the choices live in the store and
 * the objects belong to the caller.
 */
#include "frontend/QualityChoice.h"

#include "engine/ui/InterfaceSounds.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/media/RenderSettings.h"
#include "state/StoredKeys.h"

namespace frontend {

int ShownQuality() {
    return state::Has(state::keys::QualityLevel) ? state::Get(state::keys::QualityLevel)
                                                 : engine::QualitySettings::GetQualityLevel();
}

void StoreQuality(int level) {
    state::Set(state::keys::QualityLevel, level);
    engine::QualitySettings::SetQualityLevel(level);
}

void Highlight(const Highlights& hower, int level) {
    // Checked before anything is hidden, or an unknown level would leave no highlight showing.
    if (level < 0 || level > 2) return;
    for (const auto& h : hower)
        h->SetActive(false);
    engine::At(hower, level, "quality highlights")->SetActive(true);
}

void SelectQuality(const Highlights& hower, int level) {
    // StoreQuality does no range check itself, so this test is what keeps a level such as 5 out of
    // the store.
    if (level >= 0 && level <= 2) {
        Highlight(hower, level);
        StoreQuality(level);
    }
    engine::ui::InterfaceSounds::Click();
}

void ApplyScheme(const Highlights& controlbtn, bool wheel) {
    state::Set(state::keys::carcontrol, wheel ? 1 : 0);
    engine::At(controlbtn, 0, "steering controls")->SetActive(!wheel);
    engine::At(controlbtn, 1, "steering controls")->SetActive(!wheel);
    engine::At(controlbtn, 2, "steering controls")->SetActive(wheel);
}

} // namespace frontend
