// The real game binary in a window: under a virtual X screen it draws a level and writes a
// screenshot of it; without any display it refuses to start, saying how to run it instead. Run
// headless, its automation driver photographs the game off screen without changing the run.
#include "testkit/Png.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

struct Outcome {
    int exitCode = -1;  // 128 + n for signal n
    std::string errors; // what it wrote to stderr
};

// Runs the command with this process's environment minus `unset` and plus `add` ("NAME=value"),
// stdout and stderr into files, bounded by coreutils' timeout so a hung child fails the test
// instead of blocking it.
Outcome RunCommand(std::vector<std::string> args, const std::vector<std::string_view>& unset,
                   const testkit::TempDir& scratch, std::vector<std::string> add = {}) {
    args.insert(args.begin(), {"timeout", "-k", "10", "300"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        bool keep = true;
        for (std::string_view name : unset)
            keep = keep && !(entry.starts_with(name) && entry.substr(name.size()).starts_with("="));
        if (keep) env.push_back(*e);
    }
    for (std::string& entry : add)
        env.push_back(entry.data());
    env.push_back(nullptr);

    const std::string out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    Outcome outcome;
    if (spawned != 0) {
        outcome.errors = "cannot start " + args[0];
        return outcome;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(err);
    outcome.errors.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

// Variables that would point the game at a display other than the one the test gives it.
const std::vector<std::string_view> kDisplayVariables{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

using testkit::Image;
using testkit::ReadPng;

std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t DistinctColours(const Image& image) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        colours.insert(unsigned{image.rgb[i]} << 16 | unsigned{image.rgb[i + 1]} << 8 | image.rgb[i + 2]);
    return colours.size();
}

std::array<double, 3> MeanColour(const Image& image, int fromRow, int toRow) {
    std::array<double, 3> sum{};
    long long n = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width; x += 2, ++n)
            for (int c = 0; c < 3; ++c)
                sum[static_cast<std::size_t>(c)] += image.At(x, y)[c];
    for (double& v : sum)
        v /= static_cast<double>(std::max(1LL, n));
    return sum;
}

// Every sky (day, sunset, cloudy, night) is bluest at the top; ground, road and props are not blue.
bool SkyColoured(const unsigned char* p) { return p[2] >= p[0] + 8 && p[2] >= p[1]; }

double SkyShare(const Image& image, int fromRow, int toRow) {
    long long sky = 0, all = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width; x += 2, ++all)
            sky += SkyColoured(image.At(x, y)) ? 1 : 0;
    return all ? static_cast<double>(sky) / static_cast<double>(all) : 0;
}

TEST(WindowedSmoke, UnderAVirtualScreenItDrawsALevelWithSkyAndGround) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb), so no virtual screen";
    testkit::TempDir scratch;
    const std::string shot = scratch / "frame.png";
    // In a sanitizer build the windowed game still checks every memory access, but not leaks: the
    // system's GL, X and D-Bus libraries hold allocations to the end, some in drivers already
    // unloaded by then, which no suppression can name.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // A fixed frame time: the frame shows the same moment of the level however slow the build runs.
    const Outcome run = RunCommand({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", STUNT_BINARY, "--play",
                                    "0:0:0", "--frames", "120", "--dt", "0.0166667", "--screenshot", shot,
                                    "--data-dir", scratch / "data"},
                                   {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS"}, scratch,
                                   {std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const Image image = ReadPng(shot);
    ASSERT_EQ(image.width, 1280) << run.errors;
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(DistinctColours(image), 500u)
        << "a lit, fogged 3D scene has far more colours than a blank or flat frame";
    EXPECT_GT(SkyShare(image, 0, image.height / 10), 0.6) << "the top of the frame is sky";
    EXPECT_LT(SkyShare(image, image.height / 2, image.height), 0.75) << "the lower half shows ground";
}

// The first frame on screen is the whole splash screen (its title and its bar drawn, not a blank
// or half-drawn window), though the font and the sound device are made ready off its path; at
// debug level the game says where the time to it went.
TEST(WindowedSmoke, TheFirstFrameIsTheWholeSplashAndTheStartUpLineSaysWhereTheTimeWent) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb), so no virtual screen";
    testkit::TempDir scratch;
    const std::string shot = scratch / "first.png";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const Outcome run = RunCommand({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", STUNT_BINARY, "--frames", "1",
                                    "--screenshot", shot, "--log-level", "debug", "--data-dir", scratch / "data"},
                                   {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS"}, scratch,
                                   {std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* part : {"start-up to the first frame: program loaded", "window and GL context",
                             "first frame", "total", "font atlas"})
        EXPECT_NE(run.errors.find(part), std::string::npos) << part << " in:\n" << run.errors;

    const Image image = ReadPng(shot);
    ASSERT_EQ(image.width, 1280) << run.errors;
    const auto warm = [&](int fromRow, int toRow) { // the title's yellow, the bar's orange
        long long n = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < image.width; ++x)
                n += image.At(x, y)[0] > 200 && image.At(x, y)[1] > 120 && image.At(x, y)[2] < 90 ? 1 : 0;
        return n;
    };
    EXPECT_GT(warm(0, image.height / 2), 5000) << "the title";
    EXPECT_GT(warm(image.height / 2, image.height), 5000) << "the loading bar";
}

TEST(WindowedSmoke, WithoutADisplayItExitsWithCodeThreeAndSaysWhatToDo) {
    testkit::TempDir scratch;
    const Outcome run =
        RunCommand({STUNT_BINARY, "--data-dir", scratch / "data"}, kDisplayVariables, scratch);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("--headless"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(scratch / "data")) << "it stops before touching its data folder";
}

// A career level played over the automation driver with no display at all: the screenshot
// operation draws the frame off screen at the game's layout size, and the run that was
// photographed ends exactly where the same run without pictures ends.
TEST(OffscreenScreenshot, TheDriverPhotographsAHeadlessRunWithoutChangingIt) {
    testkit::TempDir scratch;
    const std::string shot = scratch / "shot.png";
    const std::string play = R"({"op":"play","type":0,"submode":2,"level":3,"vehicle":0})";
    const std::string drive = R"({"op":"input","control":"throttle","value":1})";
    const std::string opening = R"({"op":"step","frames":720})"; // cut scene and start lights
    const std::string step = R"({"op":"step","frames":240})";
    const std::string where = R"({"op":"get","target":"VehicleController","field":"m_speed"})";
    const std::string photo = R"({"op":"screenshot","file":")" + shot + R"("})";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0";
    auto runScript = [&](const std::string& name, const std::vector<std::string>& lines) {
        std::ofstream(scratch / name) << [&] {
            std::string text;
            for (const std::string& line : lines)
                text += line + "\n";
            return text;
        }();
        const Outcome run = RunCommand({STUNT_BINARY, "--headless", "--dt", "0.0166667", "--seed", "7",
                                        "--script", scratch / name, "--data-dir", scratch / (name + ".data")},
                                       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS"},
                                       scratch, {noLeakCheck});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return ReadFile(scratch / "stdout.txt");
    };
    const std::string plain = runScript("plain.txt", {play, opening, drive, step, step, where});
    const std::string photographed =
        runScript("photo.txt", {play, opening, drive, photo, step, photo, step, where});

    const Image image = ReadPng(shot);
    ASSERT_EQ(image.width, 1920) << photographed;
    ASSERT_EQ(image.height, 1080);
    EXPECT_GT(DistinctColours(image), 500u);
    // Whatever the level's sky, the sky at the top and the road below look nothing alike (the
    // sunset's violet against grey asphalt, white and red kerbs and the HUD: about 40 apart).
    const auto top = MeanColour(image, 0, image.height / 10),
               bottom = MeanColour(image, image.height / 2, image.height);
    EXPECT_GT(std::abs(top[0] - bottom[0]) + std::abs(top[1] - bottom[1]) + std::abs(top[2] - bottom[2]),
              30.0);

    auto lastLine = [](const std::string& answers) {
        const std::size_t end = answers.find_last_not_of('\n');
        return answers.substr(answers.rfind('\n', end) + 1, end + 1 - (answers.rfind('\n', end) + 1));
    };
    EXPECT_NE(lastLine(plain).find("\"ok\":true"), std::string::npos) << plain;
    EXPECT_EQ(lastLine(plain).find("\"value\":0.0}"), std::string::npos) << "the car is under way: " << plain;
    EXPECT_EQ(lastLine(plain), lastLine(photographed)) << "taking pictures changed the run";
}

// Share of pixels too dark to show anything: a view from inside the road or under it.
double DarkShare(const Image& image) {
    long long dark = 0, all = 0;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3 * 7, ++all)
        dark += image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2] < 60 ? 1 : 0;
    return all ? static_cast<double>(dark) / static_cast<double>(all) : 1;
}

