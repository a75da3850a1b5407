#pragma once

#include "app/PlaySpec.h"

namespace engine {
class Engine;
class SettingsStore;
} // namespace engine

namespace app {

// Starts a level run as the menu would: writes what the splash screen and the menu leave for the
// gameplay screen (GlobalConstant's game type, mode name and sub-mode; the stored "Mode",
// "LevelNo" and "CurrentVehicle", and the markers the splash writes at every start), then loads
// "GamePlay" at once. Throws std::invalid_argument for numbers outside the game's ranges and
// std::runtime_error when there is no "GamePlay" scene.
void StartPlay(engine::Engine& engine, engine::SettingsStore& store, const PlaySpec& spec);

} // namespace app
