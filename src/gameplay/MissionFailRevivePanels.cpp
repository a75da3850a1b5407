/*
 * Runs two timed offers to revive for a rewarded advert. Enabling a panel resets its countdown,
 * Update drains the number and the bar together, and both panels send their request through the
 * same helper. The first panel ends the run itself when time is up or there is no network; the
 * second only swaps its button for another object. The first also shares the global videoLoaded
 * flag, which freezes its countdown while set.
 */
#include "gameplay/MissionFailRevivePanels.h"

#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"

#include "ads/Data_Quarro.h"
#include "ads/RewardedAdsController.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "state/GlobalConstant.h"

#include <cmath>
#include <string>

namespace gameplay {

using G = state::GlobalConstant;

namespace {

constexpr int kReviveOffer = 7;
constexpr const char* kRevivePlacement = "Revive_Panel_Rewarded";

bool Online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// A full-screen advert covers the game: the offer waits for the player to come back.
bool AdvertOnScreen() { return platform::Platform::Current().screen().Current().has_value(); }

// Accepts a mouse press or a touch that began in this frame, so holding a finger down does not
// count again.
bool PressBegan() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

// The offer code is stored before the advert is requested, so it is already in place while the
// advert runs. With no ads controller the code stays set and only a warning is logged.
void RequestRevive() {
    G::watchvideo = kReviveOffer;
    if (ads::RewardedAdsController* ads = ads::RewardedAdsController::Instance.getOrNull())
        ads->ShowRewardedAd(kRevivePlacement);
    else
        engine::log::Warning("revive offer not requested: no RewardedAdsController");
}

// Whole seconds left, as the countdown shows them; the text changes only when the number does.
void ShowSecondsLeft(engine::ui::Text& text, float secondsLeft, int& shown) {
    // Rounds to the nearest second: 4.6 shows as 5 and 4.4 as 4. The remainder by 60 changes
    // nothing for the 5 and 20 second countdowns used here.
    const int seconds = static_cast<int>(std::lround(std::fmod(secondsLeft, 60.0f)));
    if (seconds == shown) return;
    shown = seconds;
    text.text = std::to_string(seconds);
}

} // namespace

const engine::TypeInfo<watchadtocontiou> watchadtocontiou::type{
    "watchadtocontiou",
    engine::Fields{{"timerText", &watchadtocontiou::timerText},
                   {"totalTime", &watchadtocontiou::totalTime},
                   {"fillingbar", &watchadtocontiou::fillingbar},
                   {"once", &watchadtocontiou::once},
                   {"timeover", &watchadtocontiou::timeover}},
    engine::Operations{{"WatchADtoContiou", &watchadtocontiou::WatchADtoContiou},
                       {"HidePanel", &watchadtocontiou::HidePanel}}};

// The radio is stopped before the network check, so it falls silent on both paths. The offline
// path returns before the reset below, which is not needed because the panel is switched off at
// once.
void watchadtocontiou::OnEnable() {
    GameManager& gm = GameManager::instance.get();
    for (auto& source : gm.RadioSound)
        source->Stop();
    if (!Online()) {
        // No advert can be had: the run is lost now, with its loss sequence and events.
        gm.gameover = true;
        gameplay::Show(gm.missionFailPanel, true);
        gm.MissionFail();
        gameObject().SetActive(false);
        return;
    }
    once = false;
    G::videoLoaded = false;
    timeover = false;
    totalTime = 5;
    fillingbar->fillAmount = 1;
    // Makes the first Update write the label even when the number equals the last one shown in an
    // earlier opening.
    shownSeconds_ = -1;
}

void watchadtocontiou::Update() {
    if (once || AdvertOnScreen()) return;
    // The tap is checked before time is taken off, so one made in the last frame still counts. It
    // does not set once: the countdown goes on unless videoLoaded is set or an advert covers the
    // screen.
    if (PressBegan() && totalTime > 0 && !G::videoLoaded) WatchADtoContiou();
    if (G::videoLoaded) return;
    const float dt = engine::Time::deltaTime();
    totalTime -= dt;
    ShowSecondsLeft(timerText.get(), totalTime, shownSeconds_);
    // A fifth of the bar per second empties it in the same five seconds as the countdown.
    fillingbar->fillAmount -= 0.2f * dt;
    if (totalTime <= 0) {
        // The panel stays up for one more second showing 0. Setting once keeps Update from failing
        // the run again during that time.
        once = true;
        G::videoLoaded = true;
        timerText->text = "0";
        GameManager& gm = GameManager::instance.get();
        gm.gameover = true;
        gm.MissionFail();
        Invoke(&watchadtocontiou::HidePanel, 1.0f);
    }
}

void watchadtocontiou::WatchADtoContiou() {
    if (!Online()) {
        once = false;
        return;
    }
    // Counted before it is reported, so the first request after a count of 0 is sent as 1. Offline
    // taps return above and are not counted.
    ++G::revivecount;
    ads::Data_Quarro::SendRevive(G::revivecount, "Revive Panel");
    RequestRevive();
}

void watchadtocontiou::HidePanel() { gameObject().SetActive(false); }

const engine::TypeInfo<watchadtocontiou1> watchadtocontiou1::type{
    "watchadtocontiou1",
    engine::Fields{{"timerText", &watchadtocontiou1::timerText},
                   {"totalTime", &watchadtocontiou1::totalTime},
                   {"fillingbar", &watchadtocontiou1::fillingbar},
                   {"once", &watchadtocontiou1::once},
                   {"timeover", &watchadtocontiou1::timeover},
                   {"rewardedbtn", &watchadtocontiou1::rewardedbtn},
                   {"missit", &watchadtocontiou1::missit}},
    engine::Operations{{"WatchADtoContiou", &watchadtocontiou1::WatchADtoContiou}}};

void watchadtocontiou1::OnEnable() {
    once = false;
    timeover = false;
    totalTime = 20;
    fillingbar->fillAmount = 1;
    shownSeconds_ = -1;
}

void watchadtocontiou1::Update() {
    if (once || AdvertOnScreen()) return;
    const float dt = engine::Time::deltaTime();
    totalTime -= dt;
    ShowSecondsLeft(timerText.get(), totalTime, shownSeconds_);
    // At 0.05 per second the full bar lasts the twenty seconds set in OnEnable.
    fillingbar->fillAmount -= 0.05f * dt;
    if (totalTime < 0) {
        gameplay::Show(rewardedbtn, false);
        gameplay::Show(missit, true);
        once = true;
    }
}

void watchadtocontiou1::WatchADtoContiou() {
    RequestRevive();
    // Stops the countdown for good, so the button is not swapped out after a request; only
    // enabling the panel again restarts it.
    once = true;
}

} // namespace gameplay
