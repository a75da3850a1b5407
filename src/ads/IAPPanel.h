#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"

namespace ads {

// The coin-offer panel's rewarded offers: 1000 coins per video, 4000 coins for every fifth video of
// the second offer and 20000 for every tenth of the third, with the progress kept in the store.
class IAPPanel final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> coinsText;
    engine::Ref<engine::ui::Text> reward1Text;
    engine::Ref<engine::ui::Text> reward2Text;
    engine::Ref<engine::ui::Text> reward3Text;
    int v2Count = 0;
    int v3Count = 0;
    int currentReward = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void BuyCoinPack1();
    void BuyCoinPack2();
    void BuyCoinPack3();
    void RewardUser();
    void Back();

    static inline const engine::TypeInfo<IAPPanel> type{
        "IAPPanel",
        engine::Fields{{"coinsText", &IAPPanel::coinsText},
                       {"reward1Text", &IAPPanel::reward1Text},
                       {"reward2Text", &IAPPanel::reward2Text},
                       {"reward3Text", &IAPPanel::reward3Text},
                       {"v2Count", &IAPPanel::v2Count},
                       {"v3Count", &IAPPanel::v3Count},
                       {"currentReward", &IAPPanel::currentReward}},
        engine::Operations{{"BuyCoinPack1", &IAPPanel::BuyCoinPack1},
                           {"BuyCoinPack2", &IAPPanel::BuyCoinPack2},
                           {"BuyCoinPack3", &IAPPanel::BuyCoinPack3},
                           {"RewardUser", &IAPPanel::RewardUser},
                           {"Back", &IAPPanel::Back}}};

private:
    void Offer(int reward, const char* placement);
    void AddCoins(int coins);
};

} // namespace ads
