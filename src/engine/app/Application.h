#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// Device and process services the game asks the engine for. State belongs to the running engine,
// so every engine (and every test) starts from the defaults.
class Application {
public:
    // Frames per second the windowed loop aims at; -1 means the platform default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Physical memory in MB, read from /proc/meminfo once per process; tests may override it.
    static int systemMemorySize();
    static void OverrideSystemMemorySize(int megabytes); // < 0 returns to the device's figure

    // Reachability is on by default; the simulated network services switch it.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Opens a store or web page. Only well-formed https: and market: links are accepted (see
    // IsOpenableLink); anything else is refused with a warning and false. Accepted links are recorded
    // (headless runs and tests read them) and handed to the installed opener, if any.
    static bool OpenURL(std::string_view url);
    static const std::vector<std::string>& openedURLs();
    using LinkOpener = std::function<bool(const std::string& url)>;
    // The windowed app installs the desktop opener after it creates the engine (OpenWithXdgOpen).
    static void SetLinkOpener(LinkOpener opener);

    // The package identifier the store page links are made from ("market://details?id=" + it).
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    static const char* version();

    // Application events. SetPaused sends OnApplicationPause to every live component when the
    // state changes (the app went to or came back from the background). Quit asks the main loop to
    // stop; the loop calls SendQuit (OnApplicationQuit everywhere) before it returns.
    static bool isPaused();
    static void SetPaused(bool paused);
    static void Quit();
    static bool quitRequested();
    static void SendQuit();

    // A level run that cannot go on (a level, vehicle or prefab file it needs was refused). The
    // game goes back to the menu and shows the message; a headless run ends with an error, and
    // automation answers the request that started the run with it.
    static void FailRun(std::string message);
    // The last failure's message, "" when none was reported.
    static const std::string& runFailure();
    // Counts every failure reported, so a reader can tell a new one from one it has seen.
    static std::uint64_t runFailures();
};

// True for links the game may open: "https://host/..." or "market://...", printable ASCII only
// (no spaces or control characters, percent escapes well formed), at most 2048 characters.
bool IsOpenableLink(std::string_view url);

} // namespace engine
