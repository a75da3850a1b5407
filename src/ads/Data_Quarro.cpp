/*
 * Delivers the reward of a watched advert to the screen that asked for it. The purpose code in
 * GlobalConstant::watchvideo picks a handler registered at run time or, failing that, a row of the
 * fixed route table whose operation is called by name. The handlers sit in one map shared by the
 * static methods, so routing needs no Data_Quarro object.
 */
#include "ads/Data_Quarro.h"

#include "ads/ByName.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/AudioListener.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <array>
#include <map>

namespace ads {

namespace {
struct Route {
    int code;
    const char* type;
    const char* operation;
};

// Purpose code -> the handler of the screen that asked.
constexpr std::array<Route, 14> kRoutes{{{1, "VehicleSelection", "RewardUser"},
                                         {2, "VehicleSelection", "BuyVehicleWatchVideoad"},
                                         {3, "GameManager", "RewardUser"},
                                         {4, "GameManager", "DoubleRewardDone"},
                                         {5, "GameManager", "watchvideoadtonewcardone"},
                                         {6, "IAPPanel", "RewardUser"},
                                         {7, "GameManager", "ResetGame"},
                                         {8, "MainMenu", "RewardDoubleDone"},
                                         {9, "LevelSelection", "RewardUser"},
                                         {10, "GameManager", "TurroeialSkipFntD"},
                                         {11, "LevelSelection", "SkipLevelDone"},
                                         {12, "GiftPack", "WatchVideoAdDone"},
                                         {13, "TestDrive", "RewardClaim"},
                                         {14, "GameManager", "SkipLevelFailAdDone"}}};

// Handlers stay in the map until they are replaced or erased, even after the screen that
// registered them has gone. One that captures a screen must therefore be taken out before that
// screen is destroyed.
std::map<int, std::function<void()>>& Registered() {
    static std::map<int, std::function<void()>> handlers;
    return handlers;
}

// Gives null for a code without a row, such as 0 or 15; RewardedAdWatched then does nothing and
// logs nothing.
const Route* RouteFor(int code) {
    for (const Route& route : kRoutes)
        if (route.code == code) return &route;
    return nullptr;
}
} // namespace

void Data_Quarro::Start() { engine::Engine::Current().DontDestroyOnLoad(gameObject()); }

void Data_Quarro::SetRewardHandler(int code, std::function<void()> handler) {
    if (handler)
        Registered()[code] = std::move(handler);
    else
        Registered().erase(code);
}

void Data_Quarro::RewardedAdWatched() {
    // The code is read when the reward arrives, not when the advert was requested, so it must keep
    // its value in between. With 6 and no registered handler, the first active IAPPanel gets
    // RewardUser.
    const int code = state::GlobalConstant::watchvideo;
    if (auto found = Registered().find(code); found != Registered().end()) {
        found->second();
        return;
    }
    const Route* route = RouteFor(code);
    // The call happens inside the condition: the warning appears only for a known code whose type,
    // operation or active component could not be found.
    if (route && !CallOnFirstActive(route->type, route->operation))
        engine::log::Warning("reward for purpose ", code, " dropped: no active ", route->type, " with ",
                          route->operation);
}

void Data_Quarro::RestoreMasterVolume() {
    engine::AudioListener::SetVolume(state::Get(state::keys::Sound) == 1 ? 0.5f : 0.0f);
}

void Data_Quarro::SendScreenName(const std::string&) {}
void Data_Quarro::SendMode(int, const std::string&) {}
void Data_Quarro::SendLevelStartEvent(int, const std::string&, int) {}
void Data_Quarro::SendCompleteEvent(int, const std::string&, int) {}
void Data_Quarro::SendFailEvent(int, const std::string&, const std::string&, int) {}
void Data_Quarro::SendGameOpen(const std::string&) {}
void Data_Quarro::FirstOpen() {}
void Data_Quarro::SendDoubleReward(int, const std::string&) {}
void Data_Quarro::SendRevive(int, const std::string&) {}
void Data_Quarro::SendFreeModeVehicleAD(int, const std::string&) {}
void Data_Quarro::SendCrossPromo(const std::string&, const std::string&) {}
void Data_Quarro::SendImpressionName(const std::string&, const std::string&) {}
void Data_Quarro::CoinsAddition(int) {}
void Data_Quarro::GoldAddition(int) {}

} // namespace ads
