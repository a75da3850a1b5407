#pragma once

// OpenGL 3.3 core entry points straight from Mesa's libGL: no loader is needed on Linux.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <cstddef>

namespace render {
// GL takes offsets into the bound buffer as pointers.
inline void* GlOffset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}
} // namespace render
