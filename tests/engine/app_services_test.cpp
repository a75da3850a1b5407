/*
 * Checks how the application layer deals with the system around it: which links it hands on, how a
 * helper program is started, where the memory size comes from, and how pause and quit reach the
 * game. Application is used through static calls, so the link opener, the memory override and the
 * quit flag belong to no instance. The link test therefore needs openedURLs to start empty, and
 * the last test needs quit not to have been requested yet.
 */
#include "testkit/EngineFixture.h"
#include "testkit/TempDir.h"

#include "engine/app/Application.h"
#include "engine/app/SystemMemory.h"
#include "engine/app/XdgOpen.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::Application;

class AppServicesTest : public testkit::EngineTest {};

TEST_F(AppServicesTest, OnlyWellFormedStoreAndWebLinksAreOpened) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The NUL case gives its length, 22 (20 characters up to the slash, then the NUL and the x),
    // because a plain literal would stop at the NUL and become a link that opens.
    const Case cases[] = {
        {"market://details?id=org.stuntgame.stuntgame", true},
        {"https://example.org/privacy-policy.html", true},
        {"https://example.org:8443/a?b=c&d=%2F#top", true},
        {"https://example.org", true},
        {"http://example.org/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"HTTPS://example.org/", false},
        {"https://", false},
        {"market://", false},
        {"https://user@evil.example/", false},
        {"https://example.org:99999/", false},
        {"https://-rf/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"https://example.org/caf\xC3\xA9", false},
        {"https://example.org/%zz", false},
        {"https://example.org/%4", false},
        {"https://example.org/" + std::string(2100, 'a'), false},
        {"", false},
    };
    // The fake opener records what would leave the program, so a refused link must be missing here
    // as well as return false.
    std::vector<std::string> handed;
    Application::SetLinkOpener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(Application::openedURLs(), expected);
}

TEST_F(AppServicesTest, TheOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
    const testkit::TempDir scratch;
    const std::filesystem::path& dir = scratch.path();
    // Unquoted in a shell, this name would break at the semicolon and touch would create a file
    // ending in "a" instead.
    const std::string name = (dir / "a;b $(touch x) `id` 'q'").string();
    // The returned pid is a child the caller must wait for; a program that cannot be started gives
    // -1 rather than a pid.
    const pid_t pid = engine::SpawnWithArgument("touch", name);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        made.push_back(entry.path().string());
    EXPECT_EQ(made, std::vector<std::string>{name}) << "one file, named exactly, and nothing run by a shell";
    EXPECT_EQ(engine::SpawnWithArgument("no-such-program-here", "x"), -1);
}

TEST_F(AppServicesTest, SystemMemoryComesFromMeminfoUnlessOverridden) {
    // Kilobytes divided by 1024: 8039424 / 1024 = 7851.
    EXPECT_EQ(engine::ParseMemTotalMegabytes("MemTotal:        8039424 kB\nMemFree: 12 kB\n"), 7851);
    EXPECT_EQ(engine::ParseMemTotalMegabytes("MemFree: 12 kB\n"), 0);
    EXPECT_EQ(engine::ParseMemTotalMegabytes("XMemTotal: 12 kB\n"), 0);
    EXPECT_GT(Application::systemMemorySize(), 0);
    Application::OverrideSystemMemorySize(3072);
    EXPECT_EQ(Application::systemMemorySize(), 3072);
    // -1 removes the override, so the size is the device's own again.
    Application::OverrideSystemMemorySize(-1);
    EXPECT_EQ(Application::systemMemorySize(), engine::DeviceMemoryMegabytes());
}

// Keeps every call in order, so a repeated pause would show as an extra entry. The static type
// makes the class known to scene text by its quoted name.
class PauseProbe final : public engine::Behaviour {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    static inline const engine::TypeInfo<PauseProbe> type{"AppTestPauseProbe"};
};

TEST_F(AppServicesTest, PauseIsSentOncePerChangeAndQuitWaitsForTheLoop) {
    LoadSceneText(R"({"objects": [{"name": "P", "components": [{"type": "AppTestPauseProbe"}]}]})");
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(Find("P").GetComponent<PauseProbe>()->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::quitRequested());
    // Quit only raises a flag and returns, leaving the loop to act on it.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

} // namespace
