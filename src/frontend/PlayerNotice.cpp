/*
 * Checks every frame for a newly failed level run or a notice from the settings store, and puts
 * the text on a panel that hides itself after showSeconds. A new text replaces the one showing and
 * restarts its time. Separately, a timer retries saving while the store reports itself unhealthy.
 */
#include "frontend/PlayerNotice.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"

namespace frontend {

const engine::TypeInfo<PlayerNotice> PlayerNotice::type{
    "PlayerNotice", engine::Fields{{"panel", &PlayerNotice::panel},
                                   {"message", &PlayerNotice::message},
                                   {"showSeconds", &PlayerNotice::showSeconds},
                                   {"retrySeconds", &PlayerNotice::retrySeconds}}};

void PlayerNotice::Awake() {
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    panel->SetActive(false);
    // Failures counted before this point are taken as already shown.
    runFailuresShown_ = engine::Application::runFailures();
}

void PlayerNotice::Show(std::string text) {
    engine::log::Info("notice to the player: ", text);
    message->text = std::move(text);
    panel->SetActive(true);
    shownFor_ = 0;
}

void PlayerNotice::Update() {
    engine::SettingsStore& store = engine::Prefs();
    // Unscaled time keeps both timers running while the game's time scale is zero.
    const float dt = engine::Time::unscaledDeltaTime();
    sinceRetry_ += dt;
    if (sinceRetry_ >= retrySeconds) {
        sinceRetry_ = 0;
        if (!store.healthy()) store.RetrySaving();
    }
    // Comparing counts rather than texts lets the same failure be announced again when it recurs.
    if (engine::Application::runFailures() != runFailuresShown_) {
        runFailuresShown_ = engine::Application::runFailures();
        Show(engine::Application::runFailure());
    } else if (std::string notice = store.TakeNotice(); !notice.empty()) {
        Show(std::move(notice));
    } else if (panel->activeSelf()) {
        shownFor_ += dt;
        if (shownFor_ >= showSeconds) panel->SetActive(false);
    }
}

} // namespace frontend
