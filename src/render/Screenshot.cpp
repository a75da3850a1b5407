/*
 * Reads the bound framebuffer back as tightly packed RGB, turns the rows over and writes them as a
 * PNG, throwing on an empty size or a failed write.
 */
#include "render/Screenshot.h"

#include "engine/core/Log.h"
#include "render/Gl.h"

#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace render {

void WriteScreenshot(const std::string& file, int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("screenshot " + file + ": no frame to capture");
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<unsigned char> pixels(w * h * 3), flipped(w * h * 3);
    // GL pads rows to 4 bytes by default: a width of 5 would take 16 bytes instead of 15 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t y = 0; y < h; ++y) // GL rows run bottom-up, PNG rows top-down
        std::memcpy(&flipped[y * w * 3], &pixels[(h - 1 - y) * w * 3], w * 3);
    if (!stbi_write_png(file.c_str(), width, height, 3, flipped.data(), width * 3))
        throw std::runtime_error("screenshot " + file + ": cannot write the file");
    engine::log::Debug("screenshot ", file, " (", width, "x", height, ")");
}

} // namespace render
