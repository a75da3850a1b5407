#pragma once

#include "engine/core/TypeInfo.h"

#include <string>

namespace ads {

// Small scene components that drive adverts by themselves when they appear, disappear or are called
// from a binding.

// Shows the medium rectangle while its object is active.
class Rectbanner1 final : public engine::Behaviour {
public:
    void OnEnable() override { wait(); }
    void OnDisable() override;
    void wait();
    static inline const engine::TypeInfo<Rectbanner1> type{"Rectbanner1", engine::Fields{},
                                                           engine::Operations{{"wait", &Rectbanner1::wait}}};
};

// Hides the medium rectangle when its object appears.
class Disablebanner final : public engine::Behaviour {
public:
    void OnEnable() override { wait(); }
    void wait();
    static inline const engine::TypeInfo<Disablebanner> type{
        "Disablebanner", engine::Fields{}, engine::Operations{{"wait", &Disablebanner::wait}}};
};

class Newhide final : public engine::Behaviour {
public:
    void OnEnable() override { wait(); }
    void wait();
    static inline const engine::TypeInfo<Newhide> type{"Newhide", engine::Fields{},
                                                       engine::Operations{{"wait", &Newhide::wait}}};
};

// An interstitial at its editor-set placement when its object appears or on AdmobInterstitail1.
class Adscaller_Quarro final : public engine::Behaviour {
public:
    std::string PanelName;

    void OnEnable() override { AdmobInterstitail1(); }
    void AdmobInterstitail1();
    void AdmobInterstitail() {}

    static inline const engine::TypeInfo<Adscaller_Quarro> type{
        "Adscaller_Quarro", engine::Fields{{"PanelName", &Adscaller_Quarro::PanelName}},
        engine::Operations{{"AdmobInterstitail1", &Adscaller_Quarro::AdmobInterstitail1},
                           {"AdmobInterstitail", &Adscaller_Quarro::AdmobInterstitail}}};
};

// Shows its advert object once the player has moved on to a next level ("NewAdsa" is 1).
class NewAd final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Adcall;

    void OnEnable() override;

    static inline const engine::TypeInfo<NewAd> type{"NewAd", engine::Fields{{"Adcall", &NewAd::Adcall}}};
};

class adsoff final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ads;

    void adsfalse();

    static inline const engine::TypeInfo<adsoff> type{"adsoff", engine::Fields{{"ads", &adsoff::ads}},
                                                      engine::Operations{{"adsfalse", &adsoff::adsfalse}}};
};

// The advert-loading panel removes itself 0.3 s after it appears.
class DestroyAdsLoadPannel final : public engine::Behaviour {
public:
    void OnEnable() override;
    static inline const engine::TypeInfo<DestroyAdsLoadPannel> type{"DestroyAdsLoadPannel"};
};

class AdsIds_Quarro final : public engine::Behaviour {
public:
    static inline engine::Ref<AdsIds_Quarro> Instance;

    void Awake() override { Instance = this; }
    void isAdsOn() {}

    static inline const engine::TypeInfo<AdsIds_Quarro> type{
        "AdsIds_Quarro", engine::Fields{}, engine::Operations{{"isAdsOn", &AdsIds_Quarro::isAdsOn}}};
};

} // namespace ads
