#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

// What a player sees of a canvas, piece by piece, and where two pieces meet. Labels count by the
// letters they draw (measured with the game's font), not by their rectangles.
namespace layout_check {

// The letters of a label as the renderer draws them: wrapped at the rectangle's width, placed by
// the alignment, in the rectangle's scale.
class Letters {
public:
    Letters();
    engine::ui::Rect Ink(const engine::ui::Text& text, const engine::ui::Rect& box, float scale) const;

private:
    ImFontAtlas atlas_;
    ImFont* font_ = nullptr;
};

// Every image and label of the canvas a player sees at the screen's size now (full-screen veils
// and effects aside) is laid out apart from every other (a piece and what it holds aside, and the
// pieces drawn over one another on purpose), and none runs off the screen. Returns the faults.
std::vector<std::string> Faults(engine::ui::Canvas& canvas, const Letters& letters);

} // namespace layout_check
