#pragma once

#include "platform/AdTypes.h"

#include <array>
#include <mutex>

namespace platform {

// The answer each network gives for each format. Read by the SDK workers when a request is made;
// changed by configuration at start and by automation (`ads.set`) at any time.
class AdFillTable {
public:
    FillRule Get(AdNetworkId network, AdFormat format) const;
    void Set(AdNetworkId network, AdFormat format, FillRule rule);
    void Patch(AdNetworkId network, AdFormat format, const FillRulePatch& patch);

private:
    static std::size_t Index(AdNetworkId network, AdFormat format);

    mutable std::mutex mutex_;
    std::array<FillRule, kAdNetworkCount * kAdFormatCount> rules_{};
};

} // namespace platform
