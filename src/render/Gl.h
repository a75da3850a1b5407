#pragma once

// OpenGL 3.3 core entry points straight from Mesa's libGL: no loader is needed on Linux.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
