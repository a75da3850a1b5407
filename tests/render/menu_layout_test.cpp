// The menu's panels as a player goes through them, laid out at the window shapes and interface
// sizes a player can choose: no two pieces a player sees lie over one another, and none runs off
// the screen.
#include "GameplayFixture.h"
#include "LayoutCheck.h"

#include "engine/content/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <string>

namespace {

class MenuLayout : public gameplay_test::GameplayTest {
protected:
    void Click(const std::string& path) {
        ASSERT_EQ(engine::ui::EventSystem::Click(Find(path)), "") << "cannot press " << path;
    }
};

TEST_F(MenuLayout, NoTwoPiecesMeetOnAnyPanelAtAnyWindowShapeAndInterfaceSize) {
    const layout_check::Letters letters;
    engine->scenes().Register("menu", 1, engine::SceneFile("scenes/menu.json"));
    engine->scenes().LoadSceneNow("menu");
    StepSeconds(2);
    Click("Canvas/PrivacyPolicy/Box/Accept");
    // Each panel, reached by the buttons a player presses, and how long its opening takes.
    const struct {
        const char* panel;
        const char* press; // nullptr: the panel the menu opens with
        double seconds;
    } steps[] = {
        {"main panel", nullptr, 1},
        {"settings", "Canvas/MainPanel/SettingsButton", 1},
        {"main panel again", "Canvas/SettingsPanel/Close", 1},
        {"garage", "Canvas/MainPanel/PlayButton", 3.5},
        {"modes", "Canvas/Garage/Continue", 3.5},
        {"environments", "Canvas/ModePanel/Career", 1},
        {"levels", "Canvas/EnvironmentPanel/Sunny", 3.5},
    };
    for (const auto& step : steps) {
        if (step.press) Click(step.press);
        StepSeconds(step.seconds);
        for (const std::string& fault :
             layout_check::FaultsAtEveryShape(*Find("Canvas").GetComponent<engine::ui::Canvas>(), letters))
            ADD_FAILURE() << step.panel << ", " << fault;
    }
}

} // namespace
