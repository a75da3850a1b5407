#pragma once

#include "ads/RewardLatch.h"
#include "engine/core/TypeInfo.h"
#include "platform/PrimaryAdSdk.h"

#include <cstdint>
#include <string>

namespace ads {

// The facade every screen asks for adverts by placement, and the primary network's side: it starts
// that network's SDK, keeps one interstitial and one rewarded video loaded (retrying failed loads
// after 2^n seconds), routes the rewarded callback to the reward router once per showing and reports
// revenue. The second network serves banners and rectangles always, and the full-screen formats when
// the primary one has nothing ready. Interstitials, banners and rectangles wait for the remote switch
// "Ads_Status". Unit identifiers and the SDK key come from content/config/ads.json unless content
// sets them.
class AdsManager final : public engine::Behaviour {
public:
    static inline engine::Ref<AdsManager> Insatance;

    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial(const std::string& name);
    void ShowRewardedAd(const std::string& name);
    void ShowBanners() { ShowBanner(); }
    void ShowBanner();
    void HideBanner();
    void HideBanners() {}
    void ShowMREC();
    void HideMREC();

    void LoadInterstitial();
    void LoadRewardedAd();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, platform::PrimaryAdSdk::AdInfo impressionData);

    static inline const engine::TypeInfo<AdsManager> type{
        "AdsManager",
        engine::Fields{{"MaxSdkKey", &AdsManager::MaxSdkKey},
                       {"InterstitialAdUnitId", &AdsManager::InterstitialAdUnitId},
                       {"RewardedAdUnitId", &AdsManager::RewardedAdUnitId},
                       {"interstitialRetryAttempt", &AdsManager::interstitialRetryAttempt},
                       {"rewardedRetryAttempt", &AdsManager::rewardedRetryAttempt}},
        engine::Operations{{"ShowInterstitial", &AdsManager::ShowInterstitial},
                           {"ShowRewardedAd", &AdsManager::ShowRewardedAd},
                           {"ShowBanners", &AdsManager::ShowBanners},
                           {"ShowBanner", &AdsManager::ShowBanner},
                           {"HideBanner", &AdsManager::HideBanner},
                           {"HideBanners", &AdsManager::HideBanners},
                           {"ShowMREC", &AdsManager::ShowMREC},
                           {"HideMREC", &AdsManager::HideMREC},
                           {"LoadInterstitial", &AdsManager::LoadInterstitial},
                           {"LoadRewardedAd", &AdsManager::LoadRewardedAd}}};

private:
    using AdInfo = platform::PrimaryAdSdk::AdInfo;
    using ErrorInfo = platform::PrimaryAdSdk::ErrorInfo;

    void OnSdkInitialized();
    void OnInterstitialLoaded(const std::string& unit, const AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const ErrorInfo& error);
    void OnInterstitialDisplayFailed(const std::string& unit, const ErrorInfo& error, const AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const AdInfo& info);
    void OnRewardedLoaded(const std::string& unit, const AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, const ErrorInfo& error);
    void OnRewardedDisplayFailed(const std::string& unit, const ErrorInfo& error, const AdInfo& info);
    void OnRewardedDisplayed(const std::string& unit, const AdInfo& info);
    void OnRewardedClicked(const std::string& unit, const AdInfo& info);
    void OnRewardedHidden(const std::string& unit, const AdInfo& info);
    void OnRewardReceived(const std::string& unit, const platform::Reward& reward, const AdInfo& info);

    std::uint64_t listener_ = 0;
    RewardLatch rewardLatch_;
};

} // namespace ads
