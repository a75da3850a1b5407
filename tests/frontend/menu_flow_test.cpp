// The menu flow from the splash screen to a level run, the mode and environment choices, and the
// panel the menu reopens after a level run.
#include "MenuFixture.h"

#include "frontend/SoundManager.h"
#include "gameplay/GameManager.h"

#include "engine/content/Resources.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <filesystem>

namespace menu_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

const std::string kCanvas = "/Canvas/";

TEST_F(MenuTest, TapOnTheSplashLeadsToTheMenuAndOnThroughEveryPanelToALevelRun) {
    state::Set(keys::CurrentVehicle, 4);
    engine::Resources::ClearCache();
    engine->scenes().LoadSceneNow("splash");
    StepSeconds(1);
    EXPECT_EQ(Scene(), "splash") << "the splash waits for a tap";
    EXPECT_GE(engine::Resources::cachedBytes(),
              std::filesystem::file_size(engine::Resources::contentRoot() / "scenes/menu.json"))
        << "the menu's file is parsed while the splash waits, so the tap only builds it";
    engine::ui::PointerPressed(1, {400, 300});
    StepSeconds(0.2);
    engine::ui::PointerReleased(1, {400, 300});
    StepSeconds(0.2);
    ASSERT_EQ(Scene(), "menu");

    // A first launch: the store was wiped, so no coins, sound on and the privacy notice up.
    EXPECT_EQ(Find(kCanvas + "CoinsBar/CoinsText").GetComponent<engine::ui::Text>()->text, "0");
    EXPECT_EQ(state::Get(keys::Sound), 1);
    EXPECT_EQ(state::Get(keys::Sceneno), 1);
    EXPECT_FALSE(state::Has(keys::CurrentVehicle)) << "the first launch wipes the store";
    state::Set(keys::CurrentVehicle, 4);
    ASSERT_TRUE(Shown(kCanvas + "PrivacyPolicy"));
    Click(kCanvas + "PrivacyPolicy/Box/Accept");
    EXPECT_FALSE(Shown(kCanvas + "PrivacyPolicy"));
    EXPECT_EQ(state::Get(keys::PRIVACYPOLICEY), 1);

    Click(kCanvas + "MainPanel/PlayButton");
    EXPECT_TRUE(Shown(kCanvas + "FakeLoading"));
    EXPECT_FALSE(Shown(kCanvas + "MainPanel"));
    StepSeconds(3.1);
    ASSERT_TRUE(Shown(kCanvas + "Garage"));
    Click(kCanvas + "Garage/Continue");
    StepSeconds(1.1); // the garage hands over to the mode panel after a second of fake loading
    ASSERT_TRUE(Shown(kCanvas + "ModePanel"));

    state::Set(keys::ModeLevelsUnlocked(8), 10); // opens the mountain and city environments
    Click(kCanvas + "ModePanel/MegaRamp");
    EXPECT_EQ(G::modeno, 3);
    EXPECT_EQ(G::ModeName, "MagaRamp Mode");
    ASSERT_TRUE(Shown(kCanvas + "EnvironmentPanel"));
    EXPECT_FALSE(Shown(kCanvas + "ModePanel"));
    EXPECT_FALSE(Shown(kCanvas + "EnvironmentPanel/CityLock"));
    EXPECT_TRUE(Shown(kCanvas + "EnvironmentPanel/NightLock"));

    state::Set(keys::ModeLevelsUnlocked(10), 3);
    Click(kCanvas + "EnvironmentPanel/City");
    EXPECT_EQ(state::Get(keys::Mode), 10);
    EXPECT_EQ(G::CurrentMode, 10);
    StepSeconds(2.9);
    EXPECT_FALSE(Shown(kCanvas + "MagaRamp City Selection"));
    StepSeconds(0.2);
    ASSERT_TRUE(Shown(kCanvas + "MagaRamp City Selection"));
    EXPECT_FALSE(Shown(kCanvas + "FakeLoading"));

    Click(kCanvas + "MagaRamp City Selection/Viewport/Strip/Level3");
    EXPECT_TRUE(Shown(kCanvas + "LoadingPanel"));
    StepSeconds(0.2);
    ASSERT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(state::Get(keys::LevelNo), 3);
    EXPECT_EQ(state::Get(keys::Mode), 10);
    EXPECT_EQ(state::Get(keys::CurrentVehicle), 4) << "the garage kept the stored vehicle";
    EXPECT_EQ(G::modeno, 3);
    EXPECT_FALSE(G::OpenModeSelection);
    ASSERT_TRUE(gameplay::GameManager::instance);
    EXPECT_EQ(gameplay::GameManager::instance->currentLevel, 3);
    EXPECT_EQ(gameplay::GameManager::instance->currentMode, 10);
}

