/*
 * Runs the garage screen around one number, currentVehicle, which selects the model on the stand,
 * the bar targets, the price and the buttons. OnEnable() loads that number, the balance and the
 * ownership flags from the store; Update() then eases the bars and keeps the camera on the shown
 * model, and OnDisable() puts the scene back as the next opening expects it. Browsing ends in
 * ApplyButtonState(), while both ways of getting a vehicle go through MarkOwned(), which writes
 * the flag in memory and the store. Continue() stores the choice and leaves through Adswait() a
 * second later.
 */
#include "frontend/VehicleSelection.h"

#include "frontend/MenuAds.h"
#include "engine/ui/InterfaceSounds.h"

#include "ads/Data_Quarro.h"
#include "camera/SelectionCamMovemoment.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"

#include <string>

namespace frontend {

using G = state::GlobalConstant;
using engine::ui::InterfaceSounds;
namespace keys = state::keys;

// Lookups by name, such as the one in CallOn(), match these strings, so they must stay as they are
// even if a member is renamed. vehiclesUnlocked is not listed because OnEnable() rebuilds it from
// the store.
const engine::TypeInfo<VehicleSelection> VehicleSelection::type{
    "VehicleSelection",
    engine::Fields{{"selectButton", &VehicleSelection::selectButton},
                   {"selectButton1", &VehicleSelection::selectButton1},
                   {"buyButton", &VehicleSelection::buyButton},
                   {"watchvideoadunlock", &VehicleSelection::watchvideoadunlock},
                   {"mainPanel", &VehicleSelection::mainPanel},
                   {"modeSelectionPanel", &VehicleSelection::modeSelectionPanel},
                   {"notEnoughCashPanel", &VehicleSelection::notEnoughCashPanel},
                   {"vehicles", &VehicleSelection::vehicles},
                   {"vehicleImage", &VehicleSelection::vehicleImage},
                   {"vehicleSprites", &VehicleSelection::vehicleSprites},
                   {"vehiclesChidImages", &VehicleSelection::vehiclesChidImages},
                   {"vehicleAnimator", &VehicleSelection::vehicleAnimator},
                   {"raceFillBar", &VehicleSelection::raceFillBar},
                   {"brakeFillBar", &VehicleSelection::brakeFillBar},
                   {"handlingFillBar", &VehicleSelection::handlingFillBar},
                   {"race", &VehicleSelection::race},
                   {"brake", &VehicleSelection::brake},
                   {"handling", &VehicleSelection::handling},
                   {"prices", &VehicleSelection::prices},
                   {"priceText", &VehicleSelection::priceText},
                   {"coinsText", &VehicleSelection::coinsText},
                   {"next", &VehicleSelection::next},
                   {"perivous", &VehicleSelection::perivous},
                   {"allcars", &VehicleSelection::allcars},
                   {"coinsbar", &VehicleSelection::coinsbar},
                   {"camer", &VehicleSelection::camer},
                   {"touchpad", &VehicleSelection::touchpad},
                   {"custompanel", &VehicleSelection::custompanel},
                   {"Tutorial", &VehicleSelection::Tutorial},
                   {"dust", &VehicleSelection::dust},
                   {"GiftPack", &VehicleSelection::GiftPack},
                   {"Giftbtn", &VehicleSelection::Giftbtn},
                   {"Adscaller", &VehicleSelection::Adscaller},
                   {"FakeLoading", &VehicleSelection::FakeLoading},
                   {"currentVehicle", &VehicleSelection::currentVehicle},
                   {"coins", &VehicleSelection::coins},
                   {"selectvehicle", &VehicleSelection::selectvehicle}},
    engine::Operations{{"Next", &VehicleSelection::Next},
                       {"Previous", &VehicleSelection::Previous},
                       {"SelectVehicle", &VehicleSelection::SelectVehicle},
                       {"BuyVehicle", &VehicleSelection::BuyVehicle},
                       {"watchvideoadtounlock", &VehicleSelection::watchvideoadtounlock},
                       {"BuyVehicleWatchVideoad", &VehicleSelection::BuyVehicleWatchVideoad},
                       {"BuyCoinPack1", &VehicleSelection::BuyCoinPack1},
                       {"RewardUser", &VehicleSelection::RewardUser},
                       {"Continue", &VehicleSelection::Continue},
                       {"Adswait", &VehicleSelection::Adswait},
                       {"Back", &VehicleSelection::Back},
                       {"CloseNotEnoughCashPanel", &VehicleSelection::CloseNotEnoughCashPanel},
                       {"customization", &VehicleSelection::customization},
                       {"Nothanks", &VehicleSelection::Nothanks}}};

namespace {
constexpr int kCoinAdvertReward = 1000;
// A bar going from 0 to 1 reads 0.05 after one frame and 0.0975 after two, and has covered about
// half the gap after 14. The pace therefore follows the frame rate.
constexpr float kBarEase = 0.05f; // of the gap, per frame
// Vehicle numbers start at 0, so this is the third vehicle.
constexpr int kAchievementVehicle = 2;

// Where the showcase camera rests while the garage is closed.
const engine::Vec3 kCameraRest{6.8f, 2.1f, -3.75f};
const engine::Vec3 kCameraRestEuler{9.75f, -90.0f, 0.0f};

// An operation of a type that lives in another folder (the gift), called on one object's component.
void CallOn(engine::GameObject* object, const char* typeName, const char* operation) {
    // Each lookup may come back empty, and then the call is quietly skipped: a missing object,
    // type, operation or component does nothing. A misspelt name has the same effect and gives no
    // error here.
    const engine::TypeInfoBase* type = engine::TypeRegistry::Global().Find(typeName);
    const engine::Operation* op = type ? type->FindOperation(operation) : nullptr;
    engine::Component* target = object && type ? object->GetComponent(*type) : nullptr;
    if (op && target) op->Call(*target, nullptr);
}
} // namespace

engine::GameObject& VehicleSelection::Model(int n) {
    return *engine::At(vehicles, n, "VehicleSelection.vehicles");
}

// A number outside the table counts as not owned, so callers need no range check of their own.
bool VehicleSelection::Owned(int n) const {
    return n >= 0 && static_cast<std::size_t>(n) < vehiclesUnlocked.size() &&
           vehiclesUnlocked[static_cast<std::size_t>(n)];
}

void VehicleSelection::ShowCoins() {
    if (engine::ui::Text* text = coinsText.getOrNull()) text->text = std::to_string(coins);
}

void VehicleSelection::OnEnable() {
    ads::Data_Quarro::SendScreenName("Vehicle Selection");
    watchvideoadunlock->SetActive(false);
    // OnDisable() leaves vehicle 0 on display while the garage is closed. It has to go before the
    // stored vehicle appears, or two models would share the stand; if the stored number is 0 it is
    // simply shown again below.
    Model(0).SetActive(false);
    if (engine::GameObject* gift = Giftbtn.getOrNull()) gift->SetActive(true);

    currentVehicle = state::Get(keys::CurrentVehicle);
    // A damaged or foreign value (the monster truck is not in the garage) opens on vehicle 0.
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(vehicles.size())) currentVehicle = 0;
    selectvehicle = false;
    // coins is a copy for the label. Purchases and rewards go through the wallet and then refresh
    // this copy.
    coins = state::wallet::Balance();
    ShowCoins();

