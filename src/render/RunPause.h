#pragma once

namespace render {

// The level run's pause as its on-screen pause button gives it, for the desktop's own reasons to
// pause: the pause key, a lost controller, the window losing focus. Pausing does something only
// while a run is being driven (its driving panel is up); resuming only while its pause panel is.
// True when the run changed.
bool PauseLevelRun();
bool ResumeLevelRun();

} // namespace render
