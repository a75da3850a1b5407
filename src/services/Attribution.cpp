/*
 * Forwards each ad-revenue record unchanged to the current platform's attribution service.
 */
#include "services/Attribution.h"

#include "platform/Platform.h"

namespace services {

void Attribution::TrackAdRevenue(const platform::AdRevenueRecord& record) {
    platform::Platform::Current().attribution().TrackAdRevenue(record);
}

} // namespace services
