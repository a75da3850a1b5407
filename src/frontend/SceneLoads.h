#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace frontend {

// How the front end's screens move on: through the scene loader of a loading panel.
// Shows a loading panel and loads `scene` through the scene loader among its children. Throws
// engine::MissingReference naming `where` when the panel holds none.
void LoadBehind(engine::GameObject& panel, const std::string& scene, const char* where);

// The scene after the active one in build order; throws std::out_of_range when there is none.
std::string NextSceneName();

} // namespace frontend
