/*
 * Simulates an ad network by moving slots through load, show and close on a worker driven by the
 * simulated clock. Public calls change a slot's state under the mutex and queue a timed task;
 * CompleteLoad, Present and Finish run later, check that the slot is still in the state they were
 * queued for, and then report. Events are copied under the lock and called after it is released,
 * because a handler may call back into the network. Full-screen adverts pass through Present and
 * Finish, whereas banners follow their visible flag and load state. The fill table decides
 * latency, failures and revenue.
 */
#include "platform/SimAdNetwork.h"

#include <cmath>

namespace platform {

// Shared by the advert object and the tasks queued for it, and guarded by the network's mutex once
// created. A full-screen slot goes Idle, Loading, Loaded, Showing and back to Idle; a failed load
// or show also returns to Idle. Destroyed is final.
struct SimAdNetwork::Slot {
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    std::uint64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string position;
    State state = State::Idle;
    std::uint64_t generation = 0; // of the current load; a newer load or Destroy voids older answers
    std::uint64_t showing = 0;    // of the current showing
    // Set only while the screen holds this advert; Finish and Destroy use it to take the advert
    // down.
    std::optional<std::uint64_t> screenToken;
    Events events;
    std::function<void(const Reward&)> onReward;
    bool visible = false;      // banners: shown by the game
    bool paidThisLoad = false; // banners: the impression of this load has been paid
};

namespace {
PaidEvent PaidFor(const FillRule& rule) {
    PaidEvent paid;
    paid.revenueUsd = rule.revenue;
    // Rounded rather than truncated, so floating-point error cannot lose a unit: 0.0125 dollars
    // becomes 12500 micros.
    paid.valueMicros = std::llround(rule.revenue * 1'000'000.0);
    paid.source = rule.source;
    return paid;
}

// Calling an empty std::function throws, so events nobody subscribed to are skipped here.
template <class Fn, class... Args> void Call(const Fn& fn, const Args&... args) {
    if (fn) fn(args...);
}
} // namespace

SimAdNetwork::SimAdNetwork(AdNetworkId id, double initLatency, AdError networkError, const SimClock& clock,
                           const AdFillTable& fill, const Reachability& reachability, AdScreen& screen)
    : id_(id), initLatency_(initLatency), networkError_(std::move(networkError)), clock_(clock), fill_(fill),
      reachability_(reachability), screen_(screen), worker_(std::string(NetworkName(id)) + " ad network") {}

SimAdNetwork::~SimAdNetwork() {
    // An advert whose load is still pending is owned only by the answer its slot's events carry (a
    // new-style load hands the advert over in the answer), and the advert holds the slot: a loop
    // nothing else reaches once the network goes. Dropping every slot's callbacks breaks it.
    std::vector<Events> dropped;
    std::vector<std::function<void(const Reward&)>> droppedRewards;
    {
        std::lock_guard lock(mutex_);
        for (const auto& weak : slots_) {
            const SlotPtr slot = weak.lock();
            if (!slot) continue;
            // A load or show task that still runs after this finds the slot destroyed and returns
            // without reporting.
            slot->state = Slot::State::Destroyed;
            dropped.push_back(std::move(slot->events));
            droppedRewards.push_back(std::move(slot->onReward));
        }
    }
    // Released outside the lock: an advert freed here calls Destroy(), which takes it.
    dropped.clear();
    droppedRewards.clear();
    screen_.Abandon(id_);
}

void SimAdNetwork::ScheduleNow(std::function<void()> task) {
    worker_.At(clock_.Now(), [task = std::move(task)](double) { task(); });
}

void SimAdNetwork::Initialize(std::function<void()> done) {
    worker_.At(clock_.Now() + initLatency_, [done = std::move(done)](double) { Call(done); });
}

SimAdNetwork::SlotPtr SimAdNetwork::Create(AdFormat format, std::string unitId, std::string position) {
    auto slot = std::make_shared<Slot>();
    slot->format = format;
    slot->unitId = std::move(unitId);
    slot->position = std::move(position);
    std::lock_guard lock(mutex_);
    slot->id = ++nextSlotId_;
    // The list holds weak pointers, so it never keeps a slot alive. Dead entries are pruned at
    // each creation to stop it growing with every advert made.
    std::erase_if(slots_, [](const std::weak_ptr<Slot>& weak) { return weak.expired(); });
    slots_.push_back(slot);
    return slot;
}

void SimAdNetwork::SetEvents(const SlotPtr& slot, Events events) {
    std::lock_guard lock(mutex_);
    if (slot->state != Slot::State::Destroyed) slot->events = std::move(events);
}

void SimAdNetwork::Load(const SlotPtr& slot) {
    // The rule is copied now and travels with the task, so a change to the fill table during the
    // latency does not affect this load.
    const FillRule rule = fill_.Get(id_, slot->format, slot->unitId);
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        // A load in progress or an advert on screen makes this a silent no-op. A slot that is
        // already loaded may load again: it gives up its advert, and a visible banner is hidden
        // until the new answer arrives.
        if (slot->state == Slot::State::Destroyed || slot->state == Slot::State::Loading ||
            slot->state == Slot::State::Showing)
            return;
        slot->state = Slot::State::Loading;
        slot->paidThisLoad = false;
        generation = ++slot->generation;
        UpdateBannerOnScreenLocked(*slot);
    }
    worker_.At(clock_.Now() + rule.latency,
               [this, slot, generation, rule](double) { CompleteLoad(slot, generation, rule); });
}

