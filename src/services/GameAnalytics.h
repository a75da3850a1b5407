#pragma once

#include "platform/GameAnalyticsSdk.h"

#include <string>

namespace services {

// The game's face of the game-analytics service (initialised on the splash screen).
class GameAnalytics {
public:
    static void Initialize();
    static void NewProgressionEvent(platform::ProgressionStatus status, const std::string& progression01);
    static void NewErrorEvent(platform::ErrorSeverity severity, const std::string& message);
    static void NewAdEvent(platform::GAAdAction action, platform::GAAdType type, const std::string& network,
                           const std::string& placement);
};

} // namespace services
