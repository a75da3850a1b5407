#pragma once

#include "ads/RewardLatch.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "platform/SecondAdUnits.h"

#include <memory>
#include <optional>
#include <string>

namespace ads {

// One rewarded-interstitial unit of the second network. The earned reward is marked in isrewardedAd
// and routed from Update on the next frame, once per showing. A dismissed advert is spent: when it
// closes without a reward it is marked not loaded and a new one is requested, so the next offer
// does not try to show the old one.
class AdMob_RewardedInderstitialHandler final : public engine::Behaviour {
public:
    std::string rewardAdUnitId;
    std::shared_ptr<platform::RewardedInterstitialAd> rewardedAd;
    float waitTime = 0.025f;
    bool isLoaded = false;
    bool isrewardedAd = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void requestAd();
    bool playRewardedVideo();

    static inline const engine::TypeInfo<AdMob_RewardedInderstitialHandler> type{
        "AdMob_RewardedInderstitialHandler",
        engine::Fields{{"rewardAdUnitId", &AdMob_RewardedInderstitialHandler::rewardAdUnitId},
                       {"waitTime", &AdMob_RewardedInderstitialHandler::waitTime},
                       {"isLoaded", &AdMob_RewardedInderstitialHandler::isLoaded},
                       {"isrewardedAd", &AdMob_RewardedInderstitialHandler::isrewardedAd}},
        engine::Operations{{"requestAd", &AdMob_RewardedInderstitialHandler::requestAd},
                           {"playRewardedVideo", &AdMob_RewardedInderstitialHandler::playRewardedVideo}}};

private:
    using AdPtr = std::shared_ptr<platform::RewardedInterstitialAd>;
    engine::Routine RequestAfterWait();
    void adLoadCallback(const AdPtr& ad, const std::optional<platform::AdError>& error);
    void HandleEarnedReward(const platform::Reward& reward);
    void HandleFailedToPresent(const platform::AdError& error);
    void HandleDismissed();
    void HandlePaid(const platform::PaidEvent& paid);

    RewardLatch rewardLatch_;
};

} // namespace ads
