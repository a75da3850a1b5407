// The simulated outside services: adverts, reachability, remote switches, analytics events, the
// calendar clock and the local notifications.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "platform/AutomationApi.h"

namespace app {
namespace {

// Needs a handler of its own because the platform function is called without a request, while
// Forward accepts only functions that take one.
engine::Value AdsCurrent(Automation&, const Args&) { return platform::automation::AdsCurrent(); }

// The platform's operations read the request themselves.
template <engine::Value (*Op)(const engine::Value&)> engine::Value Forward(Automation&, const Args& args) {
    // The function is a template argument, so each use of Forward becomes a plain handler with
    // nothing to store. The result goes back unchanged, and the Automation object plays no part.
    return Op(args.request());
}

// Only the argument names are given here; no type, range or combination is checked in this file
// before AdsSet gets the request.
const OpRegistration kAdsSet{{"ads.set",
                              {"network", "format", "unit", "fill", "error", "errorCode", "latency",
                               "showSeconds", "revenue", "source", "showError", "duplicateReward", "hold"},
                              Forward<platform::automation::AdsSet>}};
const OpRegistration kAdsCurrent{{"ads.current", {}, AdsCurrent}};
const OpRegistration kAdsFinish{{"ads.finish", {"completed"}, Forward<platform::automation::AdsFinish>}};
const OpRegistration kNetSet{{"net.set", {"reachable"}, Forward<platform::automation::NetSet>}};
const OpRegistration kRemoteSet{{"remote.set", {"values"}, Forward<platform::automation::RemoteSet>}};
const OpRegistration kClock{{"clock", {"advance", "set"}, Forward<platform::automation::Clock>}};
const OpRegistration kNotifications{{"notifications", {}, Forward<platform::automation::Notifications>}};
const OpRegistration kEvents{{"events", {"clear"}, Forward<platform::automation::Events>}};

} // namespace
} // namespace app