// The contract with the gameplay screen: its next-level button comes back to the level panel of
// the sub-mode with the next level open and marked.
TEST_F(MenuTest, NextLevelFromAWonRunReopensTheLevelPanelOnTheNextLevel) {
    state::Set(keys::PRIVACYPOLICEY, 1);
    OpenMenu();
    Menu().ModeNo(0);
    Menu().SelectMode(1); // mountain
    StepSeconds(3.1);
    state::Set(keys::ModeLevelsUnlocked(1), 0);
    Click(kCanvas + "Mountain Selection/Viewport/Strip/Level0");
    StepSeconds(0.2);
    ASSERT_EQ(Scene(), "GamePlay");

    gameplay::GameManager::instance->MissionComplete();
    StepSeconds(6);
    ASSERT_EQ(state::Get(keys::ModeLevelsUnlocked(1)), 1);
    gameplay::GameManager::instance->Next();
    StepSeconds(0.2);
    ASSERT_EQ(Scene(), "menu");
    EXPECT_TRUE(Shown(kCanvas + "Mountain Selection"));
    EXPECT_FALSE(Shown(kCanvas + "MainPanel"));
    EXPECT_TRUE(Find(kCanvas + "Mountain Selection/Viewport/Strip/Level1/Highlight").activeSelf());
    EXPECT_EQ(state::Get(keys::LevelNo), 1);
    EXPECT_FALSE(G::nextbtn);
}

// While the profile guide runs, each step of the career path hands its pointing hint to the next.
TEST_F(MenuTest, TheGuideHintsFollowTheCareerPathUntilALevelStarts) {
    state::Set(keys::PRIVACYPOLICEY, 1);
    OpenMenu();
    G::OpenModeSelection = true;
    const auto hint = [&](const std::string& path) { return Find(kCanvas + path).activeSelf(); };
    Find(kCanvas + "MainPanel/Hint0").SetActive(true);
    Menu().Play();
    EXPECT_FALSE(hint("MainPanel/Hint0"));
    EXPECT_TRUE(hint("Garage/Hint1"));
    Find(kCanvas + "ModePanel/Hint2").SetActive(true);
    Menu().ModeNo(0);
    EXPECT_FALSE(hint("ModePanel/Hint2"));
    EXPECT_TRUE(hint("EnvironmentPanel/Hint3"));
    Menu().SelectMode(0);
    EXPECT_FALSE(hint("EnvironmentPanel/Hint3"));
    EXPECT_TRUE(hint("Sunny Selection/Hint"));
    StepSeconds(3.1);
    Click(kCanvas + "Sunny Selection/Viewport/Strip/Level0");
    EXPECT_FALSE(hint("Sunny Selection/Hint"));
    EXPECT_FALSE(G::OpenModeSelection);
}

// The sound player of the first visit is kept; a later visit's copy removes itself, and the
// menu's buttons still play through the kept one (they used to bind the copy and go silent).
TEST_F(MenuTest, ButtonsPlayTheirSoundThroughTheKeptPlayerOnEveryMenuVisit) {
    state::Set(keys::PRIVACYPOLICEY, 1);
    OpenMenu();
    frontend::SoundManager* kept = frontend::SoundManager::instance.getOrNull();
    ASSERT_NE(kept, nullptr);
    const engine::AudioSource& source = *kept->soundsAudioSource;
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        if (visit > 1) OpenMenu();
        ASSERT_EQ(frontend::SoundManager::instance.getOrNull(), kept);
        const std::size_t before = source.oneShots().size();
        Click(kCanvas + "MainPanel/ProfileButton");
        ASSERT_EQ(source.oneShots().size(), before + 1);
        EXPECT_EQ(source.oneShots().back().clip.name(), "click");
        Find(kCanvas + "ControlsPage").SetActive(true);
        Click(kCanvas + "ControlsPage/Back");
        ASSERT_EQ(source.oneShots().size(), before + 2);
        EXPECT_EQ(source.oneShots().back().clip.name(), "back");
    }
}

} // namespace
} // namespace menu_test
