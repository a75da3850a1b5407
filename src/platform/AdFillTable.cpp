/*
 * Keeps a full rule for each network and format in a flat array and partial refinements for single
 * units in a map, and merges the two on a copy at lookup, under one mutex.
 */
#include "platform/AdFillTable.h"

namespace platform {

std::size_t AdFillTable::Index(AdNetworkId network, AdFormat format) {
    // Row by network, column by format: network 1, format 2 lands at kAdFormatCount + 2.
    return static_cast<std::size_t>(network) * kAdFormatCount + static_cast<std::size_t>(format);
}

FillRule AdFillTable::Get(AdNetworkId network, AdFormat format, const std::string& unit) const {
    std::lock_guard lock(mutex_);
    FillRule rule = rules_[Index(network, format)];
    // The key holds no format, so a unit's patch applies whichever format is asked for.
    if (auto found = units_.find({network, unit}); found != units_.end()) found->second.ApplyTo(rule);
    return rule;
}

void AdFillTable::Set(AdNetworkId network, AdFormat format, FillRule rule) {
    std::lock_guard lock(mutex_);
    rules_[Index(network, format)] = std::move(rule);
}

void AdFillTable::Patch(AdNetworkId network, AdFormat format, const FillRulePatch& patch) {
    std::lock_guard lock(mutex_);
    patch.ApplyTo(rules_[Index(network, format)]);
}

void AdFillTable::PatchUnit(AdNetworkId network, const std::string& unit, const FillRulePatch& patch) {
    std::lock_guard lock(mutex_);
    units_[{network, unit}].Absorb(patch);
}

} // namespace platform
