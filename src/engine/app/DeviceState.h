#pragma once

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Per-engine state behind Application and Screen.
struct DeviceState final : Service {
    explicit DeviceState(Engine& /*engine*/) {}
    static DeviceState& Get() { return Engine::Current().GetService<DeviceState>(); }

    int targetFrameRate = -1;
    int memoryOverride = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedURLs;
    Application::LinkOpener opener;
    std::string identifier = "org.stuntgame.stuntgame";
    bool paused = false;
    bool quitRequested = false;
    std::string runFailure;
    std::uint64_t runFailures = 0;

    int screenWidth = 1920, screenHeight = 1080;
    float dpi = 96;
    float interfaceScale = 1; // the player's size of the interface over the screen's own
    int sleepTimeout = Screen::kSystemSetting;
};

} // namespace engine
