#pragma once

#include "engine/core/TypeInfo.h"

#include <string>

namespace ads {

// The entry point of every rewarded offer: the screen sets GlobalConstant.watchvideo, then asks here
// with its placement; the reward comes back through Data_Quarro.RewardedAdWatched.
class RewardedAdsController final : public engine::Behaviour {
public:
    static inline engine::Ref<RewardedAdsController> Instance;

    void Awake() override;
    void ShowRewardedAd(const std::string& name);

    static inline const engine::TypeInfo<RewardedAdsController> type{
        "RewardedAdsController", engine::Fields{},
        engine::Operations{{"ShowRewardedAd", &RewardedAdsController::ShowRewardedAd}}};
};

} // namespace ads