    allcars->SetActive(true);
    // With 35 vehicles the last number is 34, so opening on 34 leaves just the way back and
    // opening on 12 offers both ways. Opening on 0 changes neither button and relies on
    // OnDisable() having shown next and hidden perivous.
    if (currentVehicle > 33) {
        next->SetActive(false);
        perivous->SetActive(true);
    } else if (currentVehicle > 0) {
        perivous->SetActive(true);
    }
    Model(currentVehicle).SetActive(true);

    // The flags are sized by prices, not by vehicles, and start out false on every opening, so the
    // store decides afresh what is owned.
    vehiclesUnlocked.assign(prices.size(), false);
    for (std::size_t n = 0; n < prices.size(); ++n)
        vehiclesUnlocked[n] = state::Get(keys::Vehicle(static_cast<int>(n))) != 0;
    // Vehicle 0 is granted in memory alone; its store entry is not written here.
    if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;
    G::vehicleadpanle = false;
}

void VehicleSelection::Fill(engine::Ref<engine::ui::Image>& bar, const std::vector<float>& values,
                            const char* what) {
    engine::ui::Image* image = bar.getOrNull();
    if (!image) return;
    // The target follows currentVehicle, so after a switch the bar slides on from the previous
    // vehicle's value instead of starting again at zero.
    const float target = engine::At(values, currentVehicle, what);
    image->fillAmount = engine::Lerp(image->fillAmount, target, kBarEase);
}

void VehicleSelection::Update() {
    Fill(raceFillBar, race, "VehicleSelection.race");
    Fill(brakeFillBar, brake, "VehicleSelection.brake");
    Fill(handlingFillBar, handling, "VehicleSelection.handling");
    // The target is handed over every frame, so the methods that change currentVehicle need not
    // tell the camera. It also means that switching the component or the touchpad off elsewhere
    // lasts only until the next Update().
    if (auto* cam = camer->GetComponent<camera::SelectionCamMovemoment>()) {
        cam->vehicleRoot = &Model(currentVehicle).transform();
        cam->enabled = true;
    }
    touchpad->SetActive(true);
}

