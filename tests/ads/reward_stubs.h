/*
 * Replaces the game's screens with small behaviours whose handlers do nothing but append their own
 * name to a shared journal, so a test can read which handler a reward reached and how often. Each
 * class lists its handlers in a static type description, which gives the engine their names as
 * text beside the member pointers. The journal is only declared here, so a program that uses these
 * stubs must define it once. It is not emptied by the stubs: a test clears it before the request
 * it wants to observe.
 */
#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

// Stand-ins for the screens the reward router calls (they live above the ad layer): each handler
// operation records "Type.Operation".
std::vector<std::string>& RewardJournal();

// The # operator turns both arguments into text and the compiler joins the pieces, so
// STUB_OP(GameManager, ResetGame) records "GameManager.ResetGame". The macro only defines the
// method; the operation must also be listed in the class's type description. It is undefined at
// the end of the header so that it does not leak into the including file.
#define STUB_OP(Type, Op)                                                                                    \
    void Op() { RewardJournal().push_back(#Type "." #Op); }

// The inline static description may sit in a header included by several sources without a
// duplicate definition. Its handlers answer purpose codes 1 and 2.
class VehicleSelection final : public engine::Behaviour {
public:
    STUB_OP(VehicleSelection, RewardUser)
    STUB_OP(VehicleSelection, BuyVehicleWatchVideoad)
    static inline const engine::TypeInfo<VehicleSelection> type{
        "VehicleSelection", engine::Fields{},
        engine::Operations{{"RewardUser", &VehicleSelection::RewardUser},
                           {"BuyVehicleWatchVideoad", &VehicleSelection::BuyVehicleWatchVideoad}}};
};

// Serves six purpose codes: 3, 4, 5, 7, 10 and 14. The operation names are matched as text in the
// expected journals, so their unusual spellings have to stay the same in both places.
class GameManager final : public engine::Behaviour {
public:
    STUB_OP(GameManager, RewardUser)
    STUB_OP(GameManager, DoubleRewardDone)
    STUB_OP(GameManager, watchvideoadtonewcardone)
    STUB_OP(GameManager, ResetGame)
    STUB_OP(GameManager, TurroeialSkipFntD)
    STUB_OP(GameManager, SkipLevelFailAdDone)
    static inline const engine::TypeInfo<GameManager> type{
        "GameManager", engine::Fields{},
        engine::Operations{{"RewardUser", &GameManager::RewardUser},
                           {"DoubleRewardDone", &GameManager::DoubleRewardDone},
                           {"watchvideoadtonewcardone", &GameManager::watchvideoadtonewcardone},
                           {"ResetGame", &GameManager::ResetGame},
                           {"TurroeialSkipFntD", &GameManager::TurroeialSkipFntD},
                           {"SkipLevelFailAdDone", &GameManager::SkipLevelFailAdDone}}};
};

class MainMenu final : public engine::Behaviour {
public:
    STUB_OP(MainMenu, RewardDoubleDone)
    static inline const engine::TypeInfo<MainMenu> type{
        "MainMenu", engine::Fields{}, engine::Operations{{"RewardDoubleDone", &MainMenu::RewardDoubleDone}}};
};

// RewardUser exists on three of the stubs; the type name in front of it in the journal is what
// tells code 9 here from codes 1 and 3.
class LevelSelection final : public engine::Behaviour {
public:
    STUB_OP(LevelSelection, RewardUser)
    STUB_OP(LevelSelection, SkipLevelDone)
    static inline const engine::TypeInfo<LevelSelection> type{
        "LevelSelection", engine::Fields{},
        engine::Operations{{"RewardUser", &LevelSelection::RewardUser},
                           {"SkipLevelDone", &LevelSelection::SkipLevelDone}}};
};

class GiftPack final : public engine::Behaviour {
public:
    STUB_OP(GiftPack, WatchVideoAdDone)
    static inline const engine::TypeInfo<GiftPack> type{
        "GiftPack", engine::Fields{}, engine::Operations{{"WatchVideoAdDone", &GiftPack::WatchVideoAdDone}}};
};

class TestDrive final : public engine::Behaviour {
public:
    STUB_OP(TestDrive, RewardClaim)
    static inline const engine::TypeInfo<TestDrive> type{
        "TestDrive", engine::Fields{}, engine::Operations{{"RewardClaim", &TestDrive::RewardClaim}}};
};

#undef STUB_OP
