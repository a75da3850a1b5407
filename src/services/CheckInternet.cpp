/*
 * Polls reachability in a coroutine that ends at the first failed check, leaving the panel shown
 * and the game frozen. Retry then starts a new loop, whose first successful check thaws the game
 * and hides the panel.
 */
#include "services/CheckInternet.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "platform/EnginePump.h"

namespace services {

namespace {
bool NetworkReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
} // namespace

void CheckInternet::Awake() {
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    platform::EnginePump::Ensure();
}

void CheckInternet::Start() { StartCoroutine(CheckLoop()); }

void CheckInternet::Retry() {
    // A loop that is still polling must not get a second one beside it.
    if (Running) return;
    waitTime = 0.1f;
    StartCoroutine(CheckLoop());
}

engine::Routine CheckInternet::CheckLoop() {
    for (;;) {
        Running = true;
        // Real time is needed because a retry waits while the time scale is 0.
        co_await engine::RealSeconds{waitTime};
        if (!NetworkReachable()) break;
        Running = true;
        Thaw();
        engine::log::Debug("Success");
        if (auto* panel = PanelToShow.getOrNull()) panel->SetActive(false);
        waitTime = 10;
    }
    engine::log::Debug("Error");
    if (auto* panel = PanelToShow.getOrNull()) panel->SetActive(true);
    Running = false;
    Freeze();
}

void CheckInternet::Freeze() {
    // A failed retry freezes again while frozen; saving then would overwrite the earlier speed
    // with 0 and the pause state with true.
    if (!froze_) {
        froze_ = true;
        speedBeforeFreeze_ = engine::Time::timeScale();
        audioPausedBeforeFreeze_ = engine::AudioListener::pause();
    }
    engine::Time::SetTimeScale(0);
    engine::AudioListener::SetPause(true);
}

void CheckInternet::Thaw() {
    if (!froze_) return;
    froze_ = false;
    engine::Time::SetTimeScale(speedBeforeFreeze_);
    engine::AudioListener::SetPause(audioPausedBeforeFreeze_);
}

} // namespace services
