#pragma once

#include "Ui.h"

#include <string>

// The small advert helpers that ride on the menu's and the gameplay screen's panels: the menu's
// idle interstitial, the medium rectangle shown and hidden with the panels it belongs to, the
// stand-alone rectangle of the result screen, the next-level advert of the level panels, the
// promotion tile's close button and the advert-loading panel's veil.
namespace levelgen::adverts {

// The second network's medium-rectangle unit of content/config/ads.json.
inline const char* const kRectangleUnit = "second/banner-0";

// Main panel: 25 s on it without moving on asks for the "Main_Menu" interstitial.
inline void DecorateMainPanel(Node& panel) { panel.Child(Node("IdleAdvert").Add(Component("AdCounter"))); }

// Mode panel: the rectangle of the fake loading before it goes as soon as the panel is up.
inline void DecorateModePanel(Node& panel) { panel.Child(Node("RectangleOff").Add(Component("Newhide"))); }

// Level panel: its advert caller stays hidden until the player has moved on to a next level once;
// from then on opening the panel shows it, and showing it asks for an interstitial.
inline Node LevelPanelAdvert() {
    return Node("AdsCaller").Active(false).Add(J{{"type", "Adscaller_Quarro"}, {"PanelName", "Level_Selection"}});
}
inline void DecorateLevelPanel(Node& panel, const std::string& path) {
    panel.Add(J{{"type", "NewAd"}, {"Adcall", path + "/AdsCaller"}});
}

// Gameplay HUD: driving again (the start, a resume, a revive) takes any rectangle off the road.
inline void DecorateHud(Node& hud) { hud.Child(Node("RectangleOff").Add(Component("Disablebanner"))); }

// Fail panel: the mediation's rectangle stands at the bottom left while the panel is up.
inline void DecorateFailPanel(Node& fail) { fail.Child(Node("Rectangle").Add(Component("Rectbanner1"))); }

// Race result panel: a rectangle of its own at the top left, loaded hidden when the panel first
// opens and shown a moment later, once it has had time to load.
inline void DecorateRaceResult(Node& complete, const std::string& path, const std::string& rectUnit) {
    Node rect("StandaloneRectangle");
    rect.Add(J{{"type", "AdMob_ReactBannerHandler"}, {"bannerID", rectUnit}});
    rect.Add(J{{"type", "Animator"},
               {"events", J::array({J{{"time", 1.5},
                                      {"target", path + "/StandaloneRectangle"},
                                      {"method", "AdMob_ReactBannerHandler.bannerShow"}}})}});
    complete.Child(rect);
}

// The loading panel's promotion tile gets a close button that takes the tile away.
inline void AddPromoClose(Node& tile, const std::string& tilePath) {
    tile.Add(J{{"type", "adsoff"}, {"ads", tilePath}});
    tile.Child(Tap("Close", "close", "", kTopRight, {80, 80}, {-10, -10},
                   J::array({Bind(tilePath, "adsoff.adsfalse")})));
}

// The advert-loading panel fades in: the first time it opens a darker veil lies over it for
// 0.3 s and is then gone for good.
inline Node AdsLoadingVeil() {
    return Picture("Veil", "fade_black", kStretch, {0, 0}, {0, 0}, Colour(1, 1, 1, 0.5f))
        .Add(Component("DestroyAdsLoadPannel"));
}

} // namespace levelgen::adverts
