/*
 * Shows, hides or stops parts of panels in answer to engine callbacks. The components are
 * independent and never call one another; several read shared game state such as the current game
 * type, and they read it only inside their own callback, so a later change goes unnoticed until
 * that callback runs again. Two keep working after being enabled: btndisactive checks input every
 * frame and ShowRandomButton runs a timed loop.
 */
#include "frontend/PanelSwitches.h"

#include "frontend/MenuAds.h"
#include "gameplay/GameManager.h"

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/media/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"

namespace frontend {

const engine::TypeInfo<randompanel> randompanel::type{"randompanel",
                                                      engine::Fields{{"Panels", &randompanel::Panels}}};
void randompanel::OnEnable() {
    // Both ends are included, so Panels needs two entries; further ones are left as they are.
    const int shown = engine::Random::RangeInclusive(0, 1);
    for (int i = 0; i < 2; ++i)
        engine::At(Panels, i, "randompanel.Panels")->SetActive(i == shown);
    frontend::menu_ads::HideMREC();
}
void randompanel::OnDisable() { frontend::menu_ads::ShowMREC(); }

const engine::TypeInfo<Logo> Logo::type{"Logo", engine::Fields{}};
void Logo::OnEnable() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    // Only the picture is disabled. The object stays active, and this component never turns the
    // picture back on if the network drops later.
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) image->enabled = false;
}

const engine::TypeInfo<anim> anim::type{"anim", engine::Fields{}, engine::Operations{{"Call", &anim::Call}}};
void anim::SetAnimator(bool on) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->enabled = on;
}
// Decided afresh at each enabling, so an animator stopped by Call runs again the next time unless
// OpenModeSelection is set.
void anim::OnEnable() { SetAnimator(!state::GlobalConstant::OpenModeSelection); }
void anim::Call() { SetAnimator(false); }

const engine::TypeInfo<btndisactive> btndisactive::type{"btndisactive", engine::Fields{}};
void btndisactive::Update() {
    // The flag is not reset, so the object removes itself once only; if something activates it
    // again, it stays.
    if (done_) return;
    bool touched = engine::Input::GetMouseButtonDown(0);
    for (int i = 0; !touched && i < engine::Input::touchCount(); ++i)
        touched = engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
    if (!touched) return;
    done_ = true;
    gameObject().SetActive(false);
}

const engine::TypeInfo<btnoff> btnoff::type{"btnoff", engine::Fields{}};
void btnoff::OnEnable() {
    if (state::GlobalConstant::modeno == state::kParking) gameObject().SetActive(false);
}

const engine::TypeInfo<Objdisable> Objdisable::type{"Objdisable", engine::Fields{}};
void Objdisable::Start() {
    // Without a GameManager, or outside the gameplay screen, the object is left showing. Levels
    // count from 0.
    const gameplay::GameManager* run = gameplay::GameManager::instance.getOrNull();
    if (run && state::GlobalConstant::GameplayScreen && run->currentLevel == 0) gameObject().SetActive(false);
}

const engine::TypeInfo<RandomNo> RandomNo::type{
    "RandomNo", engine::Fields{{"MeshRenderers", &RandomNo::MeshRenderers}, {"NO", &RandomNo::NO}}};
void RandomNo::OnEnable() {
    for (const auto& shown : MeshRenderers)
        shown->SetActive(false);
    // Gives 0 to 4, so the list needs at least five entries. Everything is hidden first because
    // the previous pick may still be showing.
    NO = engine::Random::RangeInclusive(0, 4);
    engine::At(MeshRenderers, NO, "RandomNo.MeshRenderers")->SetActive(true);
}

const engine::TypeInfo<ShowRandomButton> ShowRandomButton::type{"ShowRandomButton", engine::Fields{}};
void ShowRandomButton::OnEnable() { StartCoroutine(Rotate()); }
engine::Routine ShowRandomButton::Rotate() {
    for (;;) {
        // Counted again each round, so children added or removed meanwhile are respected. With
        // three children the pick is 0, 1 or 2 and may repeat the last one; with none the loop
        // just waits.
        const int children = transform().childCount();
        if (children > 0) {
            const int shown = engine::Random::RangeExclusive(0, children);
            for (int i = 0; i < children; ++i)
                transform().GetChild(i).gameObject().SetActive(i == shown);
        }
        co_await engine::Seconds{7.5f};
    }
}

const engine::TypeInfo<Shadowbtn> Shadowbtn::type{"Shadowbtn", engine::Fields{{"Shadow", &Shadowbtn::Shadow}},
                                                  engine::Operations{{"Shadow1", &Shadowbtn::Shadow1}}};

} // namespace frontend
