/*
 * Gives a test a fresh in-memory store, a simulated platform and an engine, and advances the
 * engine only through Run. The store and platform are installed as the current ones for the whole
 * process, so two worlds must not be alive at once.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "platform/Platform.h"
#include "services/firebasecall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A headless engine on its own simulated platform, stepped at 1/60 s.
struct ServicesWorld {
    explicit ServicesWorld(const platform::PlatformOptions& options = {STUNT_CONTENT_DIR, {}, false, {}})
        : store(engine::SettingsStore::InMemory()), platform(options) {
        engine::log::SetLevel(engine::log::Level::Warning);
        engine::SetCurrentStore(store.get());
        platform::Platform::SetCurrent(&platform);
        // These statics outlive a world, so without the reset one case's switches would carry over
        // into the next.
        services::firebasecall::ads_Status = false;
        services::firebasecall::appopen_Status = false;
        engine = std::make_unique<engine::Engine>();
        engine->SetErrorHandler([](const std::string& where, const std::exception& e) {
            ADD_FAILURE() << "unexpected engine error: " << where << ": " << e.what();
        });
    }
    ~ServicesWorld() {
        // The engine goes first, while the store and platform are still current.
        engine.reset();
        platform::Platform::SetCurrent(nullptr);
        engine::SetCurrentStore(nullptr);
    }
    void Run(double seconds) {
        // Rounded to whole frames: 0.2 s gives 12.
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i)
            engine->Frame(1.0 / 60.0);
    }
    std::vector<std::string> EventNames(const char* service = "analytics") {
        std::vector<std::string> names;
        for (const auto& event : platform.outbox().Events())
            if (event.service == service) names.push_back(event.name);
        return names;
    }

    std::unique_ptr<engine::SettingsStore> store;
    platform::Platform platform;
    std::unique_ptr<engine::Engine> engine;
};
