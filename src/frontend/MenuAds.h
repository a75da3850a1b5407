#pragma once

#include <string>

// The front end's calls into the ad layer. The ad objects live from the splash screen on; a
// screen opened without them (a test, a build without adverts) simply shows none.
namespace frontend::menu_ads {

void ShowMREC();
void HideMREC();
void ShowBanners();
void ShowInterstitial(const std::string& placement);
void ShowMediatorInterstitial();
// Sets the purpose code the reward router answers to, then asks for the rewarded advert.
void ShowRewarded(int purpose, const std::string& placement);

} // namespace frontend::menu_ads
