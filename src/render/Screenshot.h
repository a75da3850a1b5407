#pragma once

#include <string>

namespace render {

// Writes the frame drawn into the bound framebuffer (the window's back buffer before the swap,
// or an off-screen one) of width × height as an RGB PNG. Throws std::runtime_error naming the file when it
// cannot be written.
void WriteScreenshot(const std::string& file, int width, int height);

} // namespace render
