/*
 * Loads pictures from disk into GL textures on first request and keeps them by name until
 * destruction. Failures are kept too, as an entry with texture 0, so a bad file is not read again.
 */
#include "render/PhotoTextures.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <stb_image.h>

namespace render {
namespace {

PhotoTextures::Photo Load(const std::string& sprite) {
    const auto file = engine::Resources::contentRoot() / "pictures" / (sprite + ".png");
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes the pixels RGBA whatever the file holds, which the upload below
    // relies on.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::log::Warning("picture ", file.string(), ": ", stbi_failure_reason());
        return {};
    }
    PhotoTextures::Photo photo{0, width, height};
    glGenTextures(1, &photo.texture);
    glBindTexture(GL_TEXTURE_2D, photo.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D); // cards are drawn smaller than the photo
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    stbi_image_free(pixels);
    return photo;
}

} // namespace

// Deletes GL textures, so the context must still be current here.
PhotoTextures::~PhotoTextures() {
    for (auto& [name, photo] : photos_)
        if (photo.texture) glDeleteTextures(1, &photo.texture);
}

// The returned pointer survives later loads, since an unordered_map does not move its elements
// when it grows. Null means the picture has no texture.
const PhotoTextures::Photo* PhotoTextures::Find(std::string_view sprite) {
    auto it = photos_.find(sprite);
    if (it == photos_.end()) {
        const std::string name(sprite);
        it = photos_.emplace(name, Load(name)).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

} // namespace render
