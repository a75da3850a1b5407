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

// The same at every window shape and interface size a player can choose (1280x720, 1920x1080 and
// a 4:3 1440x1080; 75, 100 and 125 %), each fault led by where it was found ("1440x1080 at 125 %:
// ..."). The screen is left at 1920x1080 and 100 %.
std::vector<std::string> FaultsAtEveryShape(engine::ui::Canvas& canvas, const Letters& letters);

} // namespace layout_check
