#pragma once

#include <string>

namespace app {

class Game;
struct Options;

// The ways a game process runs; main picks one from the options.

// --automation (requests on stdin) or --script FILE, after the game has started as usual.
int RunAutomation(Game& game);
// Loads the first scene, or with --play the gameplay screen with that selection.
void StartScene(Game& game);
// --demo: the autopilot plays the tour (or the --play level); one line per level on stdout.
// 0 when every level played was won (or none can be played yet), 1 otherwise.
int RunDemo(Game& game);
// --analytics-report: event counts of the data folder's outbox on stdout; 1 when there is none.
int PrintAnalyticsReport(const Options& options);
// Frames at the fixed frame time until --frames/--seconds are done or the game quits, then the
// --screenshot picture when one was asked for. 1 when the picture cannot be drawn or written.
int RunHeadless(Game& game);
// A PNG of the game as it stands, drawn off screen as the window would draw it; 0 or 1.
int WriteHeadlessScreenshot(const std::string& file);

} // namespace app