void VehicleSelection::OnDisable() {
    if (engine::GameObject* camera = camer.getOrNull()) {
        auto* cam = camera->GetComponent<camera::SelectionCamMovemoment>();
        // The rest pose is applied only if the component was still on, and it is switched off
        // before the camera is moved.
        if (cam && cam->enabled) {
            cam->enabled = false;
            camera->transform().SetPosition(kCameraRest);
            camera->transform().SetEulerAngles(kCameraRestEuler);
        }
    }
    // A vehicle that is out of range or already gone skips this whole block, so the buttons and
    // currentVehicle then stay as they are.
    if (currentVehicle >= 0 && static_cast<std::size_t>(currentVehicle) < vehicles.size()) {
        if (engine::GameObject* shown = vehicles[static_cast<std::size_t>(currentVehicle)].getOrNull()) {
            shown->SetActive(false);
            buyButton->SetActive(false);
            next->SetActive(true);
            perivous->SetActive(false);
            selectButton->SetActive(true);
            selectButton1->SetActive(true);
            // Continue() sets selectvehicle, so a confirmed number survives the closing. Leaving
            // through Back() without it drops the number to 0, but the stored choice is untouched
            // and OnEnable() reads it again.
            if (!selectvehicle) currentVehicle = 0;
        }
    }
    // This runs after the shown model was hidden, because that model may be vehicle 0 itself,
    // which must end up visible.
    if (engine::GameObject* first = vehicles.empty() ? nullptr : vehicles.front().getOrNull()) {
        first->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        first->SetActive(true);
    }
}

// The select buttons and the two ways to unlock exclude each other. An owned vehicle returns
// before its price is read, so the hidden price text keeps its old value.
void VehicleSelection::ApplyButtonState(int n) {
    const bool owned = Owned(n);
    selectButton->SetActive(owned);
    selectButton1->SetActive(owned);
    buyButton->SetActive(!owned);
    watchvideoadunlock->SetActive(!owned);
    if (owned) return;
    const int price = engine::At(prices, n, "VehicleSelection.prices");
    // Stepping from a locked vehicle at 5000 to another at 5000 leaves the text alone, while one
    // at 8000 rebuilds it as ":8000". This holds only as long as nothing else writes priceText.
    if (price != shownPrice_) {
        priceText->text = ":" + std::to_string(price);
        shownPrice_ = price;
    }
}

void VehicleSelection::Next() {
    InterfaceSounds::Click();
    if (engine::ParticleSystem* effect = dust.getOrNull()) effect->Play();
    const int last = static_cast<int>(vehicles.size()) - 1;
    // At the last vehicle the press still gives its click and dust, but nothing else changes.
    if (currentVehicle >= last) return;
    engine::GameObject& shown = Model(currentVehicle);
    shown.SetActive(false);
    // The model's rotation is reset as it leaves, so it does not come back at the angle it was
    // left in.
    shown.transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    ++currentVehicle;
    Model(currentVehicle).SetActive(true);
    // With 35 vehicles, the step from 33 to 34 hides next, and any earlier step makes sure
    // perivous is there.
    if (currentVehicle != last)
        perivous->SetActive(true);
    else
        next->SetActive(false);
    ApplyButtonState(currentVehicle);
}

void VehicleSelection::Previous() {
    InterfaceSounds::Click();
    if (engine::ParticleSystem* effect = dust.getOrNull()) effect->Play();
    if (currentVehicle <= 0) return;
    Model(currentVehicle).SetActive(false);
    --currentVehicle;
    Model(currentVehicle).SetActive(true);
    // The step from 1 to 0 hides perivous. Any other step shows next, which brings it back after
    // the last vehicle.
    if (currentVehicle == 0)
        perivous->SetActive(false);
    else
        next->SetActive(true);
    ApplyButtonState(currentVehicle);
}

void VehicleSelection::SelectVehicle(int i) {
    // Clearing all highlights first means the previous pick need not be remembered.
    for (Object& highlight : vehiclesChidImages)
        highlight->SetActive(false);
    engine::At(vehiclesChidImages, i, "VehicleSelection.vehiclesChidImages")->SetActive(true);
    if (engine::Animator* animator = vehicleAnimator.getOrNull()) animator->Play(animator->state());
    // The showroom follows the pictures, so the stand never shows one vehicle and the bars another.
    Model(currentVehicle).SetActive(false);
    // The old model must be hidden before this assignment, since its number is lost afterwards.
    // Picking the vehicle already shown hides it and shows it again.
    currentVehicle = i;
    Model(currentVehicle).SetActive(true);
    vehicleImage->sprite = engine::At(vehicleSprites, i, "VehicleSelection.vehicleSprites");
    ApplyButtonState(i);
    InterfaceSounds::Click();
}

