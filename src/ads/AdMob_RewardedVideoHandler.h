#pragma once

#include "ads/RewardLatch.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "platform/SecondAdUnits.h"

#include <memory>
#include <string>

namespace ads {

// One rewarded-video unit of the second network: created waitTime after it starts, reloaded after
// every close and whenever a show finds nothing loaded. The earned reward is routed once per showing.
// While the purpose is a revive (7) its failures and its close clear GlobalConstant.videoLoaded.
class AdMob_RewardedVideoHandler final : public engine::Behaviour {
public:
    std::string rewardAdUnitId;
    std::unique_ptr<platform::RewardedAd> rewardedAd;
    float waitTime = 0.025f;

    void Awake() override;
    void Start() override;

    void requestAd();
    bool ShowRewardedAdmobCheck();

    static inline const engine::TypeInfo<AdMob_RewardedVideoHandler> type{
        "AdMob_RewardedVideoHandler",
        engine::Fields{{"rewardAdUnitId", &AdMob_RewardedVideoHandler::rewardAdUnitId},
                       {"waitTime", &AdMob_RewardedVideoHandler::waitTime}},
        engine::Operations{{"requestAd", &AdMob_RewardedVideoHandler::requestAd},
                           {"ShowRewardedAdmobCheck", &AdMob_RewardedVideoHandler::ShowRewardedAdmobCheck}}};

private:
    engine::Routine CreateAfterWait();
    void HandleEarnedReward(const platform::Reward& reward);
    void HandleClosed();
    void HandleFailedToLoad(const platform::AdError& error);
    void HandleFailedToShow(const platform::AdError& error);
    void HandlePaid(const platform::PaidEvent& paid);

    RewardLatch rewardLatch_;
};

} // namespace ads
