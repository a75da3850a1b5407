#pragma once

#include <imgui.h>

#include <array>
#include <memory>

namespace render {

// The interface's font, DejaVu Sans rasterised at a few sizes into one atlas. Rasterising takes
// the better part of 100 ms, so the window starts it on a worker thread before it opens (the
// window and the GL context take longer than that) and the first painter takes it ready.
inline constexpr std::array<float, 5> kFontSizes = {18, 28, 42, 64, 96};

// Adds the fonts of kFontSizes to `atlas` in that order (ImGui's own font where DejaVu is missing).
void AddInterfaceFonts(ImFontAtlas& atlas);
// Starts building an atlas on a worker thread, once per process.
void PrepareFontAtlas();
// The atlas PrepareFontAtlas started, built (waiting for it if need be), handed over once; null
// when none was started or it has been taken.
std::unique_ptr<ImFontAtlas> TakePreparedFontAtlas();

} // namespace render
