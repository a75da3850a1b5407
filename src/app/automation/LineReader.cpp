/*
 * Splits a byte stream into lines through one reused buffer. Fill loads a chunk only when the
 * bytes from pos_ to end_ are used up, and Next copies from there until it meets a newline, so a
 * line may span several chunks and a chunk may hold several lines.
 */
#include "app/automation/LineReader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace app {
namespace {
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
}

LineReader::LineReader(int fd, std::size_t maxLineBytes)
    : fd_(fd), maxLine_(maxLineBytes), chunk_(kChunkBytes) {}

bool LineReader::Fill() {
    if (eof_) return false;
    while (true) {
        const ssize_t n = ::read(fd_, chunk_.data(), chunk_.size());
        if (n > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(n);
            return true;
        }
        // A signal interrupted the read before any data came; that is not the end of input.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) engine::log::Error("reading requests: ", std::strerror(errno));
        // Set after an error too, so later calls return false without reading again.
        eof_ = true;
        return false;
    }
}

LineReader::Result LineReader::Next(std::string& line) {
    line.clear();
    bool tooLong = false;
    bool any = false;
    while (true) {
        if (pos_ == end_ && !Fill()) {
            // No byte came at all, so there is no last line to return; an empty line would still
            // have brought its newline.
            if (!any) return Result::End;
            break; // a last line without its newline
        }
        any = true;
        const char* begin = chunk_.data() + pos_;
        const char* stop = chunk_.data() + end_;
        const char* newline = std::find(begin, stop, '\n');
        const std::size_t take = static_cast<std::size_t>(newline - begin);
        if (!tooLong) {
            if (line.size() + take > maxLine_ + 1) { // +1: room for a "\r" before the newline
                tooLong = true;
                line.clear();
                line.shrink_to_fit();
            } else {
                line.append(begin, take);
            }
        }
        pos_ += take;
        if (newline != stop) {
            ++pos_;
            break;
        }
    }
    ++lineNumber_;
    if (!tooLong && !line.empty() && line.back() == '\r') line.pop_back();
    // With a limit of 4, "abcd\r" passes the check in the loop and is 4 long by now, while "abcde"
    // passes it too and is refused here.
    if (!tooLong && line.size() > maxLine_) tooLong = true;
    if (tooLong) {
        line.clear();
        return Result::TooLong;
    }
    return Result::Line;
}

// One write may take only part of the text, so done marks where the next one goes on.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace app
