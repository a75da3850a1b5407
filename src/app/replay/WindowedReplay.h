#pragma once

namespace app {
struct Options;
}

namespace app::replay {

// --replay FILE with a display: plays the recorded run back in the window, re-simulated frame by
// frame as it was recorded, seen through the game's own follow camera. Space pauses, Left/Right
// set the speed from 0.25x to 4x, Escape or closing the window ends it; the keys are shown on
// screen. The state hashes are checked as headless: 0 when the run played out as recorded (or
// the window was closed before a difference), 1 naming the first second that differs.
int RunWindowedReplay(const Options& options);

} // namespace app::replay
