#pragma once

#include "render/Gl.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace render {

// Pictures that are photographs of the game rather than drawn shapes: a picture named
// "photo_<name>" is the file content/pictures/photo_<name>.png (the menu's mode and environment
// cards), read into a texture the first time it is drawn. A missing or unreadable file is logged
// once and the picture is drawn as a plain shape from then on.
class PhotoTextures {
public:
    struct Photo {
        GLuint texture = 0;
        int width = 0, height = 0;
    };

    PhotoTextures() = default;
    ~PhotoTextures();
    PhotoTextures(const PhotoTextures&) = delete;
    PhotoTextures& operator=(const PhotoTextures&) = delete;

    static bool IsPhoto(std::string_view sprite) { return sprite.starts_with("photo_"); }
    // Needs the GL context current; allocates only the first time a name is seen.
    const Photo* Find(std::string_view sprite);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Photo, Hash, std::equal_to<>> photos_; // texture 0: none
};

} // namespace render
