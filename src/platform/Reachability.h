#pragma once

#include <atomic>

namespace platform {

// Whether the simulated outside world can be reached. On by default; `--offline` and automation turn
// it off. While off, ad loads and remote fetches fail the way they fail on a phone without a network.
class Reachability {
public:
    bool IsReachable() const { return reachable_.load(std::memory_order_acquire); }
    void Set(bool reachable) { reachable_.store(reachable, std::memory_order_release); }

private:
    std::atomic<bool> reachable_{true};
};

} // namespace platform
