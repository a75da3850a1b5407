/*
 * Turns the command line into an Options value and builds the usage text, both from one table
 * whose rows pair a flag with its help and a function that stores its value. ParseCommandLine
 * first applies the rows in the order of the arguments, then checks combinations on the finished
 * result, so it does not matter which of two conflicting flags came first. Input refused here is
 * reported by throwing std::invalid_argument with a message that names the problem, and no Options
 * value is returned.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

// The whole text must be the number: "12x" stops at the x, leaves ptr short of the end and is
// refused. Empty text, leading spaces, a leading plus sign and values out of range for N are
// refused as well, and so is a minus sign when N is unsigned.
template <class N> N ParseNumber(std::string_view flag, std::string_view text) {
    N value{};
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument(std::string(flag) + " expects a number, not '" + std::string(text) + "'");
    return value;
}

double ParsePositive(std::string_view flag, std::string_view text) {
    const double v = ParseNumber<double>(flag, text);
    // Written as !(v > 0) so that NaN fails too; std::from_chars accepts "nan" and "inf", which is
    // why both tests are needed.
    if (!(v > 0) || !std::isfinite(v))
        throw std::invalid_argument(std::string(flag) + " must be greater than 0");
    return v;
}

} // namespace

// Built once on the first call and kept, so pointers to its rows stay valid. A new row is picked
// up by the parser and the help text alike, and the order of the rows is the order of the help.
const std::vector<OptionSpec>& OptionTable() {
    static const std::vector<OptionSpec> table = {
        {"--headless", "", "run without a window or sound device, with a fixed frame time",
         [](Options& o, std::string_view) { o.headless = true; }},
        {"--dt", "SECONDS", "frame time of the game (headless default 1/60; windowed: measured unless given)",
         [](Options& o, std::string_view v) {
             o.frameTime = ParsePositive("--dt", v);
             // Lets the caller tell a frame time that was asked for from the default, even when
             // the two are equal.
             o.frameTimeGiven = true;
             if (o.frameTime > 1.0) throw std::invalid_argument("--dt must be at most 1 second");
         }},
        {"--seed", "N", "seed of the game's random numbers (default 1)",
         [](Options& o, std::string_view v) { o.seed = ParseNumber<std::uint64_t>("--seed", v); }},
        {"--data-dir", "DIR", "folder of the saved progress (default $XDG_DATA_HOME/stuntgame)",
         [](Options& o, std::string_view v) {
             if (v.empty()) throw std::invalid_argument("--data-dir needs a folder");
             o.dataDir = v;
         }},
        {"--content-dir", "DIR",
         "folder of the game's content (default: the installed one, else the one it was built with)",
         [](Options& o, std::string_view v) { o.contentDir = v; }},
        {"--frames", "N", "run N frames, then exit",
         [](Options& o, std::string_view v) {
             // Read as a signed number so that "-5" gets the message about negative counts instead
             // of "expects a number"; 0 is accepted.
             o.frames = ParseNumber<long long>("--frames", v);
             if (*o.frames < 0) throw std::invalid_argument("--frames must not be negative");
         }},
        {"--screenshot", "FILE",
         "write a PNG of the last frame (after --frames N or --seconds S, or at exit; headless: drawn off "
         "screen)",
         [](Options& o, std::string_view v) {
             if (v.empty()) throw std::invalid_argument("--screenshot needs a file name");
             o.screenshot = v;
         }},
        {"--seconds", "S", "run S seconds of game frames, then exit",
         [](Options& o, std::string_view v) { o.seconds = ParsePositive("--seconds", v); }},
        {"--log-level", "LEVEL", "debug, info, warning, error or off (default info)",
         [](Options& o, std::string_view v) {
             if (v != "debug" && v != "info" && v != "warning" && v != "error" && v != "off")
                 throw std::invalid_argument("--log-level must be debug, info, warning, error or off");
             o.logLevel = v;
         }},
        {"--automation", "", "answer JSON requests on stdin, one per line (implies --headless)",
         [](Options& o, std::string_view) { o.automation = o.headless = true; }},
        {"--script", "FILE", "run the JSON requests of FILE, stop at the first failure (implies --headless)",
         [](Options& o, std::string_view v) {
             if (v.empty()) throw std::invalid_argument("--script needs a file");
             o.script = v;
             // Setting headless here, and not in the caller, lets the checks after parsing see it:
             // --script with --record and --play passes without a separate --headless.
             o.headless = true;
         }},
        {"--play", "T:S:L[:V]", "start in the game with game type T, sub-mode S, level L (and vehicle V)",
         [](Options& o, std::string_view v) {
             o.play = ParsePlaySpec(v);
             try {
                 ValidatePlaySpec(*o.play);
             } catch (const std::invalid_argument& e) {
                 // Puts the flag's name in front of the validator's message. ParsePlaySpec is
                 // called outside the try, so its own errors pass through unchanged.
                 throw std::invalid_argument(std::string("--play: ") + e.what());
             }
         }},
        {"--demo", "", "let the autopilot play levels and print one line per level",
         [](Options& o, std::string_view) { o.demo = true; }},
        {"--offline", "", "start with the network unreachable",
         [](Options& o, std::string_view) { o.offline = true; }},
        {"--remote", "KEY=VALUE", "server value of a remote switch (repeatable)",
         [](Options& o, std::string_view v) {
             // Only the first '=' matters, and it may not come first because the key would be
             // empty. "KEY=" is accepted, with an empty value.
             const auto eq = v.find('=');
             if (eq == std::string_view::npos || eq == 0)
                 throw std::invalid_argument("--remote expects KEY=VALUE, not '" + std::string(v) + "'");
             // Repeated flags add entries here, where a repeated --seed or --frames simply
             // overwrites the earlier value.
             o.remote.emplace_back(v);
         }},
        {"--platform", "NAME",
         "vehicle input rules: phone (on-screen controls, the default) or desktop (axes, reset key)",
         [](Options& o, std::string_view v) {
             if (v != "phone" && v != "desktop")
                 throw std::invalid_argument("--platform must be phone or desktop");
             o.platform = v;
         }},
        {"--record", "FILE",
         "record the --play level run (controls and state hashes) into FILE, written at the end",
         [](Options& o, std::string_view v) {
             if (v.empty()) throw std::invalid_argument("--record needs a file name");
             o.record = v;
         }},
        {"--replay", "FILE",
         "play a recording back and check it (in the window when there is a display, headless with "
         "--headless); exit 1 at the first second that differs",
         [](Options& o, std::string_view v) {
             if (v.empty()) throw std::invalid_argument("--replay needs a file name");
             o.replay = v;
         }},
        {"--best-runs", "",
         "keep each level's fastest won run and show it as a ghost (always on in the window)",
         [](Options& o, std::string_view) { o.bestRuns = true; }},
        {"--analytics-report", "", "print the count of every analytics event in the data folder, then exit",
         [](Options& o, std::string_view) { o.analyticsReport = true; }},
        {"--help", "", "show this help", [](Options& o, std::string_view) { o.help = true; }},
        {"--version", "", "show the version", [](Options& o, std::string_view) { o.version = true; }},
    };
    return table;
}

// Starts at index 1 to skip the program name. --help and --version only set flags, so the
// remaining arguments are still parsed and a wrong one still throws.
Options ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    const auto& table = OptionTable();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInline = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            // The split is at the first '=', so "--remote=fuel=3" gives the flag "--remote" and
            // the value "fuel=3".
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const OptionSpec* spec = nullptr;
        for (const auto& row : table)
            if (arg == row.flag) spec = &row;
        if (!spec) throw std::invalid_argument("unknown argument '" + std::string(argv[i]) + "'");
        // An empty argument name in the table marks a flag that is a plain switch.
        const bool takesValue = spec->argument[0] != '\0';
        if (!takesValue) {
            // hasInline is needed because "--demo=" and "--demo" both leave inlineValue empty, and
            // only the first is an error.
            if (hasInline) throw std::invalid_argument(std::string(spec->flag) + " takes no value");
            spec->apply(options, {});
            continue;
        }
        if (!hasInline) {
            if (i + 1 >= argc)
                throw std::invalid_argument(std::string(spec->flag) + " needs " + spec->argument);
            // The next argument is taken as the value whatever it looks like, and the loop skips
            // it. "--frames -5" thus reaches the row's own range check, and "--seed --demo" fails
            // as a bad number.
            inlineValue = argv[++i];
        }
        spec->apply(options, inlineValue);
    }
    // The combination checks wait until the loop is over, because a conflicting flag may come
    // later on the line.
    if (options.automation && !options.script.empty())
        throw std::invalid_argument("--automation and --script cannot be combined");
    if (options.demo && (options.automation || !options.script.empty()))
        throw std::invalid_argument("--demo cannot be combined with --automation or --script");
    if (!options.record.empty()) {
        if (!options.play)
            throw std::invalid_argument(
                "--record needs --play: a recording holds one level run from its start");
        // Tests the final headless flag, which --automation and --script have already set in their
        // rows.
        if (!options.headless)
            throw std::invalid_argument(
                "--record works in headless runs (--headless, --automation, --script)");
        if (options.demo) throw std::invalid_argument("--record cannot be combined with --demo");
    }
    if (options.bestRuns && options.demo)
        throw std::invalid_argument("--best-runs cannot be combined with --demo: the autopilot keeps nothing");
    // A screenshot is refused only for a headless replay; a replay in the window may still take
    // one.
    if (!options.replay.empty() &&
        (options.play || options.demo || options.automation || !options.script.empty() ||
         !options.record.empty() || (options.headless && !options.screenshot.empty())))
        throw std::invalid_argument("--replay cannot be combined with --play, --demo, --automation, "
                                    "--script, --record, or --screenshot when headless: the "
                                    "recording says what runs");
    if (!options.screenshot.empty()) {
        if (options.automation || !options.script.empty())
            throw std::invalid_argument("--screenshot cannot be combined with --automation or --script: use "
                                        "the 'screenshot' request");
        if (options.demo || options.analyticsReport)
            throw std::invalid_argument("--screenshot cannot be combined with --demo or --analytics-report");
#if !STUNT_HAS_RENDER
        // Without the renderer a --screenshot request ends here, but only after the checks above
        // have had the chance to report a bad combination.
        throw std::invalid_argument("--screenshot needs the renderer (a build with STUNT_BUILD_RENDER=ON)");
#endif
    }
    // Checked once the frame time is known: the count of frames must fit the frame counter.
    if (options.seconds && *options.seconds / options.frameTime >= kMaxFrames)
        throw std::invalid_argument("--seconds is too large: at most " +
                                    std::to_string(static_cast<long long>(kMaxFrames * options.frameTime)) +
                                    " seconds at this frame time");
    return options;
}

std::string Usage() {
    std::ostringstream out;
    out << "usage: stuntgame [options]\n\noptions:\n";
    for (const auto& row : OptionTable()) {
        std::string left =
            std::string("  ") + row.flag + (row.argument[0] ? std::string(" ") + row.argument : "");
        // Pads short entries so that the help texts line up: "  --dt SECONDS" has 14 characters
        // and gets 14 spaces. An entry of 28 or more would get two spaces instead, so that it
        // never runs into its help text.
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "  ";
        out << left << row.help << "\n";
    }
    return out.str();
}

} // namespace app
