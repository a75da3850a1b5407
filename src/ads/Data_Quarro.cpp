#include "ads/Data_Quarro.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "state/GlobalConstant.h"

#include <array>
#include <map>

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

std::map<int, std::function<void()>>& Registered() {
    static std::map<int, std::function<void()>> handlers;
    return handlers;
}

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

std::string Data_Quarro::DefaultHandlerName(int code) {
    const Route* route = RouteFor(code);
    return route ? std::string(route->type) + "." + route->operation : std::string();
}

void Data_Quarro::RewardedAdWatched() {
    const int code = GlobalConstant::watchvideo;
    if (auto found = Registered().find(code); found != Registered().end()) {
        found->second();
        return;
    }
    const Route* route = RouteFor(code);
    if (!route) return;
    const engine::TypeInfoBase* type = engine::TypeRegistry::Global().Find(route->type);
    const engine::Operation* operation = type ? type->FindOperation(route->operation) : nullptr;
    if (!operation) {
        engine::log::Warning("reward for purpose ", code, " dropped: ", route->type, ".", route->operation,
                             " does not exist");
        return;
    }
    engine::Component* screen = engine::Engine::Current().FindObjectOfType(*type);
    if (!screen) {
        engine::log::Info("reward for purpose ", code, " dropped: no active ", route->type);
        return;
    }
    operation->Call(*screen, nullptr);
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
