/*
 * Declares the manager that owns the advert units of the second network and answers show and hide
 * requests for them. Each format has two parallel lists, identifiers and handlers, matched by
 * index. Awake brings the lists to a usable state and starts the timed set-up; the public methods
 * then walk them and do not change their length. Requests that arrive during set-up meet units
 * that may not be enabled yet.
 */
#pragma once

#include "ads/AdMob_BannerHandler.h"
#include "ads/AdMob_InterstitialHandler.h"
#include "ads/AdMob_RewardedInderstitialHandler.h"
#include "ads/AdMob_RewardedVideoHandler.h"
#include "ads/AdsTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace ads {

// The second network's side: several units of each format in priority order (a waterfall) that it
// sets up shortly after waking and walks on request. Identifier lists left empty by content take the
// settings of content/config/ads.json; a handler list shorter than its identifier list is completed
// with handlers on new child objects, so every identifier has its unit.
class AdsMediatorManagerKJ final : public engine::Behaviour {
public:
    // Set by the first instance that wakes and not replaced by later ones while it is still set.
    // AdsManager finds the mediator through it.
    static inline engine::Ref<AdsMediatorManagerKJ> instance;

    // Size and position apply to bannerHandlers only; rectangles are set up with a fixed size at
    // the bottom left.
    BannerSize m_bannerSize = BannerSize::SmartBanner;
    BannerPosition m_bannerPosition = BannerPosition::Bottom;
    // Order matters in these lists: index 0 is tried first and reported as "high", index 1 as
    // "medium" and the rest as "default".
    std::vector<std::string> bannerAdUnitIds;
    std::vector<std::string> RectbannerAdUnitIds;
    std::vector<std::string> interstitalAdUnitIds;
    std::vector<std::string> rewardAdUnitIds;
    std::vector<std::string> rewardInterstitialAdUnitIds;
    // A handler list may be longer than its identifier list, but after Awake it is never shorter.
    std::vector<engine::Ref<AdMob_BannerHandler>> bannerHandlers;
    std::vector<engine::Ref<AdMob_BannerHandler>> RectbannerHandlers;
    std::vector<engine::Ref<AdMob_InterstitialHandler>> interHandlers;
    std::vector<engine::Ref<AdMob_RewardedVideoHandler>> rewardedHandlers;
    std::vector<engine::Ref<AdMob_RewardedInderstitialHandler>> RewardedInderstitialHandlers;

    void Awake() override;

    void ShowMediatorInterstitial();
    // Returns whether a unit was shown. The flag is passed on to the handler that shows, and
    // ShowRewardedVideo sets it when an interstitial stands in for a rewarded video.
    bool showInterstitial(bool isrewarded);
    void ShowRewardedVideo();
    // False means that no unit could be shown, which lets ShowRewardedVideo move on to the next
    // format.
    bool playRewardedVideo();
    bool playInterstitialRewardedVideo();
    void showBanner();
    void ShowRectBanner();
    void hideBanner();
    void HideRectBanner();

    static inline const engine::TypeInfo<AdsMediatorManagerKJ> type{
        "AdsMediatorManagerKJ",
        engine::Fields{{"m_bannerSize", &AdsMediatorManagerKJ::m_bannerSize},
                       {"m_bannerPosition", &AdsMediatorManagerKJ::m_bannerPosition},
                       {"bannerAdUnitIds", &AdsMediatorManagerKJ::bannerAdUnitIds},
                       {"RectbannerAdUnitIds", &AdsMediatorManagerKJ::RectbannerAdUnitIds},
                       {"interstitalAdUnitIds", &AdsMediatorManagerKJ::interstitalAdUnitIds},
                       {"rewardAdUnitIds", &AdsMediatorManagerKJ::rewardAdUnitIds},
                       {"rewardInterstitialAdUnitIds", &AdsMediatorManagerKJ::rewardInterstitialAdUnitIds},
                       {"bannerHandlers", &AdsMediatorManagerKJ::bannerHandlers},
                       {"RectbannerHandlers", &AdsMediatorManagerKJ::RectbannerHandlers},
                       {"interHandlers", &AdsMediatorManagerKJ::interHandlers},
                       {"rewardedHandlers", &AdsMediatorManagerKJ::rewardedHandlers},
                       {"RewardedInderstitialHandlers", &AdsMediatorManagerKJ::RewardedInderstitialHandlers}},
        engine::Operations{
            {"ShowMediatorInterstitial", &AdsMediatorManagerKJ::ShowMediatorInterstitial},
            {"showInterstitial", &AdsMediatorManagerKJ::showInterstitial},
            {"ShowRewardedVideo", &AdsMediatorManagerKJ::ShowRewardedVideo},
            {"playRewardedVideo", &AdsMediatorManagerKJ::playRewardedVideo},
            {"playInterstitialRewardedVideo", &AdsMediatorManagerKJ::playInterstitialRewardedVideo},
            {"showBanner", &AdsMediatorManagerKJ::showBanner},
            {"ShowRectBanner", &AdsMediatorManagerKJ::ShowRectBanner},
            {"hideBanner", &AdsMediatorManagerKJ::hideBanner},
            {"HideRectBanner", &AdsMediatorManagerKJ::HideRectBanner}}};

private:
    // Runs once from Awake, before SetUpUnits, and leaves existing handlers disabled until their
    // turn.
    void CompleteHandlers();
    engine::Routine SetUpUnits();
    // Takes pointers to the lists because the coroutine keeps using them after it has suspended.
    engine::Routine SetUpBanners(std::vector<std::string>* ids,
                                 std::vector<engine::Ref<AdMob_BannerHandler>>* handlers, BannerSize size,
                                 BannerPosition position);
    engine::Routine SetUpInterstitials();
    engine::Routine SetUpRewarded();
    engine::Routine SetUpRewardedInterstitials();
    // Takes the handler list and the name used in impression reports, so both banner kinds follow
    // one rule.
    void WalkBanners(std::vector<engine::Ref<AdMob_BannerHandler>>& handlers, const char* logName);
};

} // namespace ads
