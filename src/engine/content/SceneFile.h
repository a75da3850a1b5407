#pragma once

#include "engine/core/SceneManager.h"

#include <string>

namespace engine {

// A scene read from a content file (relative to the content folder, e.g. "scenes/menu.json"). Its
// preparation (the splash screen's idle frames, a background load) reads the file and builds its
// objects ahead, detached, so that the load itself only brings them into the scene and wakes
// them; a load with nothing built ahead, or ahead from a file read again since, builds afresh.
SceneSource SceneFile(std::string relativePath);

} // namespace engine
