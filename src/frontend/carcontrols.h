#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace frontend {

// The menu's steering-scheme picker: two choice pictures and the stored scheme.
class carcontrols final : public engine::Behaviour {
public:
    // 0 buttons chosen, 1 wheel not chosen, 2 buttons not chosen, 3 wheel chosen
    std::vector<std::string> controlsimage;
    engine::Ref<engine::ui::Image> btns, streeing;

    void OnEnable() override;
    void SetControls(int scheme);

    static const engine::TypeInfo<carcontrols> type;

private:
    void ShowPictures(bool wheel);
};

} // namespace frontend
