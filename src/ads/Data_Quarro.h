#pragma once

#include "engine/core/TypeInfo.h"

#include <functional>
#include <string>

namespace ads {

// The reward router and the analytics hooks the screens call. RewardedAdWatched reads the purpose
// code GlobalConstant.watchvideo and calls the matching screen's handler: by default the handler
// operation of the table below on the first active component of its type (or nothing when there is
// none); a screen may register its own handler for its code instead. The hooks send nothing.
class Data_Quarro final : public engine::Behaviour {
public:
    void Start() override;

    static void RewardedAdWatched();
    // Replaces the default handler of a purpose code (an empty function restores it).
    static void SetRewardHandler(int code, std::function<void()> handler);
    // What a reward handler does once the advert is gone: master volume 0.5 when "Sound" is 1, else 0.
    static void RestoreMasterVolume();

    static void SendScreenName(const std::string& screenname);
    static void SendMode(int modeno, const std::string& modename);
    static void SendLevelStartEvent(int currentLevel, const std::string& ModeName, int currentMode);
    static void SendCompleteEvent(int currentLevel, const std::string& ModeName, int currentMode);
    static void SendFailEvent(int currentLevel, const std::string& levelFailReason,
                              const std::string& ModeName, int currentMode);
    static void SendGameOpen(const std::string& play);
    static void FirstOpen();
    static void SendDoubleReward(int count, const std::string& name);
    static void SendRevive(int count, const std::string& name);
    static void SendFreeModeVehicleAD(int count, const std::string& free);
    static void SendCrossPromo(const std::string& SceneName, const std::string& gamename);
    static void SendImpressionName(const std::string& AdType, const std::string& Status);
    static void CoinsAddition(int coins);
    static void GoldAddition(int coins);

    void RouteReward() { RewardedAdWatched(); }

    static inline const engine::TypeInfo<Data_Quarro> type{
        "Data_Quarro", engine::Fields{},
        engine::Operations{{"RewardedAdWatched", &Data_Quarro::RouteReward}}};
};

} // namespace ads
