#pragma once

#include <string_view>

// Where the time to the first frame goes: the start-up's steps mark when they finish, and the
// first frame's end logs them in one line at debug level (--log-level debug), each step with its
// own milliseconds, from the process's start to the picture on screen.
namespace engine::startup {

// Records that the step `what` (a literal) ended now; the first call fixes the process's age.
void Mark(std::string_view what);
// Time spent inside the first frame on work counted apart (compiling shaders, building meshes).
void AddInside(std::string_view what, double milliseconds);
// Logs the line once, ending with the total; later calls do nothing.
void Report();
// Milliseconds since the process started (its age when first asked, then a steady clock).
double Now();

} // namespace engine::startup
