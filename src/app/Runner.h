#pragma once

#include <string>

namespace app {

class Game;
struct Options;

// The ways a game process runs; main picks one from the options.

// --automation (requests on stdin) or --script FILE, after the game has started as usual (and,
// with --record, writes the recording of the --play level run at the end).
int RunAutomation(Game& game);
// Loads the first scene, or with --play the gameplay screen with that selection.
void StartScene(Game& game);
// --demo: the autopilot plays the tour (or the --play level); one line per level on stdout.
// 0 when every level played was won (or none can be played yet), 1 otherwise.
int RunDemo(Game& game);
// --analytics-report: event counts of the data folder's outbox on stdout; 1 when there is none.
int PrintAnalyticsReport(const Options& options);
// Starts the first scene, runs frames at the fixed frame time until --frames/--seconds are done or
// the game quits, then writes the --record recording and the --screenshot picture when asked
// for. 1 when either cannot be written.
int RunHeadless(Game& game);
// A PNG of the game as it stands, drawn off screen as the window would draw it; 0 or 1.
int WriteHeadlessScreenshot(const std::string& file);

} // namespace app
