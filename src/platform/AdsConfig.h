#pragma once

#include "platform/AdTypes.h"
#include "platform/ConsentPlatform.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// content/config/ads.json: the account settings of both networks (unit identifiers, SDK key) and how
// the simulated networks behave (start-up time, fill rules per format, consent region).
struct AdsConfig {
    struct Primary {
        std::string sdkKey;
        std::string interstitialUnitId;
        std::string rewardedUnitId;
    };
    struct Second {
        std::vector<std::string> bannerUnitIds;
        std::vector<std::string> rectBannerUnitIds;
        std::vector<std::string> interstitialUnitIds;
        std::vector<std::string> rewardedUnitIds;
        std::vector<std::string> rewardedInterstitialUnitIds;
        std::string appOpenUnitId;
        std::string appOpenTestUnitId;
    };
    struct Simulation {
        double primaryInitLatency = 0.5;
        double secondInitLatency = 0.5;
        float screenWidth = 1920.0f;
        std::array<FillRule, std::size_t{kAdNetworkCount} * kAdFormatCount> rules{};
        ConsentPlatform::Settings consent;

        const FillRule& Rule(AdNetworkId network, AdFormat format) const;
    };

    Primary primary;
    Second second;
    Simulation simulation;

    // Throws engine::ContentError naming the file and JSON path of the first fault.
    static AdsConfig Load(const std::filesystem::path& file);
};

} // namespace platform
