#pragma once

#include "platform/SecondAdSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The advert objects of the second network. Old-style objects (banner view, interstitial, rewarded
// video) are made for a unit, given their events, then loaded; new-style ones (rewarded interstitial,
// app-open) are loaded through a static call whose callback hands over the advert. Every event and
// callback runs on the SDK's worker thread. Destroying an object (or dropping it) stops its events.
namespace platform {

enum class AdSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard, AnchoredAdaptive };
enum class AdPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };
std::string_view AdPositionName(AdPosition position);

class BannerView {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
        std::function<void(const PaidEvent&)> paid;
    };

    BannerView(SecondAdSdk& sdk, std::string unitId, AdSize size, AdPosition position, Events events);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd();
    void Show();
    void Hide();
    void Destroy();
    void SetPosition(AdPosition position);
    bool IsVisible() const;
    // Size in pixels on the simulated screen (the density is 1).
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

private:
    SimAdNetwork& network_;
    SimAdNetwork::SlotPtr slot_;
    AdSize size_;
    float screenWidth_;
};

class InterstitialAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const AdError&)> failedToShow;
        std::function<void()> closed;
        std::function<void(const PaidEvent&)> paid;
    };

    InterstitialAd(SecondAdSdk& sdk, std::string unitId, Events events);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd();
    bool IsLoaded() const;
    void Show();
    void Destroy();

private:
    SimAdNetwork& network_;
    SimAdNetwork::SlotPtr slot_;
};

class RewardedAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const AdError&)> failedToShow;
        std::function<void(const Reward&)> userEarnedReward;
        std::function<void(const PaidEvent&)> paid;
        std::function<void()> closed;
    };

    RewardedAd(SecondAdSdk& sdk, std::string unitId, Events events);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void LoadAd();
    bool IsLoaded() const;
    void Show();
    void Destroy();

private:
    SimAdNetwork& network_;
    SimAdNetwork::SlotPtr slot_;
};

// Events of a loaded new-style full-screen advert.
struct FullScreenContentEvents {
    std::function<void(const AdError&)> failedToPresent;
    std::function<void()> presented;
    std::function<void()> dismissed;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const PaidEvent&)> paid;
};

class RewardedInterstitialAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError>)>;
    // The callback receives the advert, or an error and no advert.
    static void Load(SecondAdSdk& sdk, const std::string& unitId, LoadCallback callback);

    ~RewardedInterstitialAd();
    void SetEvents(FullScreenContentEvents events);
    void Show(std::function<void(const Reward&)> userEarnedReward);
    void Destroy();

private:
    RewardedInterstitialAd(SimAdNetwork& network, SimAdNetwork::SlotPtr slot);
    SimAdNetwork& network_;
    SimAdNetwork::SlotPtr slot_;
};

class AppOpenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError>)>;
    static void Load(SecondAdSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                     LoadCallback callback);

    ~AppOpenAd();
    void SetEvents(FullScreenContentEvents events);
    bool CanShowAd() const;
    void Show();
    void Destroy();

private:
    AppOpenAd(SimAdNetwork& network, SimAdNetwork::SlotPtr slot);
    SimAdNetwork& network_;
    SimAdNetwork::SlotPtr slot_;
};

} // namespace platform
