#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

// Reads newline-terminated lines from a file descriptor in fixed chunks. A line longer than the
// limit is skipped up to its newline without being held in memory, and reported as too long.
class LineReader {
public:
    enum class Result { Line, TooLong, End };

    LineReader(int fd, std::size_t maxLineBytes);

    // The next line without its "\n" (or "\r\n"). A last line without a newline still counts.
    Result Next(std::string& line);
    // 1-based number of the line Next returned last.
    long long lineNumber() const { return lineNumber_; }

private:
    bool Fill(); // false at end of input or on a read error

    int fd_;
    std::size_t maxLine_;
    std::vector<char> chunk_;
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    long long lineNumber_ = 0;
};

// Writes all of `text` to the descriptor; false when it cannot (the reader went away).
bool WriteAll(int fd, const std::string& text);

} // namespace app