// What a player would notice in the off-screen pictures of a level: after the car drops off the
// track and is put back on it the view still shows the level (the camera is never left inside
// the road), the HUD's labels are there, and a result panel labels its numbers.
TEST(OffscreenScreenshot, AfterARespawnTheViewShowsTheLevelAndTheHudIsLabelled) {
    testkit::TempDir scratch;
    auto shot = [&](const std::string& name) {
        return R"({"op":"screenshot","file":")" + (scratch / name).string() + R"("})";
    };
    auto text = [](const std::string& path) { return R"({"op":"find","path":")" + path + R"("})"; };
    const std::vector<std::string> lines = {
        R"({"op":"play","type":0,"submode":0,"level":0,"vehicle":0})",
        R"({"op":"step","seconds":14})", // the opening and the start lights
        R"({"op":"input","control":"throttle","value":1})",
        R"({"op":"step","seconds":2})",
        shot("driving.png"),
        // Off the side of the raised road: the water below puts the car back at its last save point.
        R"({"op":"input","control":"steer","value":1})",
        R"({"op":"step","seconds":6})",
        R"({"op":"input","control":"steer","value":0})",
        R"({"op":"input","control":"throttle","value":0})",
        R"({"op":"step","seconds":0.5})",
        shot("respawned.png"),
        text("/Canvas/HUD/Top/NitroLabel"),
        text("/Canvas/HUD/Top/SpeedUnit"),
        text("/Canvas/HUD/Top/TimerGroup/Timer/TimeLabel"),
        R"({"op":"call","target":"GameManager","method":"MissionComplete"})",
        R"({"op":"step","seconds":3})",
        R"({"op":"click","path":"/Canvas/EndPanels/RewardedPanel/NoThanks"})", // the x3 offer comes first
        R"({"op":"step","seconds":4})",
        shot("result.png"),
        text("/Canvas/EndPanels/MissionCompletePanel/Caption0"),
        text("/Canvas/EndPanels/MissionCompletePanel/Caption1"),
        text("/Canvas/EndPanels/MissionCompletePanel/Caption2"),
    };
    std::string script;
    for (const std::string& line : lines)
        script += line + "\n";
    std::ofstream(scratch / "script.txt") << script;
    const char* asan = std::getenv("ASAN_OPTIONS");
    const Outcome run = RunCommand({STUNT_BINARY, "--headless", "--dt", "0.0166667", "--seed", "3",
                                    "--script", scratch / "script.txt", "--data-dir", scratch / "data"},
                                   {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS"}, scratch,
                                   {std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string answers = ReadFile(scratch / "stdout.txt");

    for (const char* name : {"driving.png", "respawned.png"}) {
        SCOPED_TRACE(name);
        const Image image = ReadPng(scratch / name);
        ASSERT_EQ(image.width, 1920) << answers;
        EXPECT_GT(DistinctColours(image), 2000u) << "a lit, shadowed scene with its HUD";
        EXPECT_LT(DarkShare(image), 0.2) << "no black frame";
        EXPECT_GT(SkyShare(image, 0, image.height / 8), 0.3) << "the sky stays in view above the road";
    }
    // Each label is found, shown and says what it names.
    std::vector<std::string> found;
    for (std::size_t at = 0, end; (end = answers.find('\n', at)) != std::string::npos; at = end + 1)
        found.push_back(answers.substr(at, end - at));
    for (const char* label : {"NITRO", "KM/H", "TIME", "Level reward", "Coins collected", "Total"}) {
        const std::string wanted = std::string("\"text\":\"") + label + "\"";
        const auto line = std::find_if(found.begin(), found.end(), [&](const std::string& l) {
            return l.find(wanted) != std::string::npos;
        });
        ASSERT_NE(line, found.end()) << label << " in " << answers;
        EXPECT_NE(line->find("\"activeInHierarchy\":true"), std::string::npos) << *line;
    }
    EXPECT_GT(DistinctColours(ReadPng(scratch / "result.png")), 300u);
}

} // namespace
