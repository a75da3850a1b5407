#pragma once

#include "engine/core/SceneManager.h"

#include <string>

namespace engine {

// A scene read from a content file (relative to the content folder, e.g. "scenes/menu.json"): a
// background load parses it ahead, and its root objects join the scene when it is built.
SceneSource SceneFile(std::string relativePath);

} // namespace engine
