/*
 * Opens links by starting xdg-open as a child process and not waiting for it. Each child's id is
 * kept in a list under a mutex, and the next call collects those that have ended, so finished
 * children do not pile up as zombies.
 */
#include "engine/app/XdgOpen.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

std::mutex childrenMutex;
std::vector<pid_t> children;

void ReapFinished() {
    std::lock_guard lock(childrenMutex);
    // waitpid gives 0 only while the child still runs; its id (ended) or -1 (nothing to wait for)
    // both drop it from the list.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

pid_t SpawnWithArgument(const char* program, const std::string& argument) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // argv takes pointers to writable characters, so both texts are copied; the null pointer ends
    // the list.
    std::string programCopy = program;
    std::string argumentCopy = argument;
    char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
    pid_t pid = -1;
    // The error number is the return value, not errno.
    const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        log::Warning("could not start ", program, ": ", std::strerror(error));
        return -1;
    }
    return pid;
}

bool OpenWithXdgOpen(const std::string& url) {
    ReapFinished();
    if (!IsOpenableLink(url)) return false; // the opener is a public function: check again
    const pid_t pid = SpawnWithArgument("xdg-open", url);
    if (pid < 0) return false;
    std::lock_guard lock(childrenMutex);
    children.push_back(pid);
    // True means the program was started, not that a page was shown.
    return true;
}

} // namespace engine
