#include "platform/AdFillTable.h"

namespace platform {

std::size_t AdFillTable::Index(AdNetworkId network, AdFormat format) {
    return static_cast<std::size_t>(network) * kAdFormatCount + static_cast<std::size_t>(format);
}

FillRule AdFillTable::Get(AdNetworkId network, AdFormat format) const {
    std::lock_guard lock(mutex_);
    return rules_[Index(network, format)];
}

void AdFillTable::Set(AdNetworkId network, AdFormat format, FillRule rule) {
    std::lock_guard lock(mutex_);
    rules_[Index(network, format)] = std::move(rule);
}

void AdFillTable::Patch(AdNetworkId network, AdFormat format, const FillRulePatch& patch) {
    std::lock_guard lock(mutex_);
    patch.ApplyTo(rules_[Index(network, format)]);
}

} // namespace platform
