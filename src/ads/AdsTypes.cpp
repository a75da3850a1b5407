/*
 * Converts advert settings, tier indexes and revenue amounts into the forms that the platform
 * layer and the reports use.
 */
#include "ads/AdsTypes.h"

namespace ads {

platform::AdSize ToNetworkSize(BannerSize size) {
    switch (size) {
    case BannerSize::Banner:
        return platform::AdSize::Banner;
    case BannerSize::SmartBanner:
        return platform::AdSize::SmartBanner;
    case BannerSize::MediumRectangle:
        return platform::AdSize::MediumRectangle;
    case BannerSize::IABBanner:
        return platform::AdSize::IABBanner;
    case BannerSize::Leaderboard:
        return platform::AdSize::Leaderboard;
    case BannerSize::Adaptive:
        return platform::AdSize::AnchoredAdaptive;
    }
    // Reached only by a value outside the listed enumerators, such as a stray number cast to the
    // type.
    return platform::AdSize::SmartBanner;
}

platform::AdPosition ToNetworkPosition(BannerPosition position) {
    switch (position) {
    case BannerPosition::Bottom:
        return platform::AdPosition::Bottom;
    case BannerPosition::Top:
        return platform::AdPosition::Top;
    case BannerPosition::TopLeft:
        return platform::AdPosition::TopLeft;
    case BannerPosition::TopRight:
        return platform::AdPosition::TopRight;
    case BannerPosition::BottomLeft:
        return platform::AdPosition::BottomLeft;
    case BannerPosition::BottomRight:
        return platform::AdPosition::BottomRight;
    case BannerPosition::Center:
        return platform::AdPosition::Center;
    }
    return platform::AdPosition::Bottom;
}

// Index 2 and above, and also a negative index, give "default".
std::string TierName(int index) {
    if (index == 0) return "high";
    if (index == 1) return "medium";
    return "default";
}

// The division is done in double and then narrowed to float, so the result keeps about seven
// significant digits: 10,000 micros give the float nearest 0.01, which reads as roughly
// 0.0099999998 in double.
double MicrosToDollars(std::int64_t valueMicros) {
    return static_cast<double>(static_cast<float>(static_cast<double>(valueMicros) / 1'000'000.0));
}

} // namespace ads
