#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace frontend {

// The settings panel's controls page: one row per action with two keyboard and two controller
// slots. Pressing a slot waits for the next key or button (the windowed front end offers it to
// the bindings); a slot whose input another action of the same group also uses is shown in the
// warning colour with the other action named at the row's end.
class ControlsPage final : public engine::Behaviour {
public:
    // kActionCount × 4 texts, row by row: keyboard 1, keyboard 2, controller 1, controller 2.
    std::vector<engine::Ref<engine::ui::Text>> slotTexts;
    std::vector<engine::Ref<engine::ui::Text>> conflictTexts; // one per action
    engine::Ref<engine::ui::Text> prompt;
    // Opened over the pause panel: the rectangle advert shown there would cover the table, so it
    // is taken down while the page is open and put back on leaving it.
    bool overPausePanel = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // n = action × 4 + column (0, 1 keyboard; 2, 3 controller).
    void Rebind(int n);
    void ResetDefaults();
    // Binds an input by its stored name ("w", "right trigger") to the slot being waited for, as
    // the front end does with a pressed one; for tests and automation.
    void Press(const std::string& input);
    void Cancel();

    static const engine::TypeInfo<ControlsPage> type;

private:
    void Refresh();
    unsigned shown_ = ~0u;
    bool advertTakenDown_ = false;
};

} // namespace frontend
