#pragma once

#include "platform/AnalyticsOutbox.h"
#include "platform/SimClock.h"

#include <string>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ErrorSeverity { Undefined, Debug, Info, Warning, Error, Critical };
enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GAAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// Stand-in for the game-analytics service. Events go to the outbox as service "game_analytics":
//   "progression" {status: "Start"|"Complete"|"Fail", progression01}
//   "error"       {severity: "undefined"|"debug"|"info"|"warning"|"error"|"critical", message}
//   "ad"          {action, type, network, placement}
// Like the real service, it drops (and logs) events sent before Initialize.
class GameAnalyticsSdk {
public:
    static constexpr const char* kService = "game_analytics";

    GameAnalyticsSdk(const SimClock& clock, AnalyticsOutbox& outbox) : clock_(clock), outbox_(outbox) {}

    void Initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01);
    void AddErrorEvent(ErrorSeverity severity, const std::string& message);
    void AddAdEvent(GAAdAction action, GAAdType type, const std::string& network,
                    const std::string& placement);

private:
    bool Ready(const char* what) const;
    const SimClock& clock_;
    AnalyticsOutbox& outbox_;
    bool initialized_ = false;
};

} // namespace platform
