#pragma once

#include <string>
#include <sys/types.h>

namespace engine {

// The desktop link opener the windowed app installs with Application::SetLinkOpener: runs
// `xdg-open URL` as a child process from an argument vector (never through a shell), with its
// standard streams on /dev/null so nothing reaches the automation driver's stdout. Children that
// finished are reaped on the next call. Returns false when the program could not be started.
bool OpenWithXdgOpen(const std::string& url);

// Starts `program` (looked up on PATH) with the single argument `argument` and the streams on
// /dev/null; returns its process id, or -1 when it could not be started.
pid_t SpawnWithArgument(const char* program, const std::string& argument);

} // namespace engine
