// The driving HUD of every game type, laid out at the window shapes and interface sizes a player
// can choose: no two pieces a player sees lie over one another, and none runs off the screen.
#include "GameplayFixture.h"
#include "LayoutCheck.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "state/StoredKeys.h"

#include <string>

namespace {

class HudLayout : public gameplay_test::GameplayTest {};

struct LevelRun {
    const char* what;
    int type, submode, level, vehicle;
};

// Each game type with its own HUD: the race's place and progress instead of a clock, the counting
// clock of free drive, parking without the gift, the monster truck, the stunt types' long level
// lines; each with both steering layouts.
TEST_F(HudLayout, NoTwoPiecesMeetAtAnyWindowShapeAndInterfaceSize) {
    const layout_check::Letters letters;
    const LevelRun runs[] = {
        {"career", 0, 0, 4, 0},     {"race", 2, 4, 2, 0},     {"free drive", 1, 0, 0, 0},
        {"mega ramp", 3, 8, 3, 0},  {"GT stunt", 4, 12, 8, 0}, {"parking", 5, 16, 4, 0},
        {"monster truck", 7, 18, 3, 0},
    };
    for (const LevelRun& run : runs)
        for (int wheel = 0; wheel < 2; ++wheel) {
            state::Set(state::keys::carcontrol, wheel);
            Play(run.type, run.submode, run.level, run.vehicle);
            // As the start lights say go and the HUD comes up, then a moment later with the longest of
            // the level's messages (they come at any time after) while the level's line is still up.
            for (int i = 0; i < static_cast<int>(40 / frameTime) && !Active("Canvas/HUD"); ++i)
                Step();
            ASSERT_TRUE(Active("Canvas/HUD")) << run.what;
            for (const char* moment : {"at go", "with a message"}) {
                if (moment[0] == 'w') {
                    StepSeconds(1.5);
                    Find("Canvas/HUD/Top/ModeText0").SetActive(true);
                }
                for (const std::string& fault : layout_check::FaultsAtEveryShape(
                         *Find("Canvas").GetComponent<engine::ui::Canvas>(), letters))
                    ADD_FAILURE() << run.what << (wheel ? ", wheel, " : ", buttons, ") << moment << ", " << fault;
            }
        }
}

} // namespace

namespace {

// The pause panel, and the panels that end a level: the result panel once the reward offer is
// declined and the fail panel when the clock runs out, at every window shape and interface size.
TEST_F(HudLayout, TheEndPanelsKeepTheirPiecesApart) {
    const layout_check::Letters letters;
    for (const char* end : {"paused", "won", "lost"}) {
        Play(0, 0, 0);
        StepSeconds(14);
        if (end[0] == 'p') {
            gm().Pause();
            Step();
        } else if (end[0] == 'w') {
            gm().MissionComplete();
            StepSeconds(3);
            ASSERT_EQ(engine::ui::EventSystem::Click(Find("Canvas/EndPanels/RewardedPanel/NoThanks")), "");
            StepSeconds(5);
        } else {
            StepSeconds(75);
        }
        for (const std::string& fault :
             layout_check::FaultsAtEveryShape(*Find("Canvas").GetComponent<engine::ui::Canvas>(), letters))
            ADD_FAILURE() << "level " << end << ", " << fault;
    }
}

} // namespace
