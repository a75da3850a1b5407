// The committed menu scene is the generator's output, and it wires every panel the menu opens.
#include "MenuFixture.h"

#include "../../tools/levelgen/Menu.h"

#include "engine/core/Errors.h"
#include "testkit/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace menu_test {
namespace {

namespace fs = std::filesystem;

using testkit::ReadBytes;

// Holds the committed menu content against the generator, and the running menu against its
// sub-mode data. The plain tests read the scenes and pictures under STUNT_CONTENT_DIR, or ask
// levelgen for the garage figures, and open no scene. The MenuTest cases load a scene first, then
// walk from the MainMenu component to the panels it refers to.
TEST(MenuContent, TheCommittedMenuSceneIsTheGeneratorsOutputByteForByte) {
    // `out` below is a reference taken from this object, so it has to stay alive until the files
    // are compared.
    const testkit::TempDir made;
    const fs::path& out = made.path();
    levelgen::menu::BuildMenu(out);
    EXPECT_TRUE(ReadBytes(out / "scenes" / "menu.json") ==
                ReadBytes(fs::path(STUNT_CONTENT_DIR) / "scenes" / "menu.json"))
        << "scenes/menu.json differs from the generator's output: run levelgen and commit";
}

// Every photograph the menu's cards show is a committed picture (a missing one would draw as a
// blank card), and every committed picture is still shown somewhere.
TEST(MenuContent, EveryCardPhotoIsACommittedPictureAndNoneIsLeftOver) {
    std::set<std::string> named, committed;
    for (const char* scene : {"menu.json", "GamePlay.json"}) {
        const std::string text = ReadBytes(fs::path(STUNT_CONTENT_DIR) / "scenes" / scene);
        // The search includes the opening quote, so it finds strings that begin with photo_. With
        // that quote at 10 and the closing one at 18, the name starts at 11 and is 18 - 10 - 1 = 7
        // characters long. The set keeps a name once however often the scenes use it.
        for (std::size_t at = text.find("\"photo_"); at != std::string::npos; at = text.find("\"photo_", at + 1))
            named.insert(text.substr(at + 1, text.find('"', at + 1) - at - 1));
    }
    for (const auto& entry : fs::directory_iterator(fs::path(STUNT_CONTENT_DIR) / "pictures"))
        if (entry.path().extension() == ".png") committed.insert(entry.path().stem().string());
    // The count guards the comparison below, which two empty sets would pass as well.
    EXPECT_EQ(named.size(), 12u + 32u) << "eight game types, four environments and 32 garage cars";
    EXPECT_EQ(named, committed);
}

// The garage's bars and prices follow the tuning the levels drive with.
TEST(GarageFigures, BarsFollowTheTuningAndPricesRiseFromAFreeFirstCar) {
    namespace garage = levelgen::garage;
    const auto figures = garage::Figures();
    ASSERT_EQ(figures.size(), 35u);
    EXPECT_EQ(figures[0].price, 0);
    for (std::size_t a = 0; a < figures.size(); ++a) {
        SCOPED_TRACE("vehicle " + std::to_string(a));
        for (float bar : {figures[a].race, figures[a].brake, figures[a].handling}) {
            EXPECT_GE(bar, 0.3f);
            EXPECT_LE(bar, 1.0f);
        }
        if (a > 0) {
            EXPECT_GT(figures[a].price, figures[a - 1].price);
        }
        const auto ta = garage::TuningOf(static_cast<int>(a));
        // Each pair is met in both orders, so one direction per rule is enough. A vehicle compared
        // with itself meets none of the strict conditions.
        for (std::size_t b = 0; b < figures.size(); ++b) {
            const auto tb = garage::TuningOf(static_cast<int>(b));
            if (ta.topSpeed > tb.topSpeed && ta.pull >= tb.pull) {
                EXPECT_GT(figures[a].race, figures[b].race) << b;
            }
            // A smaller `stopping` is the better one. Equal brake bars are accepted here, while
            // the race and handling bars must differ strictly.
            if (ta.stopping < tb.stopping) {
                EXPECT_GE(figures[a].brake, figures[b].brake) << b;
            }
            if (ta.turning > tb.turning && ta.grip >= tb.grip) {
                EXPECT_GT(figures[a].handling, figures[b].handling) << b;
            }
        }
    }
}

TEST_F(MenuTest, EveryLevelPanelIsTheSubModesOwnWithOneButtonAndSkipPerLevel) {
    OpenMenu();
    frontend::MainMenu& menu = Menu();
    ASSERT_EQ(menu.SkySelection.size(), 17u);
    for (int n = 0; n < 17; ++n) {
        SCOPED_TRACE(testing::Message() << "sub-mode " << n);
        auto* levels =
            menu.SkySelection[static_cast<std::size_t>(n)]->GetComponent<frontend::LevelSelection>();
        ASSERT_NE(levels, nullptr);
        const int count = state::FindSubMode(n)->levels;
        EXPECT_EQ(levels->levelButtons.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(levels->SkipLevelbtn.size(), static_cast<std::size_t>(count));
        // Sub-mode 16 has no environment to choose, so its panel leads back to the mode panel.
        EXPECT_EQ(levels->ModeSelection->name, n == 16 ? "ModePanel" : "EnvironmentPanel");
    }
    EXPECT_EQ(menu.Tutorial.size(), 5u);
    EXPECT_FALSE(Shown("/Canvas/MainPanel/Hint0")) << "hints wait for the guide";
}

TEST_F(MenuTest, ALoadingPanelWithoutASceneLoaderIsNamedWhenAScreenIsAskedFor) {
    // The Loading object exists but has no components, so the reference can be found by name and
    // still lack the scene loader that free drive needs.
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
