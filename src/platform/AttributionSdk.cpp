/*
 * Turns an ad-revenue record into an outbox event at the current simulated time, leaving out the
 * network and unit keys when they are unset.
 */
#include "platform/AttributionSdk.h"

namespace platform {

void AttributionSdk::TrackAdRevenue(const AdRevenueRecord& record) {
    nlohmann::ordered_json params{
        {"source", record.source}, {"revenue", record.revenue}, {"currency", record.currency}};
    if (record.network) params["network"] = *record.network;
    if (record.unit) params["unit"] = *record.unit;
    outbox_.Append({kService, "ad_revenue", std::move(params), clock_.Now()});
}

} // namespace platform
