/*
 * Records the name of each scene loaded and presses buttons as a player could, so tests can tell
 * which screen a press leads to.
 */
#include "leave_world.h"

#include "engine/ui/Button.h"

namespace leave_test {

LeaveTest::LeaveTest() {
    engine->scenes().Register("menu", 1, [](engine::Engine&) {});
    engine->scenes().AddLoadedListener([this](const std::string& name) { loaded.push_back(name); });
}

void LeaveTest::Start(int type, int mode, int level, int vehicle) {
    Play(type, mode, level, vehicle);
    // Cleared after Play, so that only loads made by leaving are counted.
    loaded.clear();
}

void LeaveTest::Click(const std::string& path) {
    engine::GameObject& button = Find(path);
    ASSERT_TRUE(button.activeInHierarchy()) << path << " is not on screen";
    engine::ui::Button* tap = button.GetComponent<engine::ui::Button>();
    ASSERT_NE(tap, nullptr) << path << " is not a button";
    tap->Press();
}

} // namespace leave_test
