/*
 * Passes each static call on to the DeviceState of the current engine, so nothing is stored here
 * and an engine must be running. Quit only raises a flag for the main loop to poll, while
 * SetPaused and SendQuit send their events through the engine at once.
 */
#include "engine/app/Application.h"

#include "engine/app/DeviceState.h"
#include "engine/app/SystemMemory.h"
#include "engine/core/Log.h"

#include <utility>

namespace engine {

int Application::targetFrameRate() { return DeviceState::Get().targetFrameRate; }
// Zero and negative rates are all stored as -1, the platform default.
void Application::SetTargetFrameRate(int fps) { DeviceState::Get().targetFrameRate = fps > 0 ? fps : -1; }

int Application::systemMemorySize() {
    const int overridden = DeviceState::Get().memoryOverride;
    // An override of 0 counts as a real figure; only a negative one falls back to the device.
    return overridden >= 0 ? overridden : DeviceMemoryMegabytes();
}
void Application::OverrideSystemMemorySize(int megabytes) { DeviceState::Get().memoryOverride = megabytes; }

NetworkReachability Application::internetReachability() { return DeviceState::Get().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) {
    DeviceState::Get().reachability = reachability;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableLink(url)) {
        log::Warning("refused to open a link that is not a well-formed https: or market: address");
        return false;
    }
    DeviceState& d = DeviceState::Get();
    // Recorded before the opener runs, so a link whose opener fails is still in the list.
    d.openedURLs.emplace_back(url);
    // With no opener installed, recording the link counts as success.
    if (!d.opener) return true;
    try {
        return d.opener(d.openedURLs.back());
    } catch (const std::exception& e) {
        // An exception from the opener ends here and the caller just gets false.
        log::Warning("could not open a link: ", e.what());
        return false;
    }
}
const std::vector<std::string>& Application::openedURLs() { return DeviceState::Get().openedURLs; }
void Application::SetLinkOpener(LinkOpener opener) { DeviceState::Get().opener = std::move(opener); }

const std::string& Application::identifier() { return DeviceState::Get().identifier; }
void Application::SetIdentifier(std::string identifier) {
    DeviceState::Get().identifier = std::move(identifier);
}
const char* Application::version() { return STUNT_VERSION; }

bool Application::isPaused() { return DeviceState::Get().paused; }
void Application::SetPaused(bool paused) {
    DeviceState& d = DeviceState::Get();
    if (d.paused == paused) return;
    // Set before the event goes out, so a component that asks isPaused in its handler sees the new
    // state.
    d.paused = paused;
    Engine::Current().SendApplicationPause(paused);
}
void Application::Quit() { DeviceState::Get().quitRequested = true; }
bool Application::quitRequested() { return DeviceState::Get().quitRequested; }
void Application::SendQuit() { Engine::Current().SendApplicationQuit(); }

void Application::FailRun(std::string message) {
    DeviceState& d = DeviceState::Get();
    d.runFailure = std::move(message);
    // Counted even when the message is the same as last time, which is how a reader notices a
    // repeated failure.
    ++d.runFailures;
}
const std::string& Application::runFailure() { return DeviceState::Get().runFailure; }
std::uint64_t Application::runFailures() { return DeviceState::Get().runFailures; }

} // namespace engine
