/*
 * Adds up the time without a touch and shows a prompt when it passes 12 seconds; ShowInter
 * restarts the count and requests an interstitial.
 */
#include "ads/TouchAd.h"

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "state/GlobalConstant.h"

namespace ads {

namespace {
// A finger on the screen, or the mouse standing in for one on the desktop.
bool ScreenTouched() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }
} // namespace

void TouchAd::Awake() {
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    if (!Instance) Instance = this;
}

void TouchAd::Update() {
    if (!state::GlobalConstant::AdCountStart) return;
    if (ScreenTouched() || state::GlobalConstant::GameplayScreen) {
        AdCount = 0;
        if (auto* prompt = showimage.getOrNull()) prompt->SetActive(false);
    } else if (AdCount > 12) {
        // The count no longer grows here. With frames of 0.5 s, the 24th brings it to 12.0, the
        // 25th to 12.5, and the 26th shows the prompt.
        showimage->SetActive(true);
    } else {
        AdCount += engine::Time::deltaTime();
    }
}

void ShowAd::ShowInter() {
    if (auto* prompt = TouchAd::Instance.getOrNull()) prompt->AdCount = 0;
    if (auto* ads = AdsManager::Insatance.getOrNull()) ads->ShowInterstitial("_Nointeract");
    Loading->SetActive(false);
}

} // namespace ads