// The flag lets the buttons react during this visit, and the store entry is what the next
// OnEnable() reads. The store is written even if n lies outside the flags.
void VehicleSelection::MarkOwned(int n) {
    if (n >= 0 && static_cast<std::size_t>(n) < vehiclesUnlocked.size())
        vehiclesUnlocked[static_cast<std::size_t>(n)] = true;
    state::Set(keys::Vehicle(n), 1);
}

void VehicleSelection::UnlockAchievement(int n) {
    // An achievement that has been claimed is not offered a second time.
    if (n == kAchievementVehicle && state::Get(keys::AchievementClaimed(2)) == 0)
        state::Set(keys::AchievementAvailable(2), 1);
}

void VehicleSelection::BuyVehicle() {
    InterfaceSounds::Click();
    const int price = engine::At(prices, currentVehicle, "VehicleSelection.prices");
    // Spend() is both the test and the payment, so nothing may be marked as owned before it
    // succeeds. On failure the method ends here with the offers open and the coin bar hidden.
    if (!state::wallet::Spend(price)) {
        notEnoughCashPanel->SetActive(true);
        coinsbar->SetActive(false);
        return;
    }
    MarkOwned(currentVehicle);
    coins = state::wallet::Balance();
    ShowCoins();
    buyButton->SetActive(false);
    watchvideoadunlock->SetActive(false);
    selectButton->SetActive(true);
    selectButton1->SetActive(true);
    UnlockAchievement(currentVehicle);
}

// This only asks for the advert; the vehicle is granted in BuyVehicleWatchVideoad().
void VehicleSelection::watchvideoadtounlock() {
    InterfaceSounds::Click();
    frontend::menu_ads::ShowRewarded(2, "VehicleSelection_FreeVehicles_rewarded");
}

// The grant goes to whichever vehicle is current when this is called, and the wallet is not
// touched.
void VehicleSelection::BuyVehicleWatchVideoad() {
    MarkOwned(currentVehicle);
    buyButton->SetActive(false);
    watchvideoadunlock->SetActive(false);
    selectButton1->SetActive(true);
    UnlockAchievement(currentVehicle);
    ads::Data_Quarro::RestoreMasterVolume();
}

void VehicleSelection::BuyCoinPack1() {
    InterfaceSounds::Click();
    frontend::menu_ads::ShowRewarded(1, "VehicleSelection_1000coins_rewarded");
}

// Add() returns the new balance, so a player with 250 coins sees 1250.
void VehicleSelection::RewardUser() {
    coins = state::wallet::Add(kCoinAdvertReward);
    ShowCoins();
    ads::Data_Quarro::RestoreMasterVolume();
}

// Precondition: the shown vehicle is owned, as ownership is not tested here. The choice is stored
// before the one-second wait, and selectvehicle must be set before Adswait() closes the garage,
// because OnDisable() reads it.
void VehicleSelection::Continue() {
    selectvehicle = true;
    FakeLoading->SetActive(true);
    G::SelectVehicle = currentVehicle;
    state::Set(keys::CurrentVehicle, currentVehicle);
    InterfaceSounds::Accept();
    Invoke(&VehicleSelection::Adswait, 1.0f);
}

void VehicleSelection::Adswait() {
    frontend::menu_ads::ShowInterstitial("Mode_Selection");
    gameObject().SetActive(false);
    modeSelectionPanel->SetActive(true);
    // The flag is on from the opening of the profile editor until its Accept(), so the second hint
    // replaces the first only during that guided pass.
    if (G::OpenModeSelection) {
        engine::At(Tutorial, 1, "VehicleSelection.Tutorial")->SetActive(true);
        engine::At(Tutorial, 0, "VehicleSelection.Tutorial")->SetActive(false);
    }
}

void VehicleSelection::Back() {
    InterfaceSounds::Back();
    gameObject().SetActive(false);
    mainPanel->SetActive(true);
}

// The coin bar hid when the offers opened; it comes back with the garage behind them.
void VehicleSelection::CloseNotEnoughCashPanel() {
    notEnoughCashPanel->SetActive(false);
    if (engine::GameObject* bar = coinsbar.getOrNull()) bar->SetActive(true);
}

void VehicleSelection::customization() {
    custompanel->SetActive(true);
    // Scaling to zero hides the garage while its object stays active, so OnDisable() does not run
    // and the vehicle stays on the stand with the camera following it.
    transform().SetLocalScale({0, 0, 0});
}

void VehicleSelection::Nothanks() {
    InterfaceSounds::Click();
    CallOn(Adscaller.getOrNull(), "Adscaller_Quarro", "AdmobInterstitail1");
    CallOn(Giftbtn.getOrNull(), "GiftPack", "ResetFunction");
    if (engine::GameObject* offer = GiftPack.getOrNull()) offer->SetActive(false);
}

} // namespace frontend
