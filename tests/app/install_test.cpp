// `cmake --install` into a fresh prefix lays out what a desktop needs, and the installed binary
// runs from there on the content installed beside it.
#include "ChildProcess.h"
#include "app/CommandLine.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Installs the build into a temporary prefix through a child process, then checks files, desktop
// entry and manual there before driving the installed game with requests. The steps depend on each
// other: the file checks and the game start need the finished install, and the log is searched
// after the game has exited. A second test holds the manual page against the program's own option
// table. ReadAll returns an empty string for a file it can't open, so a missing file shows up as a
// failed text check.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Install, PrefixHoldsTheDesktopFilesAndTheBinaryFindsItsOwnContent) {
    testkit::TempDir prefix;
    ChildProcess install({"--install", STUNT_BUILD_DIR, "--prefix", prefix.path().string()},
                         std::chrono::seconds(120), STUNT_CMAKE);
    ASSERT_EQ(install.Wait(), 0) << install.errors();

    const fs::path root = prefix.path();
    for (const char* file :
         {"bin/stuntgame", "share/stuntgame/content/config/scenes.json",
          "share/stuntgame/content/scenes/menu.json", "share/applications/stuntgame.desktop",
          "share/icons/hicolor/scalable/apps/stuntgame.svg", "share/man/man6/stuntgame.6"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    // Being a regular file says nothing of the mode, so the owner's execute bit is masked out and
    // tested by itself.
    EXPECT_TRUE((fs::status(root / "bin/stuntgame").permissions() & fs::perms::owner_exec) !=
                fs::perms::none);

    const std::string entry = ReadAll(root / "share/applications/stuntgame.desktop");
    for (const char* line : {"Type=Application", "Exec=stuntgame", "Icon=stuntgame", "Categories=Game;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    // rfind with position 0 only tries the very start, so this is a "begins with" test; an empty
    // page gives npos and fails.
    EXPECT_EQ(ReadAll(root / "share/man/man6/stuntgame.6").rfind(".TH STUNTGAME 6", 0), 0u);

    // Started from the prefix with no --content-dir, headless, the game reads the installed content.
    testkit::TempDir data;
    ChildProcess game(
        {"--headless", "--automation", "--log-level", "debug", "--data-dir", data.path().string()},
        std::chrono::seconds(60), (root / "bin/stuntgame").string());
    EXPECT_TRUE(game.Request({{"op", "step"}, {"frames", 30}})["ok"]);
    const nlohmann::json scene = game.Request({{"op", "scene.load"}, {"name", "menu"}});
    EXPECT_TRUE(scene.value("ok", false)) << scene.dump();
    EXPECT_TRUE(game.Request({{"op", "step"}, {"seconds", 3}})["ok"]) << "the menu runs";
    // Closing the input comes before Wait, so that the game sees the end of its requests.
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << game.errors();
    // The path is compared as text, so symlinks in the temporary folder's path are resolved first.
    const fs::path content = fs::weakly_canonical(root / "share/stuntgame/content");
    EXPECT_NE(game.errors().find("content from " + content.string()), std::string::npos) << game.errors();
}

TEST(Install, TheManualPageNamesEveryOption) {
    const std::string page = ReadAll(STUNT_MANUAL);
    // Stops here on an empty page, which would otherwise fail once for each option.
    ASSERT_FALSE(page.empty());
    for (const app::OptionSpec& option : app::OptionTable()) {
        std::string roff; // troff writes each hyphen of a flag as \-
        // For example, --data-dir becomes \-\-data\-dir before the search.
        for (const char* c = option.flag; *c; ++c)
            roff += *c == '-' ? std::string("\\-") : std::string(1, *c);
        EXPECT_NE(page.find(roff), std::string::npos) << option.flag << " is missing from stuntgame.6";
    }
}

} // namespace
} // namespace apptest
