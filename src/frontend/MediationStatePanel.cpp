/*
 * Writes a plain text report of the advert mediation while the panel is open. OnEnable starts the
 * Refresh coroutine, which calls Write every half second, and Write rebuilds the whole text from
 * the live handler lists.
 */
#include "frontend/MediationStatePanel.h"

#include "ads/AdsMediatorManagerKJ.h"
#include "engine/app/Application.h"
#include "engine/ui/Text.h"

#include <string>

namespace frontend {

const engine::TypeInfo<MediationStatePanel> MediationStatePanel::type{
    "MediationStatePanel", engine::Fields{{"report", &MediationStatePanel::report}},
    engine::Operations{{"Close", &MediationStatePanel::Close}}};

namespace {
// An empty reference counts towards the total but never as loaded: three entries, one empty and
// one loaded, give "1 of 3 loaded".
template <class List, class Loaded> std::string Line(const char* format, const List& units, Loaded loaded) {
    int ready = 0;
    for (const auto& unit : units)
        if (const auto* u = unit.getOrNull(); u && loaded(*u)) ++ready;
    return std::string(format) + ": " + std::to_string(ready) + " of " + std::to_string(units.size()) +
           " loaded\n";
}
} // namespace

void MediationStatePanel::OnEnable() { StartCoroutine(Refresh()); }

// Writes before the first wait, so the report is filled in at once. The wait is in real seconds,
// so it does not depend on the game's time scale.
engine::Routine MediationStatePanel::Refresh() {
    for (;;) {
        Write();
        co_await engine::RealSeconds{0.5f};
    }
}

void MediationStatePanel::Write() {
    const bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    std::string text = std::string("Network: ") + (online ? "reachable" : "not reachable") + "\n";
    const ads::AdsMediatorManagerKJ* mediation = ads::AdsMediatorManagerKJ::instance.getOrNull();
    // The handler lists belong to the mediation object, so without it the report ends after the
    // network line.
    if (!mediation) {
        report->text = text + "Mediation: not started";
        return;
    }
    text += Line("Banners", mediation->bannerHandlers,
                 [](const ads::AdMob_BannerHandler& h) { return h.isLoaded; });
    text += Line("Medium rectangles", mediation->RectbannerHandlers,
                 [](const ads::AdMob_BannerHandler& h) { return h.isLoaded; });
    text += Line("Interstitials", mediation->interHandlers,
                 [](const ads::AdMob_InterstitialHandler& h) { return h.IsInterstitialReady(); });
    text += Line("Rewarded interstitials", mediation->RewardedInderstitialHandlers,
                 [](const ads::AdMob_RewardedInderstitialHandler& h) { return h.isLoaded; });
    // This line gives just the number of units; no loaded state is read for them.
    text += "Rewarded video units: " + std::to_string(mediation->rewardedHandlers.size());
    report->text = text;
}

} // namespace frontend