void SimAdNetwork::CompleteLoad(const SlotPtr& slot, std::uint64_t generation, const FillRule& rule) {
    Events events;
    std::optional<AdError> error;
    {
        std::lock_guard lock(mutex_);
        if (slot->generation != generation || slot->state != Slot::State::Loading) return;
        // Reachability is tested when the answer is due, not when the load was asked for. The
        // order sets priority: no connection hides an empty unit id, which in turn hides a no-fill
        // rule.
        if (!reachability_.IsReachable())
            error = networkError_;
        else if (slot->unitId.empty())
            error = AdError{1, "Invalid ad unit id"};
        else if (!rule.fill)
            error = AdError{rule.errorCode, rule.error};
        // A failure returns the slot to Idle, so the game can simply call Load again.
        slot->state = error ? Slot::State::Idle : Slot::State::Loaded;
        events = slot->events;
        if (!error) UpdateBannerOnScreenLocked(*slot);
        // A banner shown before its load finished earns its impression here; one shown later earns
        // it in SetBannerVisible.
        if (!error && slot->visible && !IsFullScreen(slot->format)) PayBannerLocked(*slot, rule);
    }
    if (error)
        Call(events.loadFailed, *error);
    else
        Call(events.loaded);
}

bool SimAdNetwork::IsLoaded(const SlotPtr& slot) const {
    std::lock_guard lock(mutex_);
    return slot->state == Slot::State::Loaded;
}

void SimAdNetwork::Show(const SlotPtr& slot, std::function<void(const Reward&)> onReward) {
    const FillRule rule = fill_.Get(id_, slot->format, slot->unitId);
    std::uint64_t showing = 0;
    {
        std::lock_guard lock(mutex_);
        if (slot->state == Slot::State::Destroyed) return;
        // Banners are refused here too, since they are shown through SetBannerVisible. The refusal
        // is queued so that the handler runs on the worker, and the events are read at that time,
        // so a slot destroyed meanwhile reports nothing.
        if (slot->state != Slot::State::Loaded || !IsFullScreen(slot->format)) {
            ScheduleNow([this, slot] {
                Events events;
                {
                    std::lock_guard inner(mutex_);
                    events = slot->events;
                }
                Call(events.showFailed, AdError{4, "The advert is not ready to be shown"});
            });
            return;
        }
        // Not ready any more from this moment, so a second show in the same frame cannot reuse it.
        slot->state = Slot::State::Showing;
        slot->onReward = std::move(onReward);
        // Numbers this showing so that tasks left over from an earlier one can be told apart.
        showing = ++slot->showing;
    }
    worker_.At(clock_.Now(), [this, slot, showing, rule](double now) { Present(slot, showing, rule, now); });
}

void SimAdNetwork::Present(const SlotPtr& slot, std::uint64_t showing, const FillRule& rule, double now) {
    Events events;
    std::optional<AdError> error;
    {
        std::lock_guard lock(mutex_);
        // Destroy may have come between Show and this task; the screen is then never opened.
        if (slot->state != Slot::State::Showing || slot->showing != showing) return;
        events = slot->events;
        if (!rule.showError.empty()) {
            error = AdError{5, rule.showError};
        } else {
            // The screen's callback holds the slot weakly, so an open advert does not extend its
            // life. Finish goes through the worker, so it takes the mutex and fires events there
            // instead of inside the screen's call.
            std::weak_ptr<Slot> weak = slot;
            AdScreen::FullScreen item{id_, std::string(FormatName(slot->format)), slot->unitId, now,
                                      now + rule.showSeconds};
            slot->screenToken = screen_.Open(std::move(item), [this, weak, showing](bool completed) {
                if (auto alive = weak.lock())
                    ScheduleNow(
                        [this, alive, showing, completed] { Finish(alive, showing, completed, false); });
            });
            if (!slot->screenToken) error = AdError{6, "Another full-screen advert is on screen"};
        }
        // A failed show still uses up the advert: the slot goes to Idle, not back to Loaded, and
        // needs a new load.
        if (error) slot->state = Slot::State::Idle;
    }
    if (error) {
        Call(events.showFailed, *error);
        return;
    }
    Call(events.opened);
    Call(events.paid, PaidFor(rule));
    // Opened at 10 with 5 seconds to show, the advert closes itself at 15. If it was closed
    // earlier, this task finds the showing over and does nothing.
    worker_.At(now + rule.showSeconds, [this, slot, showing](double) { Finish(slot, showing, true, true); });
}

