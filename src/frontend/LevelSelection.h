#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
namespace ui {
class Button;
}
} // namespace engine

namespace frontend {

// One sub-mode's level panel. Opening it reads the sub-mode's unlocked-level counter, locks the
// buttons beyond it, marks the level to play next, glides the button strip towards it and offers
// a skip (for a rewarded video) on the first locked level. A chosen level is stored in "LevelNo"
// and the gameplay screen loads.
class LevelSelection final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ModeSelection, loadingPanel, FakeLoading, Grage, Tutorial, Adscaller;
    // Button k plays level k; its child 0 is the highlight, child 1 the lock.
    std::vector<engine::Ref<engine::ui::Button>> levelButtons;
    std::vector<engine::Ref<engine::GameObject>> SkipLevelbtn; // entry k skips to level k
    engine::Ref<engine::Transform> rect;                       // the strip; its local x is the scroll
    std::string objname;
    bool stoprect = false;
    float value = 0;
    int Skiplevelno = 0;

    void OnEnable() override;
    void Update() override;

    void SelectLevel(int i);
    void Back();
    void FakeLoad();
    void SkipLevel(int LevelNO);
    void SkipLevelDone();
    void waitSkipLevel();
    void coinadd();
    void RewardUser();
    void Speed();

    static const engine::TypeInfo<LevelSelection> type;

    // The strip's scroll target for `unlocked` open levels (0: it stays where it is).
    static float ScrollTarget(int unlocked);

private:
    void Lock(int unlocked);
    void Highlight(int unlocked);

    bool moving_ = false;
};

} // namespace frontend
