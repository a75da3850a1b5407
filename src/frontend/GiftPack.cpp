/*
 * Runs a countdown on the gift button and pays a random amount through the coin shower. Restart
 * picks the time and the gift, Update counts down and then marks the gift ready once, and
 * WatchVideoAd handles the tap in either state. A direct claim starts the shower and leads to
 * ResetFunction; the advert path goes from WatchVideoAdDone through waitWatchVideoAd to WaitEnd,
 * which hides the button. timeOut and Stoptimer steer Update between these steps.
 */
#include "frontend/GiftPack.h"

#include "frontend/GiftCountdown.h"
#include "frontend/MenuAds.h"
#include "gameplay/GameManager.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/Wallet.h"
#include "track/CashCollectionControll.h"
#include "track/VehicleStandardInput.h"

#include <cstring>
#include <string>

namespace frontend {

using G = state::GlobalConstant;

const engine::TypeInfo<GiftPack> GiftPack::type{
    "GiftPack",
    engine::Fields{{"timerText", &GiftPack::timerText},
                   {"CoinText", &GiftPack::CoinText},
                   {"totalTime", &GiftPack::totalTime},
                   {"timeOut", &GiftPack::timeOut},
                   {"Climesprite", &GiftPack::Climesprite},
                   {"Climesprite1", &GiftPack::Climesprite1},
                   {"Giftvalue", &GiftPack::Giftvalue},
                   {"timer", &GiftPack::timer},
                   {"giftno", &GiftPack::giftno},
                   {"Stoptimer", &GiftPack::Stoptimer},
                   {"watchvideono", &GiftPack::watchvideono},
                   {"Giftpop", &GiftPack::Giftpop},
                   {"CashControll", &GiftPack::CashControll}},
    engine::Operations{{"WatchVideoAd", &GiftPack::WatchVideoAd},
                       {"WatchVideoAdDone", &GiftPack::WatchVideoAdDone},
                       {"AddCashUpdate", &GiftPack::AddCashUpdate},
                       {"ResetFunction", &GiftPack::ResetFunction},
                       {"waitWatchVideoAd", &GiftPack::waitWatchVideoAd},
                       {"WaitEnd", &GiftPack::WaitEnd}}};

namespace {
constexpr float kAfterAdvert = 0.5f;
constexpr float kShowerTime = 2.0f;
constexpr float kResetAfterClaim = 25.0f;

bool Online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
} // namespace

// Like the two setters below, does nothing when the object lacks the component.
void GiftPack::SetPressable(bool on) {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) button->interactable = on;
}

void GiftPack::SetAnimator(bool on) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->enabled = on;
}

void GiftPack::SetPicture(const std::string& sprite) {
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) image->sprite = sprite;
}

void GiftPack::Shower(bool on) {
    // The amount is handed over before the shower is switched on, so it is in place from the
    // shower's first active frame.
    if (on) CashControll->totalCash = static_cast<float>(engine::At(Giftvalue, giftno, "GiftPack.Giftvalue"));
    CashControll->gameObject().SetActive(on);
}

void GiftPack::Restart(int fromSeconds, int toSeconds) {
    Shower(false);
    timerText->gameObject().SetActive(true);
    SetPicture(Climesprite1);
    SetAnimator(true);
    timeOut = false;
    Stoptimer = false;
    // Both bounds are included, so 70 to 79 starts the text between 01:10 and 01:19.
    timer = engine::Random::RangeInclusive(fromSeconds, toSeconds);
    totalTime = static_cast<float>(timer);
    // Index into Giftvalue, which therefore needs six entries.
    giftno = engine::Random::RangeInclusive(0, 5);
    CoinText->text = std::to_string(engine::At(Giftvalue, giftno, "GiftPack.Giftvalue"));
    // Forgetting the text last shown forces ShowTime to write, even if the new countdown happens
    // to start on the same text.
    shownTime_ = {};
    ShowTime();
}

void GiftPack::OnEnable() {
    // Without a connection the button hides itself and no countdown starts.
    if (!Online()) {
        gameObject().SetActive(false);
        return;
    }
    SetPressable(true);
    Restart(70, 79);
}

// Follows a direct claim: a new, slightly longer wait of 80 to 89 s, with the button pressable
// again after the claim switched it off.
void GiftPack::ResetFunction() {
    Restart(80, 89);
    SetPressable(true);
}

// The text changes once a second; between changes nothing is written.
void GiftPack::ShowTime() {
    const std::array<char, 8> now = frontend::GiftCountdown(totalTime);
    if (std::strcmp(now.data(), shownTime_.data()) == 0) return;
    shownTime_ = now;
    timerText->text.assign(now.data());
}

void GiftPack::Update() {
    if (totalTime > 0 && !Stoptimer) {
        totalTime -= engine::Time::deltaTime();
        ShowTime();
        return;
    }
    if (timeOut) return;
    // Makes the steps below run once per countdown instead of on each frame after it.
    timeOut = true;
    timerText->gameObject().SetActive(false);
    if (G::modeno != state::kFreeDrive)
        SetPicture(Climesprite);
    else if (Online())
        Giftpop->SetActive(true);
}

void GiftPack::WatchVideoAd() {
    const char* placement = nullptr;
    // A tap during the countdown asks for an advert to claim early.
    if (totalTime > 0) {
        placement = "Giftpanel_Rewarded";
    } else if (timeOut) {
        if (G::modeno != state::kFreeDrive) { // ready: claimed with the tap
            Stoptimer = true;
            Shower(true);
            SetAnimator(false);
            // Stops a second claim of the same gift during the 25 s before ResetFunction.
            SetPressable(false);
            Invoke(&GiftPack::ResetFunction, kResetAfterClaim);
            return;
        }
        placement = "Gift_FreeMode_Rewarded";
    }
    // No placement is set when the time has run out but Update has not yet marked the gift ready,
    // so a tap in that short gap does nothing.
    if (!placement || !Online()) return;
    engine::ui::InterfaceSounds::Click();
    // Once WatchVideoAdDone stops the timer, Update falls through to its timeOut test; with the
    // flag set it does not treat the stopped countdown as one that ran out.
    timeOut = true;
    frontend::menu_ads::ShowRewarded(watchvideono, placement);
}

void GiftPack::WatchVideoAdDone() {
    // The countdown freezes at once, while the payout waits half a second.
    Stoptimer = true;
    Invoke(&GiftPack::waitWatchVideoAd, kAfterAdvert);
}

void GiftPack::waitWatchVideoAd() {
    SetPressable(false);
    timerText->gameObject().SetActive(false);
    SetPicture(Climesprite);
    Shower(true);
    SetAnimator(false);
    // The button also works in the garage, where there may be no run, so the vehicle's brake,
    // steering and nitro are reset only when one is on screen.
    if (gameplay::GameManager* run = gameplay::GameManager::instance.getOrNull(); run && G::GameplayScreen) {
        if (track::VehicleStandardInput* input = run->vsi.getOrNull()) {
            input->brake = 0;
            input->steer = 0;
            input->IsNitroup();
        }
    }
    Invoke(&GiftPack::WaitEnd, kShowerTime);
}

// Clears both flags and hides the button. The next OnEnable starts a fresh countdown and switches
// the shower off.
void GiftPack::WaitEnd() {
    timeOut = false;
    Stoptimer = false;
    Giftpop->SetActive(false);
    gameObject().SetActive(false);
}

void GiftPack::AddCashUpdate(int Value) { state::wallet::Add(Value); }

} // namespace frontend
