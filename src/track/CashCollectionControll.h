#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "platform/motion/Tweens.h"

namespace track {

// The coin shower of a reward: its children are the coins. When it is shown they burst out of
// one point to their places in a ripple, then stream one by one to the coin counter, each
// paying an equal share of `totalCash` to the panel `Pack` (through its AddCashUpdate).
class CashCollectionControll final : public engine::Behaviour {
public:
    int index = 0, index1 = 0, index2 = 0; // next coin to fly out, to fly to the target, to land
    float totalCash = 0;
    float pricepercash = 0;
    engine::Ref<engine::Transform> TargetPosition;
    engine::Ref<engine::Transform> StartingPosition;
    engine::Ref<engine::GameObject> Pack; // the gift-pack panel that shows and stores the coins
    platform::SequenceHandle mySequence;

    void OnEnable() override;
    void PlaySound();
    void Deactive();

    static inline const engine::TypeInfo<CashCollectionControll> type{
        "CashCollectionControll",
        engine::Fields{{"index", &CashCollectionControll::index},
                       {"index1", &CashCollectionControll::index1},
                       {"index2", &CashCollectionControll::index2},
                       {"totalCash", &CashCollectionControll::totalCash},
                       {"pricepercash", &CashCollectionControll::pricepercash},
                       {"TargetPosition", &CashCollectionControll::TargetPosition},
                       {"StartingPosition", &CashCollectionControll::StartingPosition},
                       {"Pack", &CashCollectionControll::Pack}},
        engine::Operations{{"PlaySound", &CashCollectionControll::PlaySound},
                           {"Deactive", &CashCollectionControll::Deactive}}};

private:
    void FlyOut();
    void FlyIn();
    void PulseAndLand();
    void Land();
    engine::Routine SoundLater();
};

// On each coin of a shower: where the coin belongs, taken when it is shown.
class SaveCoinStartingPos final : public engine::Behaviour {
public:
    engine::Vec3 StaringPos{0};
    void OnEnable() override { StaringPos = transform().localPosition(); }
    static inline const engine::TypeInfo<SaveCoinStartingPos> type{
        "SaveCoinStartingPos", engine::Fields{{"StaringPos", &SaveCoinStartingPos::StaringPos}}};
};

} // namespace track
