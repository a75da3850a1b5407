/*
 * Runs the coin offers through a single reward handler: a button records which offer was chosen
 * and requests the advert, and RewardUser later pays by that record. The counts of the second and
 * third offers are loaded in Awake and stored after each of their videos, so partial progress
 * outlives the panel.
 */
#include "ads/IAPPanel.h"

#include "ads/Data_Quarro.h"
#include "ads/RewardedAdsController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InterfaceSounds.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"

#include <string>

namespace ads {

namespace {
// Must match the row in Data_Quarro's route table that leads to this panel's RewardUser.
constexpr int kCoinOfferPurpose = 6;
}

void IAPPanel::Awake() {
    v2Count = state::Get(state::keys::Video2Count);
    v3Count = state::Get(state::keys::Video3Count);
}

void IAPPanel::OnEnable() {
    reward1Text->text = "0 / 1";
    state::GlobalConstant::IsStore = true;
}

void IAPPanel::OnDisable() { state::GlobalConstant::IsStore = false; }

void IAPPanel::BuyCoinPack1() { Offer(1, "StorePanel_1000Coins_rewarded"); }
void IAPPanel::BuyCoinPack2() { Offer(2, "StorePanel_4000Coins_rewarded"); }
void IAPPanel::BuyCoinPack3() { Offer(3, "StorePanel_20000Coins_rewarded"); }

void IAPPanel::Offer(int reward, const char* placement) {
    // Purpose and offer are recorded before the request, because the reward comes back without
    // saying what it was for.
    state::GlobalConstant::watchvideo = kCoinOfferPurpose;
    currentReward = reward;
    engine::ui::InterfaceSounds::Click();
    if (auto* rewarded = RewardedAdsController::Instance.getOrNull()) rewarded->ShowRewardedAd(placement);
}

void IAPPanel::AddCoins(int coins) { coinsText->text = std::to_string(state::wallet::Add(coins)); }

void IAPPanel::RewardUser() {
    if (currentReward == 3) {
        // From 8, a video gives 9 and the text "9 / 10"; the next makes 10, so the count returns
        // to 0, 20000 coins are added and the text reads "0 / 10".
        if (++v3Count > 9) {
            v3Count = 0;
            AddCoins(20000);
        }
        reward3Text->text = std::to_string(v3Count) + " / 10";
        state::Set(state::keys::Video3Count, v3Count);
    } else if (currentReward == 2) {
        if (++v2Count > 4) {
            v2Count = 0;
            AddCoins(4000);
        }
        reward2Text->text = std::to_string(v2Count) + " / 5";
        state::Set(state::keys::Video2Count, v2Count);
    } else if (currentReward == 1) {
        AddCoins(1000);
    }
    Data_Quarro::RestoreMasterVolume();
}

void IAPPanel::Back() {
    engine::ui::InterfaceSounds::Back();
    gameObject().SetActive(false);
}

} // namespace ads
