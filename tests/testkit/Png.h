#pragma once

// Reading the screenshots the game writes. Header-only: stb's image reader comes with the suites
// that link the windowed front end, and only they read pictures.
#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace testkit {

// A picture as 8-bit RGB rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const {
        return &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    }
};

// The PNG's pixels; an empty image (0 by 0) when the file is missing or not a picture.
inline Image ReadPng(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &image.width, &image.height, &channels, 3), stbi_image_free);
    if (pixels)
        image.rgb.assign(pixels.get(), pixels.get() + std::size_t{3} * image.width * image.height);
    else
        image.width = image.height = 0;
    return image;
}

} // namespace testkit
