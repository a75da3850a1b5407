// The menu's buttons that leave the game: store pages, web pages, cross-promotion and quitting.
#include "frontend/MainMenu.h"

#include "engine/ui/InterfaceSounds.h"

#include "ads/Data_Quarro.h"
#include "engine/app/Application.h"
#include "state/StoredKeys.h"

namespace frontend {

using engine::ui::InterfaceSounds;

void MainMenu::RateUs() {
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
    InterfaceSounds::Click();
}

void MainMenu::MoreGame() {
    engine::Application::OpenURL(moreGamesLink);
    InterfaceSounds::Click();
}

void MainMenu::CrossPromo(const char* screen) {
    ads::Data_Quarro::SendCrossPromo(screen, crossPromoTitle);
    engine::Application::OpenURL(crossPromoLink);
    InterfaceSounds::Click();
}

void MainMenu::AD1() { CrossPromo("Mode Selection"); }
void MainMenu::AD2() { CrossPromo("Main Loading"); }

void MainMenu::privacypolicybtn() {
    engine::Application::OpenURL(privacyPolicyLink);
    InterfaceSounds::Click();
}

void MainMenu::privacypolicyaccept() {
    InterfaceSounds::Accept();
    state::Set(state::keys::PRIVACYPOLICEY, 1);
    privacypolicy->SetActive(false);
}

void MainMenu::EXIT() {
    InterfaceSounds::Click();
    engine::Application::Quit();
}

void MainMenu::dailyreward() { dailyrewardp->SetActive(true); }

// Our own stand-in for a mediation vendor's debugger: a panel that shows the mediation's state.
void MainMenu::ShowMaxDebugger() {
    mediationPanel->SetActive(true);
    InterfaceSounds::Click();
}

} // namespace frontend
