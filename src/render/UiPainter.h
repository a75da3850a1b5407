#pragma once

#include "render/FontAtlas.h"

#include <imgui.h>

#include <array>
#include <memory>
#include <string_view>

namespace render {

// Dear ImGui used as a 2D drawing library: one context, the DejaVu Sans font baked at a few
// sizes (render/FontAtlas.h), and a draw list filled each frame in window pixels. ImGui's own
// widgets and input are not used (the engine's UI model decides what is pressed).
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void BeginFrame(int width, int height, float deltaSeconds);
    // Returns the number of draw calls issued.
    int EndFrame();

    ImDrawList& list() { return *list_; }
    // The baked font closest to a pixel size (text scales from it).
    ImFont* FontFor(float pixelSize) const;
    ImVec2 MeasureText(std::string_view text, float pixelSize) const;
    // Text inside a box: horizontal −1 left, 0 centre, 1 right; vertical −1 top, 0 middle, 1 bottom.
    // Lines longer than the box wrap when `wrap` is set.
    void Text(std::string_view text, ImVec2 min, ImVec2 max, float pixelSize, ImU32 color, int horizontal,
              int vertical, bool wrap);

private:
    std::unique_ptr<ImFontAtlas> atlas_; // the prepared one, shared with the context; else the context's own
    ImGuiContext* context_ = nullptr;
    std::array<ImFont*, kFontSizes.size()> fonts_{};
    ImDrawList* list_ = nullptr;
};

} // namespace render
