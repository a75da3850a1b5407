/*
 * Keeps the current full-screen item, its finisher and the banners under one mutex, and raises an
 * atomic revision when they change. Open hands out a token that Close must bring back. Finish only
 * calls the finisher; the item stays up until Close or Abandon removes it.
 */
#include "platform/AdScreen.h"

#include <algorithm>

namespace platform {

std::optional<std::uint64_t> AdScreen::Open(FullScreen item, Finisher finisher) {
    std::lock_guard lock(mutex_);
    if (current_) return std::nullopt;
    current_ = std::move(item);
    finisher_ = std::move(finisher);
    revision_.fetch_add(1, std::memory_order_acq_rel);
    return ++token_;
}

void AdScreen::Close(std::uint64_t token) {
    // Outlives the lock, so whatever the finisher captured is destroyed with the mutex free.
    Finisher released;
    {
        std::lock_guard lock(mutex_);
        // A late Close is ignored: if item 1 was abandoned and item 2 opened, Close(1) leaves 2
        // up.
        if (!current_ || token != token_) return;
        current_.reset();
        released = std::move(finisher_);
        revision_.fetch_add(1, std::memory_order_acq_rel);
    }
}

void AdScreen::ShowBanner(std::uint64_t bannerId, Banner banner) {
    std::lock_guard lock(mutex_);
    // Raised under the lock, so a reader who sees the new number waits in Banners() for the new
    // list.
    revision_.fetch_add(1, std::memory_order_acq_rel);
    for (auto& [id, shown] : banners_)
        if (id == bannerId) {
            shown = std::move(banner);
            return;
        }
    banners_.emplace_back(bannerId, std::move(banner));
}

void AdScreen::HideBanner(std::uint64_t bannerId) {
    std::lock_guard lock(mutex_);
    revision_.fetch_add(1, std::memory_order_acq_rel);
    std::erase_if(banners_, [&](const auto& entry) { return entry.first == bannerId; });
}

void AdScreen::Abandon(AdNetworkId network) {
    Finisher released;
    // Locked after `released` is declared: locals die in reverse order, so the mutex is freed
    // before the finisher is destroyed.
    std::lock_guard lock(mutex_);
    revision_.fetch_add(1, std::memory_order_acq_rel);
    if (current_ && current_->network == network) {
        current_.reset();
        released = std::move(finisher_);
    }
    std::erase_if(banners_, [&](const auto& entry) { return entry.second.network == network; });
}

std::optional<AdScreen::FullScreen> AdScreen::Current() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::vector<AdScreen::Banner> AdScreen::Banners() const {
    std::lock_guard lock(mutex_);
    std::vector<Banner> out;
    for (const auto& entry : banners_)
        out.push_back(entry.second);
    return out;
}

bool AdScreen::Finish(bool completed) {
    Finisher finisher;
    {
        std::lock_guard lock(mutex_);
        if (!current_) return false;
        // Copied out and called unlocked, since a finisher that calls Close would otherwise
        // deadlock on this non-recursive mutex.
        finisher = finisher_;
    }
    if (finisher) finisher(completed);
    return true;
}

void AdScreen::SetHold(bool hold) {
    bool release = false;
    {
        std::lock_guard lock(mutex_);
        hold_ = hold;
        // Only decided here, because Finish takes the mutex itself. With closesAt 30, lifting the
        // hold at 35 finishes the item; at 20 it stays.
        release = !hold && current_ && current_->closesAt <= clock_.Now();
    }
    // An advert whose time ran out while held closes as soon as the hold is lifted.
    if (release) Finish(true);
}

bool AdScreen::Held() const {
    std::lock_guard lock(mutex_);
    return hold_;
}

} // namespace platform
