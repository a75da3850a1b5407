#pragma once

#include "platform/AdFillTable.h"
#include "platform/AdScreen.h"
#include "platform/AdTypes.h"
#include "platform/Reachability.h"
#include "platform/SimClock.h"
#include "platform/SimWorker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The machinery both simulated ad networks share: advert objects that load after a latency and fill or
// fail by the fill table, full-screen showings that open, pay, reward and close, and banners that pay
// when first seen. Every event is delivered on the network's worker thread. The two SDK classes put
// their own API shapes over this.
class SimAdNetwork {
public:
    // Callbacks of one advert object, run on the worker thread. Any of them may be empty.
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> loadFailed;
        std::function<void()> opened;
        std::function<void(const AdError&)> showFailed;
        std::function<void(const Reward&)> rewarded;
        std::function<void(const PaidEvent&)> paid;
        std::function<void()> closed;
    };
    struct Slot;
    using SlotPtr = std::shared_ptr<Slot>;

    SimAdNetwork(AdNetworkId id, double initLatency, AdError networkError, const SimClock& clock,
                 const AdFillTable& fill, const Reachability& reachability, AdScreen& screen);
    ~SimAdNetwork();
    SimAdNetwork(const SimAdNetwork&) = delete;
    SimAdNetwork& operator=(const SimAdNetwork&) = delete;

    // Runs `done` on the worker once the SDK has started.
    void Initialize(std::function<void()> done);

    SlotPtr Create(AdFormat format, std::string unitId, std::string position = {});
    void SetEvents(const SlotPtr& slot, Events events);
    // Starts a load; ignored while one is in flight or the advert is showing.
    void Load(const SlotPtr& slot);
    bool IsLoaded(const SlotPtr& slot) const;
    // Shows a loaded full-screen advert; an advert that is not loaded reports showFailed. `onReward`,
    // when given, receives the reward instead of the rewarded event.
    void Show(const SlotPtr& slot, std::function<void(const Reward&)> onReward = {});
    void SetBannerVisible(const SlotPtr& slot, bool visible);
    bool BannerVisible(const SlotPtr& slot) const;
    void SetBannerPosition(const SlotPtr& slot, std::string position);
    // No event of the slot is delivered after this.
    void Destroy(const SlotPtr& slot);

    void SyncTo(double now) { worker_.SyncTo(now); }
    AdNetworkId id() const { return id_; }
    const SimClock& clock() const { return clock_; }
    SimWorker& worker() { return worker_; }

private:
    void CompleteLoad(const SlotPtr& slot, std::uint64_t generation, const FillRule& rule);
    void Present(const SlotPtr& slot, std::uint64_t showing, const FillRule& rule, double now);
    void Finish(const SlotPtr& slot, std::uint64_t showing, bool completed, bool automatic);
    void PayBannerLocked(Slot& slot, const FillRule& rule); // mutex_ held
    void UpdateBannerOnScreenLocked(const Slot& slot);      // mutex_ held
    void ScheduleNow(std::function<void()> task);

    const AdNetworkId id_;
    const double initLatency_;
    const AdError networkError_;
    const SimClock& clock_;
    const AdFillTable& fill_;
    const Reachability& reachability_;
    AdScreen& screen_;
    mutable std::mutex mutex_; // guards every Slot
    std::uint64_t nextSlotId_ = 0;
    std::vector<std::weak_ptr<Slot>> slots_; // every slot made, so the network can drop their events
    SimWorker worker_; // last: stopped before the members its tasks use
};

} // namespace platform
