/*
 * Runs text through a line reader on a real file descriptor and compares the whole sequence of
 * results, so order, count and content are checked at once.
 */
#include "app/automation/LineReader.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

using Result = app::LineReader::Result;

struct Read {
    Result result;
    std::string line;
    bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(const std::string& content, std::size_t limit) {
    testkit::TempDir dir;
    const std::string file = dir / "lines";
    // The unnamed stream is destroyed at the end of this statement, which flushes the text before
    // open reads it; binary mode keeps \r\n as written.
    std::ofstream(file, std::ios::binary) << content;
    const int fd = ::open(file.c_str(), O_RDONLY);
    app::LineReader reader(fd, limit);
    std::vector<Read> out;
    std::string line;
    for (Result r; (r = reader.Next(line)) != Result::End;)
        out.push_back({r, line});
    ::close(fd);
    return out;
}

TEST(LineReader, SplitsLinesAndSkipsLongOnesWhole) {
    const std::string big(200 * 1024, 'x'); // spans several reads
    // With a limit of 10, ten digits still pass and eleven are TooLong with an empty line. The
    // final "last" counts without a newline.
    EXPECT_EQ(ReadAll("a\r\nbb\n\n0123456789\n01234567890\n" + big + "\nlast", 10),
              (std::vector<Read>{{Result::Line, "a"},
                                 {Result::Line, "bb"},
                                 {Result::Line, ""},
                                 {Result::Line, "0123456789"},
                                 {Result::TooLong, ""},
                                 {Result::TooLong, ""},
                                 {Result::Line, "last"}}));
    const auto reads = ReadAll(big + "\n" + big, big.size());
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].line, big);
    EXPECT_EQ(reads[1].line, big);
    EXPECT_TRUE(ReadAll("", 10).empty());
}

} // namespace
