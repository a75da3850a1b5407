/*
 * Runs a program with its three standard streams on pipes and exchanges lines with it under one
 * deadline fixed at construction. Write, ReadLine and Wait loop over Pump, which makes a single
 * poll pass and moves whatever bytes are ready, so output piles up in stdout_ and stderr_ even
 * while input is being sent. ReadLine cuts lines from stdout_, and Wait drains both outputs before
 * it reaps the child and keeps the code in exitCode_, which tells the destructor that nothing is
 * left to kill.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace apptest {
namespace {

// For calls that return the error number itself, as the posix_spawn family does, instead of
// setting errno.
void Check(int result, const char* what) {
    if (result != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

// The -1 makes a second call harmless and makes poll skip the stream, so Pump needs no list of
// open pipes.
void ClosePipe(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, std::chrono::milliseconds timeout,
                           std::string binary)
    : deadline_(std::chrono::steady_clock::now() + timeout) {
    // Without this, writing to a child that has gone would kill the test process; ignored, the
    // write fails with EPIPE and Pump throws.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    // The dup2 copies lose O_CLOEXEC and the originals close on exec. A stray copy of in[1] in the
    // child would keep it from ever seeing the end of its input.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, raw.data(), environ);
    // The parent must drop its copies of the child's ends: with out[1] or err[1] still open here,
    // read would never report the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    Check(spawned, ("posix_spawn " + binary).c_str());
    // A pidfd turns readable when the process exits, which gives Wait a time limit that waitpid
    // lacks.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd_ < 0) throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(errno));
    // A blocking write of more than the pipe holds could stall while the child is itself stuck on
    // a full stdout.
    for (int fd : {in_, out_, err_})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    // Once Wait has reaped the child its pid may belong to another process, so it must not be
    // signalled.
    if (!exitCode_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ClosePipe(in_);
    ClosePipe(out_);
    ClosePipe(err_);
    ClosePipe(pidfd_);
}

void ChildProcess::Pump(bool writing, std::string_view& pending) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        throw std::runtime_error("the game did not answer in time; its stderr:\n" + stderr_);
    pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {writing ? in_ : -1, POLLOUT, 0}};
    const int ready = ::poll(fds, 3, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
        // A closed pipe may report POLLHUP without POLLIN; the read then returns 0, which marks
        // the end.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) (i == 0 ? stdout_ : stderr_).append(buffer, static_cast<std::size_t>(n));
        if (n == 0) {
            if (i == 0) outClosed_ = true;
            ClosePipe(i == 0 ? out_ : err_);
        }
    }
    // POLLERR means the child closed its stdin. Trying the write turns that into an exception
    // instead of a loop until the deadline.
    if (writing && (fds[2].revents & (POLLOUT | POLLERR))) {
        const ssize_t n = ::write(in_, pending.data(), pending.size());
        if (n < 0 && errno != EAGAIN)
            throw std::runtime_error(std::string("writing to the game: ") + std::strerror(errno));
        if (n > 0) pending.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ChildProcess::Write(std::string_view bytes) {
    while (!bytes.empty())
        Pump(true, bytes);
}

std::optional<std::string> ChildProcess::ReadLine() {
    std::string_view none;
    while (true) {
        if (const auto nl = stdout_.find('\n'); nl != std::string::npos) {
            std::string line = stdout_.substr(0, nl);
            stdout_.erase(0, nl + 1);
            return line;
        }
        // A last line without a newline is still handed out once; the call after it returns
        // nothing.
        if (outClosed_) {
            if (stdout_.empty()) return std::nullopt;
            return std::exchange(stdout_, {});
        }
        Pump(false, none);
    }
}

nlohmann::json ChildProcess::Request(const nlohmann::json& request) {
    Send(request.dump());
    const auto line = ReadLine();
    if (!line)
        throw std::runtime_error("the game ended without answering " + request.dump() + "; its stderr:\n" +
                                 stderr_);
    return nlohmann::json::parse(*line);
}

void ChildProcess::CloseInput() { ClosePipe(in_); }

int ChildProcess::Wait() {
    if (exitCode_) return *exitCode_;
    std::string_view none;
    while (!outClosed_ || err_ >= 0)
        Pump(false, none); // drain both until the child closes them
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    pollfd exited{pidfd_, POLLIN, 0};
    // A negative timeout would make poll wait forever, so a passed deadline becomes 0.
    if (::poll(&exited, 1, static_cast<int>(std::max<long long>(0, left.count()))) <= 0)
        throw std::runtime_error("the game did not exit in time; its stderr:\n" + stderr_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // A child killed by signal 9 gives 128 + 9 = 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return *exitCode_;
}

} // namespace apptest
