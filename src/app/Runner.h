#pragma once

namespace app {

class Game;

// The ways a game process runs; main picks one from the options.

// --automation (requests on stdin) or --script FILE, after the game has started as usual.
int RunAutomation(Game& game);
// Loads the first scene, or with --play the gameplay screen with that selection.
void StartScene(Game& game);
// --demo: the autopilot plays the tour (or the --play level); one line per level on stdout.
// 0 when every level played was won (or none can be played yet), 1 otherwise.
int RunDemo(Game& game);
// Frames at the fixed frame time until --frames/--seconds are done (or forever).
int RunHeadless(Game& game);

} // namespace app
