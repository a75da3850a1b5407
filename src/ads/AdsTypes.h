#pragma once

#include "platform/SecondAdUnits.h"

#include <string>

namespace ads {

// The game's own banner enumerations and the priority tier names of units in a waterfall.
enum class BannerSize {
    Banner = 0,
    SmartBanner = 1,
    MediumRectangle = 2,
    IABBanner = 3,
    Leaderboard = 4,
    Adaptive = 5
};
enum class BannerPosition {
    Bottom = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

platform::AdSize ToNetworkSize(BannerSize size);
platform::AdPosition ToNetworkPosition(BannerPosition position);

// "high" for index 0, "medium" for 1, "default" from 2 on.
std::string TierName(int index);

// Turns a paid event of the second network into dollars the way its plugin does: micros / 10^6 in
// single precision.
double MicrosToDollars(std::int64_t valueMicros);

} // namespace ads
