#pragma once

#include "app/PlaySpec.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The most frames --frames or --seconds may ask for (2^53: whole numbers a double holds exactly).
inline constexpr double kMaxFrames = 9007199254740992.0;

// Everything the command line can set. Later subsystems add their fields and table rows.
struct Options {
    bool headless = false;
    double frameTime = 1.0 / 60.0;
    bool frameTimeGiven = false; // --dt: a windowed run then steps by it too instead of the clock
    std::uint64_t seed = 1;
    std::string dataDir;    // empty: $XDG_DATA_HOME/stuntgame or ~/.local/share/stuntgame
    std::string contentDir; // empty: found beside the binary, under the install prefix or in the source tree
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string logLevel = "info";
    bool help = false;
    bool version = false;
    bool automation = false;         // JSON lines on stdin, answers on stdout
    std::string script;              // run these JSON lines, then exit
    std::optional<PlaySpec> play;    // start in "GamePlay" with this selection
    bool demo = false;               // the autopilot plays levels by itself
    bool offline = false;            // the simulated services start unreachable
    std::vector<std::string> remote; // "KEY=VALUE" server values of the remote switches
    std::string screenshot;          // windowed: a PNG of the last frame
    bool analyticsReport = false;    // print the event counts of the saved analytics outbox
    std::string platform = "phone";  // vehicle input rules: "phone" (on-screen controls) or "desktop" (axes)
    std::string record;              // write a recording of the --play level run to this file
    std::string replay;              // play this recording back and check it
    bool bestRuns = false;           // keep each level's best run and show its ghost
};

// One row of the option table: the flag, its argument's name (empty for a switch), its help
// line, and how it is stored. A handler throws std::invalid_argument for a malformed value.
struct OptionSpec {
    const char* flag;
    const char* argument;
    const char* help;
    std::function<void(Options&, std::string_view)> apply;
};

const std::vector<OptionSpec>& OptionTable();

// Parses argv[1..]; throws std::invalid_argument with a message naming the argument, or the
// combination of arguments that cannot go together.
Options ParseCommandLine(int argc, const char* const* argv);
std::string Usage();

} // namespace app
