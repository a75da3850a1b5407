#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The two simulated networks: the primary one (interstitial and rewarded) and the second one (every
// format, plus app-open adverts and its consent platform). Named "primary" and "second".
enum class AdNetworkId { Primary, Second };
inline constexpr int kAdNetworkCount = 2;
std::string_view NetworkName(AdNetworkId network);
std::optional<AdNetworkId> ParseNetwork(std::string_view name);

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kAdFormatCount = 6;

// Names used by configuration and automation: "banner", "mrec", "interstitial", "rewarded",
// "rewarded_interstitial", "app_open".
std::string_view FormatName(AdFormat format);
std::optional<AdFormat> ParseFormat(std::string_view name);
bool IsFullScreen(AdFormat format);
bool IsRewarding(AdFormat format);

// How a network answers requests of one format: the configuration the game cannot see.
struct FillRule {
    bool fill = true;
    std::string error = "No fill"; // load error text when not filling
    int errorCode = 204;           // load error code when not filling
    double latency = 1.0;          // seconds from request to loaded or failed
    double showSeconds = 5.0;      // a full-screen advert closes by itself after this long
    double revenue = 0.002;        // US dollars paid per impression
    std::string source = "SimNet"; // name of the network that served the impression
    std::string showError;         // non-empty: showing fails with this text
    bool duplicateReward = false;  // the network reports an earned reward twice
};

// A partial change of a rule, as automation sends it.
struct FillRulePatch {
    std::optional<bool> fill{};
    std::optional<std::string> error{};
    std::optional<int> errorCode{};
    std::optional<double> latency{};
    std::optional<double> showSeconds{};
    std::optional<double> revenue{};
    std::optional<std::string> source{};
    std::optional<std::string> showError{};
    std::optional<bool> duplicateReward{};

    void ApplyTo(FillRule& rule) const;
    // Takes every value `newer` sets; keeps the rest.
    void Absorb(const FillRulePatch& newer);
    // Empty when the values make sense, else what is wrong with them.
    std::string Problem() const;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type = "reward";
    double amount = 1.0;
};

// One paid impression as the network reports it.
struct PaidEvent {
    double revenueUsd = 0.0;
    std::int64_t valueMicros = 0;
    std::string currency = "USD";
    std::string source; // serving network
};

} // namespace platform
