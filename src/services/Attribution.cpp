#include "services/Attribution.h"

#include "platform/Platform.h"

void Attribution::TrackAdRevenue(const platform::AdRevenueRecord& record) {
    platform::Platform::Current().attribution().TrackAdRevenue(record);
}
