#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace frontend {

// The garage: browses the 35 showroom vehicles one at a time, fills the statistics bars towards
// the shown vehicle's values, buys a locked vehicle with coins (or opens the coin offers when
// the balance is short), unlocks one for a rewarded advert and confirms the vehicle to drive
// ("CurrentVehicle"). Ownership is "Vehicle" + n in the store, written at once; vehicle 0 is
// always owned here.
class VehicleSelection final : public engine::Behaviour {
public:
    using Object = engine::Ref<engine::GameObject>;

    Object selectButton, selectButton1, buyButton, watchvideoadunlock;
    Object mainPanel, modeSelectionPanel, notEnoughCashPanel;
    std::vector<Object> vehicles; // showroom model of each vehicle, by number
    // The picture-based selection: one picture and one highlight per vehicle.
    engine::Ref<engine::ui::Image> vehicleImage;
    std::vector<std::string> vehicleSprites;
    std::vector<Object> vehiclesChidImages;
    engine::Ref<engine::Animator> vehicleAnimator;
    engine::Ref<engine::ui::Image> raceFillBar, brakeFillBar, handlingFillBar;
    std::vector<float> race, brake, handling; // 0..1 per vehicle
    std::vector<int> prices;                  // its length is the number of vehicles known
    engine::Ref<engine::ui::Text> priceText, coinsText;
    Object next, perivous;
    Object allcars, coinsbar, camer, touchpad, custompanel;
    std::vector<Object> Tutorial; // the garage's two guide hints
    engine::Ref<engine::ParticleSystem> dust;
    Object GiftPack, Giftbtn, Adscaller;
    Object FakeLoading;

    int currentVehicle = 0;
    int coins = 0;
    std::vector<bool> vehiclesUnlocked;
    bool selectvehicle = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void Next();
    void Previous();
    void SelectVehicle(int i);
    void BuyVehicle();
    void watchvideoadtounlock();
    void BuyVehicleWatchVideoad();
    void BuyCoinPack1();
    void RewardUser();
    void Continue();
    void Adswait();
    void Back();
    void CloseNotEnoughCashPanel();
    void customization();
    void Nothanks();

    static const engine::TypeInfo<VehicleSelection> type;

private:
    engine::GameObject& Model(int n);
    bool Owned(int n) const;
    void ApplyButtonState(int n);
    void MarkOwned(int n);
    void UnlockAchievement(int n);
    void ShowCoins();
    void Fill(engine::Ref<engine::ui::Image>& bar, const std::vector<float>& values, const char* what);

    int shownPrice_ = -1; // the price the price text shows, so browsing builds it only on a change
};

} // namespace frontend
