#pragma once

#include "platform/AdTypes.h"
#include "platform/SimClock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What covers the game's screen on behalf of the networks: at most one full-screen advert (or consent
// form) at a time, plus any visible banners. Headless, a full-screen advert closes by itself when its
// time is up unless automation holds it; Finish ends it early or on demand. Thread-safe: the SDK
// workers open and close, the main thread (renderer, automation) reads and finishes.
class AdScreen {
public:
    struct FullScreen {
        AdNetworkId network = AdNetworkId::Primary;
        std::string kind; // a format name, or "consent_form"
        std::string unitId;
        double openedAt = 0.0;
        double closesAt = 0.0;
    };
    struct Banner {
        AdNetworkId network = AdNetworkId::Second;
        std::string kind; // "banner" or "mrec"
        std::string unitId;
        std::string position;
    };
    // Called (on the main thread) to end the advert; `completed` false means closed before the end.
    using Finisher = std::function<void(bool completed)>;

    explicit AdScreen(const SimClock& clock) : clock_(clock) {}

    // SDK side. Open returns a token, or nothing while another full-screen item is up.
    std::optional<std::uint64_t> Open(FullScreen item, Finisher finisher);
    void Close(std::uint64_t token);
    void ShowBanner(std::uint64_t bannerId, Banner banner);
    void HideBanner(std::uint64_t bannerId);
    // Drops everything a network put up, for a network that goes away.
    void Abandon(AdNetworkId network);

    // Automation and renderer side.
    std::optional<FullScreen> Current() const;
    // Grows with every change of what is on screen, so a reader copies it only when it changed.
    std::uint64_t revision() const { return revision_.load(std::memory_order_acquire); }
    std::vector<Banner> Banners() const;
    // Ends the current full-screen item; false when there is none.
    bool Finish(bool completed);
    // While held, full-screen items stay up past their time until Finish.
    void SetHold(bool hold);
    bool Held() const;

private:
    const SimClock& clock_;
    mutable std::mutex mutex_;
    std::optional<FullScreen> current_;
    Finisher finisher_;
    std::uint64_t token_ = 0;
    bool hold_ = false;
    std::vector<std::pair<std::uint64_t, Banner>> banners_;
    std::atomic<std::uint64_t> revision_{0};
};

} // namespace platform
