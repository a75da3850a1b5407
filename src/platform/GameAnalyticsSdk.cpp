/*
 * Turns typed analytics calls into named events with JSON parameters and appends them to the
 * outbox, stamped with the clock's current time. Each Add method asks Ready first, and an event
 * sent before initialisation is dropped with a warning, not kept for later.
 */
#include "platform/GameAnalyticsSdk.h"

#include "engine/core/Log.h"

#include <array>

namespace platform {
namespace {
// These tables are indexed by the enum's numeric value, so an entry put in the middle would rename
// the ones after it in the recorded events.
constexpr std::array<const char*, 3> kProgression{"Start", "Complete", "Fail"};
constexpr std::array<const char*, 6> kSeverity{"undefined", "debug", "info", "warning", "error", "critical"};
constexpr std::array<const char*, 6> kAction{"clicked",         "show",    "failed_show",
                                             "reward_received", "request", "loaded"};
constexpr std::array<const char*, 6> kType{"video",        "rewarded_video", "playable",
                                           "interstitial", "offer_wall",     "banner"};

// The at() call throws std::out_of_range for a value beyond the table instead of reading past its
// end.
template <class Enum, std::size_t N> const char* Name(const std::array<const char*, N>& names, Enum value) {
    return names.at(static_cast<std::size_t>(value));
}
} // namespace

bool GameAnalyticsSdk::Ready(const char* what) const {
    if (!initialized_) engine::log::Warning("game analytics: ", what, " event dropped: not initialised");
    return initialized_;
}

void GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    if (!Ready("progression")) return;
    // The ordered type keeps the keys as written here, where plain json would sort them by name.
    nlohmann::ordered_json params{{"status", Name(kProgression, status)}, {"progression01", progression01}};
    outbox_.Append({kService, "progression", std::move(params), clock_.Now()});
}

void GameAnalyticsSdk::AddErrorEvent(ErrorSeverity severity, const std::string& message) {
    if (!Ready("error")) return;
    nlohmann::ordered_json params{{"severity", Name(kSeverity, severity)}, {"message", message}};
    outbox_.Append({kService, "error", std::move(params), clock_.Now()});
}

void GameAnalyticsSdk::AddAdEvent(GAAdAction action, GAAdType type, const std::string& network,
                                  const std::string& placement) {
    if (!Ready("ad")) return;
    nlohmann::ordered_json params{{"action", Name(kAction, action)},
                                  {"type", Name(kType, type)},
                                  {"network", network},
                                  {"placement", placement}};
    outbox_.Append({kService, "ad", std::move(params), clock_.Now()});
}

} // namespace platform
