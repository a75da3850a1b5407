/*
 * Translates networks and formats to and from the names used by configuration and automation,
 * sorts formats into classes, and merges partial fill-rule changes. A patch is checked with
 * Problem, can be combined with later ones through Absorb, and reaches a rule through ApplyTo.
 */
#include "platform/AdTypes.h"

#include <array>

namespace platform {
namespace {
// Indexed by the AdFormat value, so the order must match the enum: MediumRectangle has value 1 and
// finds "mrec" in the second place.
constexpr std::array<std::string_view, kAdFormatCount> kFormatNames{
    "banner", "mrec", "interstitial", "rewarded", "rewarded_interstitial", "app_open"};
}

std::string_view NetworkName(AdNetworkId network) {
    return network == AdNetworkId::Primary ? "primary" : "second";
}

std::optional<AdNetworkId> ParseNetwork(std::string_view name) {
    if (name == "primary") return AdNetworkId::Primary;
    if (name == "second") return AdNetworkId::Second;
    return std::nullopt;
}

// at() throws std::out_of_range for a value outside the enum instead of reading past the table.
std::string_view FormatName(AdFormat format) { return kFormatNames.at(static_cast<std::size_t>(format)); }

std::optional<AdFormat> ParseFormat(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name) return static_cast<AdFormat>(i);
    return std::nullopt;
}

bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner && format != AdFormat::MediumRectangle;
}

bool IsRewarding(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

void FillRulePatch::ApplyTo(FillRule& rule) const {
    if (fill) rule.fill = *fill;
    if (error) rule.error = *error;
    if (errorCode) rule.errorCode = *errorCode;
    if (latency) rule.latency = *latency;
    if (showSeconds) rule.showSeconds = *showSeconds;
    if (revenue) rule.revenue = *revenue;
    if (source) rule.source = *source;
    if (showError) rule.showError = *showError;
    if (duplicateReward) rule.duplicateReward = *duplicateReward;
}

// A set but empty string still counts as set: a newer showError of "" replaces an older failure
// text, and showing no longer fails.
void FillRulePatch::Absorb(const FillRulePatch& newer) {
    if (newer.fill) fill = newer.fill;
    if (newer.error) error = newer.error;
    if (newer.errorCode) errorCode = newer.errorCode;
    if (newer.latency) latency = newer.latency;
    if (newer.showSeconds) showSeconds = newer.showSeconds;
    if (newer.revenue) revenue = newer.revenue;
    if (newer.source) source = newer.source;
    if (newer.showError) showError = newer.showError;
    if (newer.duplicateReward) duplicateReward = newer.duplicateReward;
}

// Reports the first fault only. The negated comparison also rejects NaN, for which `>= 0.0` is
// false.
std::string FillRulePatch::Problem() const {
    if (latency && !(*latency >= 0.0)) return "latency must be zero or more seconds";
    if (showSeconds && !(*showSeconds >= 0.0)) return "showSeconds must be zero or more seconds";
    if (revenue && !(*revenue >= 0.0)) return "revenue must be zero or more";
    return {};
}

} // namespace platform
