// The committed menu scene is the generator's output, and it wires every panel the menu opens.
#include "MenuFixture.h"

#include "../../tools/levelgen/Menu.h"

#include "engine/core/Errors.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace menu_test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MenuContent, TheCommittedMenuSceneIsTheGeneratorsOutputByteForByte) {
    char pattern[] = "/tmp/menugen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path out = pattern;
    levelgen::menu::BuildMenu(out);
    EXPECT_TRUE(ReadAll(out / "scenes" / "menu.json") ==
                ReadAll(fs::path(STUNT_CONTENT_DIR) / "scenes" / "menu.json"))
        << "scenes/menu.json differs from the generator's output: run levelgen and commit";
    fs::remove_all(out);
}

TEST_F(MenuTest, EveryLevelPanelIsTheSubModesOwnWithOneButtonAndSkipPerLevel) {
    OpenMenu();
    MainMenu& menu = Menu();
    ASSERT_EQ(menu.SkySelection.size(), 17u);
    for (int n = 0; n < 17; ++n) {
        SCOPED_TRACE(testing::Message() << "sub-mode " << n);
        auto* levels = menu.SkySelection[static_cast<std::size_t>(n)]->GetComponent<LevelSelection>();
        ASSERT_NE(levels, nullptr);
        const int count = state::FindSubMode(n)->levels;
        EXPECT_EQ(levels->levelButtons.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(levels->SkipLevelbtn.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(levels->ModeSelection->name, n == 16 ? "ModePanel" : "EnvironmentPanel");
    }
    EXPECT_EQ(menu.Tutorial.size(), 5u);
    EXPECT_FALSE(Shown("/Canvas/MainPanel/Hint0")) << "hints wait for the guide";
}

TEST_F(MenuTest, ALoadingPanelWithoutASceneLoaderIsNamedWhenAScreenIsAskedFor) {
    LoadSceneText(R"({"objects": [
        {"name": "Privacy"}, {"name": "Main"}, {"name": "Modes"}, {"name": "Fake"}, {"name": "Loading"},
        {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Menu", "components": [{"type": "MainMenu", "privacypolicy": "Privacy", "mainPanel": "Main",
            "modePanel": "Modes", "FakeLoading": "Fake", "Loading": "Loading", "coinsText": "Coins"}]}]})");
    Step();
    try {
        Menu().ModeNo(1);
        FAIL() << "free drive needs the loading panel's scene loader";
    } catch (const engine::MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("MainMenu.Loading"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Scene(), "Test");
}

} // namespace
} // namespace menu_test