void SimAdNetwork::Finish(const SlotPtr& slot, std::uint64_t showing, bool completed, bool automatic) {
    Events events;
    std::function<void(const Reward&)> onReward;
    bool duplicate = false;
    {
        std::lock_guard lock(mutex_);
        // The timer and the screen's callback can both arrive; the first one ends the showing and
        // the second stops here. The number covers a reload: if showing 1 was closed early and
        // showing 2 is up, the timer of showing 1 must not close it.
        if (slot->state != Slot::State::Showing || slot->showing != showing) return;
        if (automatic && screen_.Held()) return; // stays up until automation finishes it
        slot->state = Slot::State::Idle;         // a shown advert is spent; the game loads a new one
        if (slot->screenToken) screen_.Close(*slot->screenToken);
        slot->screenToken.reset();
        events = slot->events;
        onReward = std::move(slot->onReward);
        duplicate = fill_.Get(id_, slot->format, slot->unitId).duplicateReward;
    }
    // The reward comes before the closed event, so a game acting on the close already has it. An
    // advert closed before completion reports only the close.
    if (completed && IsRewarding(slot->format)) {
        const auto& grant = onReward ? onReward : events.rewarded;
        for (int i = 0; i < (duplicate ? 2 : 1); ++i)
            Call(grant, Reward{});
    }
    Call(events.closed);
}

void SimAdNetwork::PayBannerLocked(Slot& slot, const FillRule& rule) {
    // One payment per load: hiding and showing a loaded banner again pays nothing more, until Load
    // clears the flag.
    if (slot.paidThisLoad) return;
    slot.paidThisLoad = true;
    auto paid = slot.events.paid;
    // Delivered as its own worker task so the paid event never runs under the lock.
    worker_.At(clock_.Now(), [paid, event = PaidFor(rule)](double) { Call(paid, event); });
}

void SimAdNetwork::UpdateBannerOnScreenLocked(const Slot& slot) {
    if (IsFullScreen(slot.format)) return;
    // Both conditions are needed, so this runs after each change of visibility, load state or
    // position. Showing again under the same id passes the current position to the screen.
    if (slot.visible && slot.state == Slot::State::Loaded)
        screen_.ShowBanner(slot.id, {id_, std::string(FormatName(slot.format)), slot.unitId, slot.position});
    else
        screen_.HideBanner(slot.id);
}

void SimAdNetwork::SetBannerVisible(const SlotPtr& slot, bool visible) {
    const FillRule rule = fill_.Get(id_, slot->format, slot->unitId);
    std::lock_guard lock(mutex_);
    if (slot->state == Slot::State::Destroyed) return;
    // Kept in any state but Destroyed, so a banner made visible before loading appears when its
    // load completes.
    slot->visible = visible;
    UpdateBannerOnScreenLocked(*slot);
    if (visible && slot->state == Slot::State::Loaded) PayBannerLocked(*slot, rule);
}

bool SimAdNetwork::BannerVisible(const SlotPtr& slot) const {
    std::lock_guard lock(mutex_);
    return slot->visible && slot->state == Slot::State::Loaded;
}

void SimAdNetwork::SetBannerPosition(const SlotPtr& slot, std::string position) {
    std::lock_guard lock(mutex_);
    slot->position = std::move(position);
    UpdateBannerOnScreenLocked(*slot);
}

void SimAdNetwork::Destroy(const SlotPtr& slot) {
    std::lock_guard lock(mutex_);
    // Closes a full-screen advert at once. The game gets no closed event or reward for it, because
    // Finish will find the slot destroyed.
    if (slot->screenToken) screen_.Close(*slot->screenToken);
    slot->screenToken.reset();
    if (!IsFullScreen(slot->format)) screen_.HideBanner(slot->id);
    slot->state = Slot::State::Destroyed;
    slot->events = {};
    slot->onReward = {};
}

} // namespace platform
