#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace frontend {

// The pause panel's settings: the sound toggle (stored, applied on resume), the steering scheme
// and graphics quality.
class controlswitch final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> controls;                 // the sound toggle's image
    std::vector<std::string> changeimage;                    // 0 sound on, 1 sound off
    std::vector<engine::Ref<engine::GameObject>> controlbtn; // 0, 1 steering buttons, 2 wheel
    std::vector<engine::Ref<engine::GameObject>> tick;       // 0 beside the wheel, 1 beside the buttons
    std::vector<engine::Ref<engine::GameObject>> hower;      // quality highlights
    int i = 0;                                               // 1 while the sound is off
    int k = 0;                                               // quality level read

    void OnEnable() override;
    void Switch();
    void Switch1();
    void LeftRight();
    void Streeing();
    void GraphicQuality(int level);

    static const engine::TypeInfo<controlswitch> type;

private:
    void Toggle(bool store);
};

// The steering scheme toggle of the pause panel.
class controlswitch1 final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> controls; // the toggle's image
    std::vector<std::string> changeimage;    // 0 buttons, 1 wheel
    std::vector<engine::Ref<engine::GameObject>> controlbtn;
    std::vector<engine::Ref<engine::GameObject>> tick;
    int i = 0; // 1 while the wheel is chosen

    void OnEnable() override;
    void Switch();
    void LeftRight();
    void Streeing();

    static const engine::TypeInfo<controlswitch1> type;
};

} // namespace frontend
