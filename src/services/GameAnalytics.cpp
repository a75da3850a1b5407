/*
 * Passes game-analytics calls to the service of the current platform, looked up anew on each call.
 * It also routes failures of guarded steps into the same error events, through a hook installed
 * during static initialisation.
 */
#include "services/GameAnalytics.h"

#include "engine/core/Guarded.h"
#include "platform/Platform.h"

namespace services {

namespace {
// Guarded steps report their failures as critical error events.
[[maybe_unused]] const bool kGuardedErrorsReported = [] {
    // The constant exists for the side effect of its initialiser: running the lambda installs the
    // hook, and the value itself is not read, hence maybe_unused.
    engine::SetGuardedErrorHook([](const std::string& message) {
        GameAnalytics::NewErrorEvent(platform::ErrorSeverity::Critical, message);
    });
    return true;
}();
} // namespace

void GameAnalytics::Initialize() { platform::Platform::Current().gameAnalytics().Initialize(); }

void GameAnalytics::NewProgressionEvent(platform::ProgressionStatus status,
                                        const std::string& progression01) {
    platform::Platform::Current().gameAnalytics().AddProgressionEvent(status, progression01);
}

void GameAnalytics::NewErrorEvent(platform::ErrorSeverity severity, const std::string& message) {
    platform::Platform::Current().gameAnalytics().AddErrorEvent(severity, message);
}

void GameAnalytics::NewAdEvent(platform::GAAdAction action, platform::GAAdType type,
                               const std::string& network, const std::string& placement) {
    platform::Platform::Current().gameAnalytics().AddAdEvent(action, type, network, placement);
}

} // namespace services
