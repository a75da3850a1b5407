#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
namespace ui {
class Text;
}
} // namespace engine

namespace frontend {

// Texts written out character by character on the gameplay screen.

// The story line of the current level.
class storywite final : public engine::Behaviour {
public:
    std::vector<std::string> mystring; // one per level index
    engine::Ref<engine::ui::Text> storytext;

    void Start() override;

    static const engine::TypeInfo<storywite> type;
};

// The one-more-chance message; once typed it resets the level run and hides itself.
class writetext final : public engine::Behaviour {
public:
    std::string mystring;
    engine::Ref<engine::ui::Text> storytext;

    void OnEnable() override;
    void ResetPoint();
    void Off();

    static const engine::TypeInfo<writetext> type;

private:
    engine::Routine Run();
};

// A typed label, cleared when it is hidden.
class writetext2 final : public engine::Behaviour {
public:
    std::string mystring;
    engine::Ref<engine::ui::Text> storytext;

    void OnEnable() override;
    void OnDisable() override;

    static const engine::TypeInfo<writetext2> type;
};

// The opening of a level run: a race holds a waiting panel before the controls appear.
class writetext1 final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> storytext;
    bool nullOnStart = false;
    engine::Ref<engine::GameObject> Controls, button, Skipbtns, WaitingPanel;
    engine::Ref<engine::AudioSource> AudioSource;

    void OnEnable() override;
    void Start() override;
    void Skipbtn();
    void ResetPoint();
    void NextStep();
    void CamActive();

    static const engine::TypeInfo<writetext1> type;
};

// Appends `text` to `target` one character (UTF-8 sequence) at a time, waiting `delay` seconds
// (at least a frame) after each.
engine::Routine TypeInto(engine::ui::Text& target, std::string text, double delay);

} // namespace frontend
