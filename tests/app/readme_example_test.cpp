// The README's example commands, run exactly as printed from a folder laid out like the
// repository after ./scripts/play.sh (build/src/app/stuntgame is the binary under test), so the
// README cannot drift from the binary: each must exit 0, every JSON answer must be ok, and every
// PNG it names must be written.
#include "testkit/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace apptest {
namespace {

const std::filesystem::path kReadme = std::filesystem::path(STUNT_CONTENT_DIR).parent_path() / "README.md";

// The fenced blocks that follow a "<!-- readme-example" marker, verbatim.
std::vector<std::string> MarkedExamples() {
    std::ifstream in(kReadme);
    std::vector<std::string> examples;
    std::string line;
    bool marked = false, inside = false;
    std::string block;
    while (std::getline(in, line)) {
        if (inside) {
            if (line.rfind("```", 0) == 0) {
                examples.push_back(block);
                block.clear();
                inside = marked = false;
            } else {
                block += line + "\n";
            }
        } else if (line.rfind("<!-- readme-example", 0) == 0) {
            marked = true;
        } else if (marked && line.rfind("```", 0) == 0) {
            inside = true;
        }
    }
    return examples;
}

struct Outcome {
    int exitCode = -1;
    std::vector<std::string> lines;
};

Outcome RunInRepositoryLayout(const testkit::TempDir& root, const std::string& command) {
    std::ofstream(root / "example.sh") << command;
    // Under AddressSanitizer the leak check stays off for the example: the GL driver behind the
    // off-screen picture keeps its own allocations to the end of the process.
    const std::string shell =
        "cd '" + root.path().string() + "' && XDG_DATA_HOME='" + (root / "data").string() +
        "' ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" bash ./example.sh 2>stderr.txt";
    Outcome outcome;
    FILE* pipe = ::popen(shell.c_str(), "r");
    if (!pipe) return outcome;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        outcome.lines.push_back(line);
    return outcome;
}

bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    return in && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(ReadmeExamples, EveryMarkedCommandRunsAsPrinted) {
    const std::vector<std::string> examples = MarkedExamples();
    ASSERT_GE(examples.size(), 2u) << "no marked examples found in " << kReadme;
    bool sawAutomation = false;
    for (const std::string& command : examples) {
        SCOPED_TRACE(command);
        testkit::TempDir root;
        std::filesystem::create_directories(root.path() / "build/src/app");
        std::filesystem::create_symlink(STUNT_BINARY, root.path() / "build/src/app/stuntgame");

        const Outcome outcome = RunInRepositoryLayout(root, command);
        std::ifstream errors(root / "stderr.txt");
        const std::string stderrText{std::istreambuf_iterator<char>(errors), {}};
        ASSERT_EQ(outcome.exitCode, 0) << stderrText;

        if (command.find("--automation") != std::string::npos) {
            sawAutomation = true;
            const auto requests = static_cast<std::size_t>(std::count(command.begin(), command.end(), '{'));
            ASSERT_EQ(outcome.lines.size(), requests) << "one answer per request";
            for (const std::string& line : outcome.lines) {
                const auto answer = nlohmann::json::parse(line, nullptr, false);
                ASSERT_FALSE(answer.is_discarded()) << "stdout holds only answers: " << line;
                EXPECT_TRUE(answer.value("ok", false)) << line;
            }
        } else {
            EXPECT_TRUE(outcome.lines.empty())
                << "a plain run prints nothing on stdout: " << outcome.lines[0];
        }
        EXPECT_TRUE(stderrText.empty()) << "nothing but what was asked for: " << stderrText;

        const std::regex png(R"(([\w.-]+\.png))");
        for (std::sregex_iterator it(command.begin(), command.end(), png), end; it != end; ++it)
            EXPECT_TRUE(IsPng(root.path() / (*it)[1].str())) << (*it)[1].str() << " was not written";
    }
    EXPECT_TRUE(sawAutomation) << "the README shows the automation driver";
}

} // namespace
} // namespace apptest
