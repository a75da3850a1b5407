#pragma once

#include "ads/RewardLatch.h"
#include "engine/core/TypeInfo.h"
#include "platform/SecondAdUnits.h"

#include <memory>
#include <string>

namespace ads {

// One interstitial unit of the second network. It loads when it starts and after every close; an
// interstitial shown in place of a rewarded video (givereward) pays the reward when it is closed,
// once.
class AdMob_InterstitialHandler final : public engine::Behaviour {
public:
    std::string interstitialID;
    std::unique_ptr<platform::InterstitialAd> interstitial;
    bool dontDestroyOnLoad = false;
    static inline bool givereward = false;

    void Start() override;

    void requestInterstitial();
    bool IsInterstitialReady() const { return interstitial && interstitial->IsLoaded(); }
    void ShowInterstitial(bool IsRewaded);

    static inline const engine::TypeInfo<AdMob_InterstitialHandler> type{
        "AdMob_InterstitialHandler",
        engine::Fields{{"interstitialID", &AdMob_InterstitialHandler::interstitialID},
                       {"dontDestroyOnLoad", &AdMob_InterstitialHandler::dontDestroyOnLoad}},
        engine::Operations{{"requestInterstitial", &AdMob_InterstitialHandler::requestInterstitial},
                           {"IsInterstitialReady", &AdMob_InterstitialHandler::IsInterstitialReady},
                           {"ShowInterstitial", &AdMob_InterstitialHandler::ShowInterstitial}}};

private:
    void HandleClosed();
    void HandleFailedToLoad(const platform::AdError& error);
    void HandlePaid(const platform::PaidEvent& paid);

    RewardLatch rewardLatch_;
};

} // namespace ads
