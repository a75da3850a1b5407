/*
 * Takes a star rating and leads on to the result panel in timed steps. rate() lights the stars
 * and, after a second, goes to star() or Link(), which record the answer and start the closing
 * animation; both end in Pop(), which opens the result panel and hides this one. OnDisable() then
 * clears the stars and the animation flag for the next showing.
 */
#include "frontend/rateing.h"

#include "frontend/MenuAds.h"
#include "gameplay/GameManager.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/media/Animator.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace frontend {

namespace keys = state::keys;

const engine::TypeInfo<rateing> rateing::type{"rateing",
                                              engine::Fields{{"stars", &rateing::stars},
                                                             {"GtModels", &rateing::GtModels},
                                                             {"GtModels1", &rateing::GtModels1},
                                                             {"StarsAmi", &rateing::StarsAmi}},
                                              engine::Operations{{"rate", &rateing::rate},
                                                                 {"star", &rateing::star},
                                                                 {"Link", &rateing::Link},
                                                                 {"Pop", &rateing::Pop},
                                                                 {"Adwait", &rateing::Adwait}}};

void rateing::SetScale(bool on) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("Scale", on);
}

void rateing::OnEnable() {
    GtModels->SetActive(false);
    Invoke(&rateing::Adwait, 0.5f);
}

void rateing::Adwait() { frontend::menu_ads::ShowMREC(); }

void rateing::OnDisable() {
    for (const auto& s : stars)
        s->SetActive(false);
    SetScale(false);
}

void rateing::rate(int i) {
    // i counts from 0: 2 lights three stars and leads to star(), 3 lights four and leads to
    // Link(). Other values are ignored.
    if (i < 0 || i > 4) return;
    for (int k = 0; k <= i; ++k)
        engine::At(stars, k, "rateing.stars")->SetActive(true);
    engine::ui::InterfaceSounds::Click();
    if (i <= 2)
        Invoke(&rateing::star, 1.0f);
    else
        Invoke(&rateing::Link, 1.0f);
}

void rateing::star() {
    state::Set(keys::RATEUSCONTER, 0);
    SetScale(true);
    Invoke(&rateing::Pop, 1.5f);
}

void rateing::Link() {
    // The answer is stored before the store page opens and the player may leave the game.
    state::Set(keys::RateUS, 1);
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
    SetScale(true);
    Invoke(&rateing::Pop, 1.0f);
}

void rateing::Pop() {
    // A GameManager must exist by now, since its instance is used without a test.
    gameplay::GameManager& run = *gameplay::GameManager::instance;
    (state::GlobalConstant::modeno == state::kRace ? run.RaceCompletePanel : run.RewardedPanel)
        ->SetActive(true);
    GtModels->SetActive(true);
    GtModels1->SetActive(true);
    for (const auto& s : StarsAmi)
        s->SetActive(true);
    // Hiding comes last, once the panel that takes over is showing.
    gameObject().SetActive(false);
}

} // namespace frontend
