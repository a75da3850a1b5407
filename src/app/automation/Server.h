#pragma once

#include <filesystem>

namespace app {

class Automation;

// Answers the requests read from `inFd` on `outFd`, one line each, until end of input (0) or
// `app.quit` (0). Returns 1 when the answers cannot be written.
int Serve(Automation& automation, int inFd, int outFd);

// Runs the requests of a file, answering on `outFd`. Blank lines and lines starting with '#' are
// skipped. Stops at the first refused request with 1, logging the file, line number and error.
int RunScript(Automation& automation, const std::filesystem::path& file, int outFd);

// Moves the process's stdout aside so that only answers reach it: returns a descriptor for the
// answers and points descriptor 1 at stderr, where anything else printed then goes.
int ReserveStdoutForAnswers();

} // namespace app
