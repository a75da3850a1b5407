/*
 * Feeds request lines from a descriptor to the Automation one at a time, writing the answer to one
 * before reading the next. Serve carries on after a refused request, while RunScript ends at the
 * first. Both loops test quitRequested before a read, so the request that asks to quit still gets
 * its answer. The descriptor from ReserveStdoutForAnswers can serve as their outFd.
 */
#include "app/automation/Server.h"

#include "app/automation/Automation.h"
#include "app/automation/LineReader.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace app {
namespace {

constexpr std::size_t kLoggedBytes = 300;

void LogExchange(const std::string& request, const Automation::Answer& answer) {
    // Tested first so that the shortened copies are not built when debug logging is off.
    if (engine::log::GetLevel() > engine::log::Level::Debug) return;
    const auto shorten = [](const std::string& text) {
        return text.size() <= kLoggedBytes ? text : text.substr(0, kLoggedBytes) + "...";
    };
    engine::log::Debug("automation: ", shorten(request), " -> ", shorten(answer.line));
}

std::string TooLong() {
    return "request line longer than " + std::to_string(Automation::kMaxLineBytes) + " bytes refused";
}

// Owns a descriptor and closes it on every return from RunScript; a negative number, from a failed
// open, is left alone. Copying is off because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

int Serve(Automation& automation, int inFd, int outFd) {
    LineReader reader(inFd, Automation::kMaxLineBytes);
    std::string line;
    while (!automation.quitRequested()) {
        const auto result = reader.Next(line);
        if (result == LineReader::Result::End) break;
        // An over-long line is refused without reaching Handle, yet still gets an answer, so
        // answers stay in step with requests.
        const Automation::Answer answer =
            result == LineReader::Result::TooLong ? Automation::Refuse(TooLong()) : automation.Handle(line);
        LogExchange(line, answer);
        if (!WriteAll(outFd, answer.line + "\n")) {
            engine::log::Error("automation: the answers cannot be written (", std::strerror(errno), ")");
            return 1;
        }
    }
    return 0;
}

int RunScript(Automation& automation, const std::filesystem::path& file, int outFd) {
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        engine::log::Error("script ", file.string(), ": ", std::strerror(errno));
        return 1;
    }
    LineReader reader(fd.get(), Automation::kMaxLineBytes);
    std::string line;
    while (!automation.quitRequested()) {
        const auto result = reader.Next(line);
        if (result == LineReader::Result::End) break;
        const auto first = line.find_first_not_of(" \t");
        // An over-long line is not skipped even if it starts with '#'; it goes on to be refused.
        // Leading blanks don't count: for "  # note" first is 2 and the line is skipped.
        if (result == LineReader::Result::Line && (first == std::string::npos || line[first] == '#'))
            continue;
        const Automation::Answer answer =
            result == LineReader::Result::TooLong ? Automation::Refuse(TooLong()) : automation.Handle(line);
        // Written before the ok test, so the answer to a refused request still goes out.
        if (!WriteAll(outFd, answer.line + "\n")) return 1;
        if (!answer.ok) {
            engine::log::Error("script ", file.string(), ":", reader.lineNumber(), ": ", answer.line);
            return 1;
        }
    }
    return 0;
}

int ReserveStdoutForAnswers() {
    std::signal(SIGPIPE, SIG_IGN); // a reader that goes away ends the run with an error, not a signal
    // Takes the lowest free number from 3 up, clear of the standard descriptors, and is not
    // inherited across exec. The copy must come before dup2, which would otherwise drop the
    // original stdout.
    const int answers = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (answers < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        throw std::runtime_error(std::string("cannot set up the answer channel: ") + std::strerror(errno));
    return answers;
}

} // namespace app
