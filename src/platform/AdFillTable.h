#pragma once

#include "platform/AdTypes.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

namespace platform {

// The answer each network gives for each format, optionally refined for one ad unit (so a waterfall
// can have units that fill and units that do not). Read by the SDKs when a request is made; changed by
// configuration at start and by automation (`ads.set`) at any time.
class AdFillTable {
public:
    // The format's rule with the unit's refinements, if any, laid over it.
    FillRule Get(AdNetworkId network, AdFormat format, const std::string& unit = {}) const;
    void Set(AdNetworkId network, AdFormat format, FillRule rule);
    void Patch(AdNetworkId network, AdFormat format, const FillRulePatch& patch);
    void PatchUnit(AdNetworkId network, const std::string& unit, const FillRulePatch& patch);

private:
    static std::size_t Index(AdNetworkId network, AdFormat format);

    mutable std::mutex mutex_;
    std::array<FillRule, std::size_t{kAdNetworkCount} * kAdFormatCount> rules_{};
    std::map<std::pair<AdNetworkId, std::string>, FillRulePatch> units_;
};

} // namespace platform
