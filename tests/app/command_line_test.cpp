/*
 * Checks the command line parser by feeding it argument lists and comparing either the parsed
 * options or the text of a refusal. Parse builds the argc/argv pair and calls the parser; Refusal
 * goes through Parse and turns a thrown std::invalid_argument into its message, in which the tests
 * look for a fragment. The play tests run over tables of cases, the others over short argument
 * lists.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

app::Options Parse(std::vector<std::string> args) {
    // The program name takes slot 0, as in a real argv. It has to go in before the pointers are
    // collected, since inserting moves the strings and would leave earlier c_str() pointers
    // dangling.
    args.insert(args.begin(), "stuntgame");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::string Refusal(const std::vector<std::string>& args) {
    try {
        Parse(args);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    // Contains none of the fragments the tests search for, so a command line accepted by mistake
    // fails the check. Exceptions of other types are not caught and fail the test too.
    return "(accepted)";
}

TEST(PlayOption, AcceptsEachGameTypesOwnRanges) {
    // "0:3:59:34" reads as type 0, sub-mode 3, level 59, vehicle 34. An empty vehicle means none
    // was named, which differs from the vehicle 0 of "5:16:29:0".
    const struct {
        const char* text;
        int type, submode, level;
        std::optional<int> vehicle;
    } accepted[] = {
        {"0:0:0", 0, 0, 0, {}},      {"0:3:59:34", 0, 3, 59, 34}, {"1:0:0", 1, 0, 0, {}},
        {"2:7:9", 2, 7, 9, {}},      {"3:8:19", 3, 8, 19, {}},    {"4:15:10", 4, 15, 10, {}},
        {"5:16:29:0", 5, 16, 29, 0}, {"6:20:0", 6, 20, 0, {}},    {"7:21:29", 7, 21, 29, {}},
    };
    for (const auto& c : accepted) {
        const auto play = Parse({"--play", c.text}).play;
        ASSERT_TRUE(play) << c.text;
        EXPECT_EQ(play->type, c.type) << c.text;
        EXPECT_EQ(play->submode, c.submode) << c.text;
        EXPECT_EQ(play->level, c.level) << c.text;
        EXPECT_EQ(play->vehicle, c.vehicle) << c.text;
    }
}

TEST(PlayOption, RefusesNumbersOutsideTheGamesRangesNamingThem) {
    // Sub-modes belong to one type: 4 is refused under type 0, while "2:4:10" gets past it to the
    // level check.
    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"8:0:0", "game type 8 is outside 0 to 7"},
        {"-1:0:0", "game type -1 is outside 0 to 7"},
        {"0:4:0", "sub-mode 4 does not belong to game type 0 (Challenge Mode): use 0 to 3"},
        {"1:3:0", "sub-mode 3 does not belong to game type 1 (Free Mode): use 0"},
        {"5:17:0", "sub-mode 17 does not belong to game type 5 (Parking Mode): use 16"},
        {"7:17:0", "use 18 to 21"},
        {"0:0:60", "level 60 does not exist in game type 0 (Challenge Mode): use 0 to 59"},
        {"2:4:10", "level 10 does not exist in game type 2 (Multiplayer Mode): use 0 to 9"},
        {"6:17:1", "use 0"},
        {"0:0:0:35", "vehicle 35 is outside 0 to 34"},
        {"0:0", "expects TYPE:SUBMODE:LEVEL[:VEHICLE]"},
        {"0:0:0:0:0", "expects TYPE:SUBMODE:LEVEL[:VEHICLE]"},
        {"0:x:0", "SUBMODE must be a whole number, not 'x'"},
        {"0::0", "SUBMODE must be a whole number, not ''"},
        {"0:0:99999999999", "LEVEL must be a whole number"},
    };
    for (const auto& c : refused) {
        const std::string message = Refusal({"--play", c.text});
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << ": " << message;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the option's name.
        EXPECT_EQ(message.rfind("--play", 0), 0u) << message;
    }
}

TEST(CommandLine, ModesImplyHeadlessAndRefuseEachOther) {
    EXPECT_TRUE(Parse({"--automation"}).headless);
    EXPECT_EQ(Parse({"--script=run.jsonl"}).script, "run.jsonl");
    EXPECT_EQ(Parse({"--remote", "Ads_Status=0", "--remote=Appopen_Status=1"}).remote,
              (std::vector<std::string>{"Ads_Status=0", "Appopen_Status=1"}));
    EXPECT_NE(Refusal({"--automation", "--script", "x"}).find("cannot be combined"), std::string::npos);
    EXPECT_NE(Refusal({"--demo", "--automation"}).find("cannot be combined"), std::string::npos);
    EXPECT_NE(Refusal({"--remote", "=1"}).find("KEY=VALUE"), std::string::npos);
    // A picture is taken of a plain run; the other modes refuse it rather than ignore it.
    EXPECT_EQ(Parse({"--headless", "--screenshot", "x.png"}).screenshot, "x.png");
    for (const char* mode : {"--automation", "--demo", "--analytics-report"})
        EXPECT_NE(Refusal({mode, "--screenshot", "x.png"}).find("cannot be combined"), std::string::npos)
            << mode;
}

// A run length whose count of frames would not fit the frame counter is refused, whichever of
// --seconds and --dt comes first; the longest that fits is accepted.
TEST(CommandLine, SecondsThatOverflowTheFrameCountAreRefused) {
    // 1e14 seconds at 1e-6 per frame is 1e20 frames, more than 64 bits can count.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--seconds", "1e300"},
                                                                  {"--seconds", "1e14", "--dt", "1e-6"},
                                                                  {"--dt", "1e-6", "--seconds", "1e14"}}) {
        EXPECT_NE(Refusal(args).find("--seconds is too large"), std::string::npos) << args[1];
    }
    EXPECT_EQ(*Parse({"--seconds", "1e12"}).seconds, 1e12);
}

} // namespace
