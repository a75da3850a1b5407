#pragma once

#include "platform/AdFillTable.h"
#include "platform/AdScreen.h"
#include "platform/MainThreadQueue.h"
#include "platform/Reachability.h"
#include "platform/SimAdNetwork.h"
#include "platform/SimClock.h"

#include <cmath>
#include <string>
#include <thread>
#include <vector>

// One simulated network on its own clock, advanced frame by frame as the game does. Callbacks record
// what happened through the main-thread queue, noting whether they arrived on another thread.
struct AdNetworkRig {
    explicit AdNetworkRig(platform::AdNetworkId id = platform::AdNetworkId::Second)
        : network(id, 0.5, platform::AdError{2, "Network error."}, clock, fill, reachability, screen) {}

    double now() const { return static_cast<double>(frame) / 60.0; }
    void Advance() {
        clock.Set(now());
        network.SyncTo(now());
        queue.Drain();
    }
    // Steps frames of 1/60 s until `seconds` more have passed.
    void Run(double seconds) {
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i) {
            ++frame;
            Advance();
        }
    }
    // A callback that records `what` (with the time) on the main thread.
    std::function<void()> Note(std::string what) {
        return [this, what] { Post(what); };
    }
    void Post(const std::string& what) {
        if (std::this_thread::get_id() == mainThread) offMainThread = false;
        const double at = clock.Now();
        queue.Post([this, what, at] { log.push_back(what + "@" + std::to_string(std::lround(at * 60.0))); });
    }
    platform::SimAdNetwork::Events Recording() {
        platform::SimAdNetwork::Events events;
        events.loaded = Note("loaded");
        events.loadFailed = [this](const platform::AdError& e) {
            Post("failed " + std::to_string(e.code) + " " + e.message);
        };
        events.opened = Note("opened");
        events.showFailed = [this](const platform::AdError& e) { Post("showFailed " + e.message); };
        events.rewarded = [this](const platform::Reward&) { Post("reward"); };
        events.paid = [this](const platform::PaidEvent& p) { Post("paid " + std::to_string(p.valueMicros)); };
        events.closed = Note("closed");
        return events;
    }

    long frame = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThread = true;    // cleared if any callback ran on the main thread
    std::vector<std::string> log; // "event@frame"
    platform::SimClock clock;
    platform::AdFillTable fill;
    platform::Reachability reachability;
    platform::AdScreen screen{clock};
    platform::MainThreadQueue queue;
    platform::SimAdNetwork network;
};
