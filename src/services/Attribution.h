#pragma once

#include "platform/AttributionSdk.h"

namespace services {

// The game's face of the attribution service: one ad-revenue record per paid impression.
class Attribution {
public:
    static void TrackAdRevenue(const platform::AdRevenueRecord& record);
};

} // namespace services
