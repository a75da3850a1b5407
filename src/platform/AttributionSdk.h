#pragma once

#include "platform/AnalyticsOutbox.h"
#include "platform/SimClock.h"

#include <optional>
#include <string>

namespace platform {

struct AdRevenueRecord {
    std::string source; // "applovin_max_sdk", "admob_sdk"
    double revenue = 0.0;
    std::string currency = "USD";
    std::optional<std::string> network;
    std::optional<std::string> unit;
};

// Stand-in for the attribution service: each ad-revenue record goes to the outbox as service
// "attribution", event "ad_revenue" {source, revenue, currency[, network][, unit]}.
class AttributionSdk {
public:
    static constexpr const char* kService = "attribution";

    AttributionSdk(const SimClock& clock, AnalyticsOutbox& outbox) : clock_(clock), outbox_(outbox) {}
    void TrackAdRevenue(const AdRevenueRecord& record);

private:
    const SimClock& clock_;
    AnalyticsOutbox& outbox_;
};

} // namespace platform
