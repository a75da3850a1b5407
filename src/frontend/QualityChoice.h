#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace frontend {

// The graphics quality choice shared by the menu's and the pause panel's settings.
using Highlights = std::vector<engine::Ref<engine::GameObject>>;

// The level a settings panel shows as chosen: the stored "QualityLevel", or with none stored the
// level the engine draws at (the first start's Medium, not the key's default of 0).
int ShownQuality();
// Stores "QualityLevel" = level and sets the engine's quality level.
void StoreQuality(int level);
// Shows only highlight `level`; any other value leaves the highlights as they are.
void Highlight(const Highlights& hower, int level);
// GraphicQuality(i): for 0..2 highlight, store and apply; always the click sound.
void SelectQuality(const Highlights& hower, int level);
// "carcontrol" and the gameplay screen's steering objects: 0, 1 the buttons, 2 the wheel.
void ApplyScheme(const Highlights& controlbtn, bool wheel);

} // namespace frontend
