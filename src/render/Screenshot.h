#pragma once

#include <string>

namespace render {

// Writes the current frame (the back buffer, before the swap) of a width × height framebuffer
// as an RGB PNG. Throws std::runtime_error naming the file when it cannot be written.
void WriteScreenshot(const std::string& file, int width, int height);

} // namespace render
