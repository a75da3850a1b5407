// The automation driver as a test tool meets it: the real binary on pipes.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace apptest {
namespace {

using nlohmann::json;

// Names the test content folder, which supplies the scenes and objects such as /Mover that most
// tests here rely on. The extra arguments go last.
std::vector<std::string> Args(const testkit::TempDir& data, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless",         "--automation",  "--data-dir",
                                  data.path().string(), "--content-dir", STUNT_APP_TEST_CONTENT};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// A missing "ok" counts as false, and the test goes on after a failure.
void ExpectOk(const json& answer) { EXPECT_TRUE(answer.value("ok", false)) << answer.dump(); }

// One session whose later checks build on earlier requests, so the order matters. Debug logging is
// on because a log line that strayed to stdout would be taken by Request as an answer and would
// fail to parse or shift every answer after it.
TEST(AutomationEndToEnd, ServesASessionAndPrintsNothingButAnswers) {
    testkit::TempDir data;
    ChildProcess game(Args(data, {"--log-level", "debug"}));

    json hello = game.Request({{"id", 1}, {"op", "hello"}});
    ExpectOk(hello);
    EXPECT_EQ(hello["id"], 1);
    EXPECT_EQ(hello["scenes"], json::array({"start", "other", "GamePlay"}));
    EXPECT_EQ(hello["scene"], "start");
    EXPECT_FALSE(hello["version"].get<std::string>().empty());

    // The settings store.
    ExpectOk(game.Request({{"op", "store.set"}, {"key", "Coins"}, {"type", "int"}, {"value", 250}}));
    ExpectOk(game.Request({{"op", "store.set"}, {"key", "Vol"}, {"type", "float"}, {"value", 0.1}}));
    ExpectOk(
        game.Request({{"op", "store.set"}, {"key", "CurrentName"}, {"type", "string"}, {"value", "Ann"}}));
    json coins = game.Request({{"op", "store.get"}, {"key", "Coins"}});
    EXPECT_EQ(coins["type"], "int");
    EXPECT_EQ(coins["value"], 250);
    // Compares with the double 0.1 exactly: a value widened from single precision, about
    // 0.1000000015, would fail.
    EXPECT_EQ(game.Request({{"op", "store.get"}, {"key", "Vol"}, {"type", "float"}})["value"], 0.1);
    json asInt = game.Request({{"op", "store.get"}, {"key", "CurrentName"}, {"type", "int"}});
    EXPECT_EQ(asInt["value"], 0) << "a key of another type reads as the default";
    // This flag tells a default of 0 from a 0 that was really saved.
    EXPECT_FALSE(asInt["stored"]);
    // With neither a stored key nor a type in the request there is no default to choose, so the
    // value is null.
    EXPECT_TRUE(game.Request({{"op", "store.get"}, {"key", "Nothing"}})["value"].is_null());
    json dump = game.Request({{"op", "store.dump"}});
    EXPECT_EQ(dump["ints"]["Coins"], 250);
    EXPECT_EQ(dump["strings"]["CurrentName"], "Ann");

    // Objects of the scene.
    json mover = game.Request({{"op", "find"}, {"path", "/Mover"}});
    EXPECT_TRUE(mover["exists"]);
    EXPECT_EQ(mover["tag"], "Player");
    EXPECT_EQ(mover["components"], json::array({"PathFollower"}));
    json label = game.Request({{"op", "find"}, {"path", "/Panel/Label"}});
    // The label's own flag is on, but its parent /Panel is off. Switching the panel on further
    // down must change the second flag.
    EXPECT_TRUE(label["activeSelf"]);
    EXPECT_FALSE(label["activeInHierarchy"]);
    EXPECT_EQ(label["position"], json::array({1.0, 2.0, 3.0}));
    EXPECT_NEAR(label["rotation"][1].get<double>(), 90.0, 1e-3);
    // A bare name finds an object below the root, even an inactive one, and the answer carries its
    // full path.
    EXPECT_EQ(game.Request({{"op", "find"}, {"path", "Label"}})["path"], "/Panel/Label");
    EXPECT_FALSE(game.Request({{"op", "find"}, {"path", "/Nope"}})["exists"]);

    // Frames run before the answer: 60 frames at 6 m/s and 1/60 s move the follower 6 m.
    json step = game.Request({{"op", "step"}, {"frames", 60}});
    EXPECT_EQ(step["frame"], 60);
    EXPECT_NEAR(game.Request({{"op", "find"}, {"path", "/Mover"}})["position"][2].get<double>(), 6.0, 1e-3);

    // Published fields and operations.
    EXPECT_EQ(game.Request({{"op", "get"}, {"target", "PathFollower"}, {"field", "speed"}})["value"], 6.0);
    // The longer form of a target picks the component on one given object, where a bare type name
    // leaves the choice to the driver.
    json path = game.Request(
        {{"op", "get"}, {"target", {{"path", "/Mover"}, {"component", "PathFollower"}}}, {"field", "path"}});
    EXPECT_EQ(path["value"]["path"], "/Path") << "a reference answers as find does";
    // The braces around 12 build the one-element array [12], the argument list of the call.
    ExpectOk(
        game.Request({{"op", "call"}, {"target", "PathFollower"}, {"method", "SetSpeed"}, {"args", {12}}}));
    // Half a second is 30 frames of 1/60 s, so the counter goes from 60 to 90, and at 12 m/s the
    // follower adds 6 m to the 6 m it had.
    EXPECT_EQ(game.Request({{"op", "step"}, {"seconds", 0.5}})["frame"], 90);
    EXPECT_NEAR(game.Request({{"op", "find"}, {"path", "/Mover"}})["position"][2].get<double>(), 12.0, 1e-3);
    // The answer to a set carries the field's new value, so no separate get is needed.
    EXPECT_EQ(
        game.Request({{"op", "set"}, {"target", "PathFollower"}, {"field", "speed"}, {"value", 0}})["value"],
        0.0);
    // "GameObject" in the component's place addresses the object itself, which is how its own
    // SetActive is reached.
    ExpectOk(game.Request({{"op", "call"},
                           {"target", {{"path", "/Panel"}, {"component", "GameObject"}}},
                           {"method", "SetActive"},
                           {"args", {true}}}));
    EXPECT_TRUE(game.Request({{"op", "find"}, {"path", "/Panel/Label"}})["activeInHierarchy"]);

    // Game-wide statics: a refused change leaves everything as it was.
    EXPECT_EQ(game.Request({{"op", "statics"}, {"set", {{"modeno", 3}}}})["modeno"], 3);
    // Carcounter is a valid change and levelchance is not. Keys of a JSON object are kept sorted
    // here, with capitals first, so the valid one comes first and a driver that applied changes
    // one by one would already have written the 2.
    json refused = game.Request({{"op", "statics"}, {"set", {{"Carcounter", 2}, {"levelchance", "x"}}}});
    EXPECT_FALSE(refused["ok"]);
    EXPECT_NE(refused["error"].get<std::string>().find("levelchance"), std::string::npos) << refused.dump();
    EXPECT_EQ(game.Request({{"op", "statics"}})["Carcounter"], 0);

    // Scenes.
    json load = game.Request({{"op", "scene.load"}, {"name", "other"}});
    EXPECT_EQ(load["name"], "other");
    // Each scene has an object the other lacks, so the pair shows that the new scene replaced the
    // old one instead of joining it.
    EXPECT_TRUE(game.Request({{"op", "find"}, {"path", "Marker"}})["exists"]);
    EXPECT_FALSE(game.Request({{"op", "find"}, {"path", "Mover"}})["exists"]);
    EXPECT_EQ(game.Request({{"op", "scene.current"}})["name"], "other");

    ExpectOk(game.Request({{"op", "app.quit"}}));
    // ReadLine returns nothing only when the child has closed stdout, so this also waits for the
    // output to end.
    EXPECT_FALSE(game.ReadLine()) << "nothing follows the last answer";
    EXPECT_EQ(game.Wait(), 0);
    // Wait has drained stderr to its end by now, so the log is complete when it is checked.
    EXPECT_FALSE(game.errors().empty()) << "debug logs go to stderr";
}

// Motion is the probe: the button stops the follower, so an unchanged position after more frames
// shows that a press arrived.
TEST(AutomationEndToEnd, PressesButtonsByPathAndByTouch) {
    testkit::TempDir data;
    ChildProcess game(Args(data));
    const auto z = [&game] {
        return game.Request({{"op", "find"}, {"path", "/Mover"}})["position"][2].get<double>();
    };
    const json caption = game.Request({{"op", "find"}, {"path", "/Canvas/Caption"}});
    EXPECT_EQ(caption["text"], "Hello");
    const json locked = game.Request({{"op", "find"}, {"path", "/Canvas/Locked"}});
    EXPECT_FALSE(locked["interactable"]);
    // 0.25 has an exact binary form, so plain equality holds even after single precision.
    EXPECT_EQ(locked["fill"], 0.25);

    // Each path meets a different refusal: a disabled button, an object outside any shown canvas,
    // a canvas object without a button, and a path with nothing behind it.
    const struct {
        std::string path;
        std::string error;
    } refused[] = {{"/Canvas/Locked", "is not interactable"},
                   {"/Mover", "is not on a shown canvas"},
                   {"/Canvas/Caption", "has no Button"},
                   {"/Canvas/Gone", "no object at"}};
    // An accepted click has no "error", and value() then gives an empty string, so the case fails
    // with its message instead of throwing.
    for (const auto& r : refused) {
        const json answer = game.Request({{"op", "click"}, {"path", r.path}});
        EXPECT_NE(answer.value("error", "").find(r.error), std::string::npos)
            << r.path << ": " << answer.dump();
    }
    const json stop = {{"path", "/Canvas/Stop"}, {"component", "GameObject"}};
    ExpectOk(game.Request({{"op", "call"}, {"target", stop}, {"method", "SetActive"}, {"args", {false}}}));
    EXPECT_NE(game.Request({{"op", "click"}, {"path", "/Canvas/Stop"}})["error"].get<std::string>().find(
                  "is hidden"),
              std::string::npos);
    // The button is shown again because the rest of the test presses it.
    ExpectOk(game.Request({{"op", "call"}, {"target", stop}, {"method", "SetActive"}, {"args", {true}}}));

    // The button's binding pauses the follower.
    game.Request({{"op", "step"}, {"frames", 6}});
    ExpectOk(game.Request({{"op", "click"}, {"path", "/Canvas/Stop"}}));
    // Read straight after the answer and again 6 frames later: equal values require the pause to
    // be in force by the time the click is answered.
    const double stopped = z();
    game.Request({{"op", "step"}, {"frames", 6}});
    EXPECT_EQ(z(), stopped);

    // A tap at the button's place in the 1920x1080 layout presses it as well.
    ExpectOk(game.Request({{"op", "call"}, {"target", "PathFollower"}, {"method", "Resume"}}));
    // The follower has to move again first, or the standstill after the tap would prove nothing.
    // The check that `tapped` is greater than `stopped` confirms that it did.
    game.Request({{"op", "step"}, {"frames", 6}});
    // (960, 540) is the centre of the 1920x1080 layout. The press takes both phases, began and
    // ended, at the same point.
    ExpectOk(game.Request({{"op", "touch"}, {"phase", "began"}, {"x", 960}, {"y", 540}}));
    ExpectOk(game.Request({{"op", "touch"}, {"phase", "ended"}, {"x", 960}, {"y", 540}}));
    const double tapped = z();
    EXPECT_GT(tapped, stopped);
    game.Request({{"op", "step"}, {"frames", 6}});
    EXPECT_EQ(z(), tapped);
    // The error must name the argument at fault, quotes included.
    EXPECT_NE(game.Request({{"op", "touch"}, {"phase", "hover"}, {"x", 1}, {"y", 1}})["error"]
                  .get<std::string>()
                  .find("'phase'"),
              std::string::npos);
}

// Puts the simulated network, ads and remote values into unusual states and checks that the driver
// reports them and the game still runs frames.
TEST(AutomationEndToEnd, DrivesTheSimulatedServicesAndTheApplicationEvents) {
    testkit::TempDir data;
    ChildProcess game(Args(data));
    EXPECT_TRUE(game.Request({{"op", "events"}, {"clear", true}})["events"].is_array());
    ExpectOk(game.Request({{"op", "net.set"}, {"reachable", false}}));
    ExpectOk(game.Request({{"op", "ads.set"},
                           {"network", "primary"},
                           {"format", "interstitial"},
                           {"fill", false},
                           {"error", "No ads meet eCPM floor"},
                           {"hold", true}}));
    // A network set to hold shows in "held", while "fullScreen" stays null because no ad has been
    // shown.
    const json current = game.Request({{"op", "ads.current"}});
    EXPECT_TRUE(current["fullScreen"].is_null()) << current.dump();
    EXPECT_TRUE(current["held"]);
    EXPECT_FALSE(game.Request({{"op", "ads.finish"}})["finished"]) << "nothing is on screen";
    ExpectOk(game.Request({{"op", "remote.set"}, {"values", {{"Ads_Status", false}}}}));
    // Both requests answer with the state they leave behind, and the resume has to come before the
    // step at the end, which runs on a game that is no longer paused.
    EXPECT_TRUE(game.Request({{"op", "app.pause"}})["paused"]);
    EXPECT_FALSE(game.Request({{"op", "app.resume"}})["paused"]);
    // An unknown network is refused by the name of the argument, not by its value.
    const json bad = game.Request({{"op", "ads.set"}, {"network", "third"}, {"format", "banner"}});
    EXPECT_FALSE(bad["ok"]);
    EXPECT_NE(bad["error"].get<std::string>().find("network"), std::string::npos) << bad.dump();
    EXPECT_TRUE(game.Request({{"op", "step"}, {"frames", 10}})["ok"]);
}

// A single process takes every case, so each one also shows that the refusal before it neither
// ended the game nor left a second line behind, which would be read as the next answer.
TEST(AutomationEndToEnd, RefusesBadRequestsByNameAndKeepsServing) {
    testkit::TempDir data;
    ChildProcess game(Args(data));
    // Raw text, since several cases are not JSON at all and Request could not send them. Some sit
    // just past a limit: 200 brackets against a depth of 64, and 3000000000 against the int
    // maximum of 2147483647. The empty line is answered as malformed here, whereas a script skips
    // its blank lines.
    const struct {
        std::string line;
        std::string error; // a part of the expected error
    } cases[] = {
        {"{\"op\": \"hello\"", "malformed JSON"},
        {"", "malformed JSON"},
        {"[1, 2]", "must be a JSON object"},
        {std::string(200, '[') + std::string(200, ']'), "nested deeper than 64"},
        {R"({"id": 7})", "missing 'op'"},
        {R"({"op": 5})", "'op' must be a string"},
        {R"({"op": "fly"})", "unknown op 'fly'"},
        {R"({"op": "hello", "extra": 1})", "hello: unknown argument 'extra'"},
        {R"({"op": "step"})", "either 'frames' or 'seconds'"},
        {R"({"op": "step", "frames": -1})", "'frames' must be a whole number from 0"},
        {R"({"op": "step", "frames": 1.5})", "'frames' must be a whole number"},
        {R"({"op": "step", "seconds": "1"})", "'seconds' must be a number"},
        {R"({"op": "store.set", "key": "Coins", "type": "int", "value": "ten"})",
         "'value' must be a whole number"},
        {R"({"op": "store.set", "key": "Coins", "type": "int", "value": 3000000000})",
         "'value' must be a whole number"},
        {R"({"op": "store.set", "key": "Coins", "type": "long", "value": 1})", "'type' must be"},
        {R"({"op": "store.get"})", "missing argument 'key'"},
        {R"({"op": "scene.load", "name": "nowhere"})", "no scene named 'nowhere'"},
        {R"({"op": "get", "target": "NoSuchType", "field": "x"})", "unknown component type 'NoSuchType'"},
        {R"({"op": "get", "target": {"path": "/Nope", "component": "PathFollower"}, "field": "speed"})",
         "no object at '/Nope'"},
        {R"({"op": "get", "target": {"path": "/Path", "component": "PathFollower"}, "field": "speed"})",
         "has no PathFollower"},
        {R"({"op": "get", "target": "PathFollower", "field": "sped"})",
         "PathFollower has no field 'sped' (fields: path, speed"},
        {R"({"op": "get", "target": 3, "field": "speed"})", "'target' must be a component type name"},
        {R"({"op": "call", "target": "PathFollower", "method": "Fly"})",
         "PathFollower has no operation 'Fly'"},
        {R"({"op": "call", "target": "PathFollower", "method": "SetSpeed"})",
         "expected 1 argument(s), got 0"},
        {R"({"op": "call", "target": "PathFollower", "method": "SetSpeed", "args": ["fast"]})",
         "expected a number"},
        {R"({"op": "set", "target": "PathFollower", "field": "path", "value": "/Nope"})",
         "no object at '/Nope'"},
        {R"({"op": "statics", "set": {"nosuch": 1}})", "has no field 'nosuch'"},
        {R"({"op": "play", "type": 0, "submode": 5, "level": 0})",
         "sub-mode 5 does not belong to game type 0"},
        {R"({"op": "clock", "advance": "a day"})", "advance: expected a whole number"},
    };
    for (const auto& c : cases) {
        game.Send(c.line);
        // value() throws if the game has closed stdout, which ends the test at the case that
        // brought it down.
        const json answer = json::parse(game.ReadLine().value());
        EXPECT_FALSE(answer["ok"]) << c.line;
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
            << c.line << " -> " << answer.dump();
    }
    // A line over 1 MiB is refused, and the next line is read as a request of its own.
    game.Send("{\"op\": \"hello\", \"pad\": \"" + std::string(2 << 20, 'x') + "\"}");
    // 2 << 20 is 2097152 bytes of padding, twice the limit. The rest of the line has to be dropped
    // up to its newline, or the remainder would be answered as further requests and the next check
    // would read one of those answers.
    EXPECT_NE(
        json::parse(game.ReadLine().value())["error"].get<std::string>().find("longer than 1048576 bytes"),
        std::string::npos);
    // The id ties the answer to this request. It comes back as it was sent, here a string and
    // below a number.
    json answer = game.Request({{"id", "after"}, {"op", "hello"}});
    ExpectOk(answer);
    EXPECT_EQ(answer["id"], "after");
    EXPECT_EQ(game.Request({{"id", 9}, {"op", "nope"}})["id"], 9) << "a refused request still carries its id";

    // The game serves requests until its input ends, so without this Wait would run into the
    // deadline.
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << "end of input ends the run cleanly";
}

// Two processes share one data folder in turn. The first must have ended normally before the
// second starts, so that the value can only come from disk.
TEST(AutomationEndToEnd, StoreWritesOutliveTheProcess) {
    testkit::TempDir data;
    {
        ChildProcess game(Args(data));
        ExpectOk(game.Request({{"op", "store.set"}, {"key", "Coins"}, {"type", "int"}, {"value", 77}}));
        game.CloseInput();
        // An ASSERT, because after a failed first run the value read back would say nothing.
        ASSERT_EQ(game.Wait(), 0);
    }
    ChildProcess again(Args(data));
    EXPECT_EQ(again.Request({{"op", "store.get"}, {"key", "Coins"}, {"type", "int"}})["value"], 77);
}

// The checks show how "3:9:4:7" is split: game type 3, sub-mode 9, level 4, vehicle 7. The data
// folder is new, so every stored value found here was written by this run.
TEST(AutomationEndToEnd, PlayWritesTheMenuSelectionAndStartsTheGameplayScene) {
    testkit::TempDir data;
    ChildProcess game(Args(data, {"--play", "3:9:4:7"}));
    EXPECT_EQ(game.Request({{"op", "scene.current"}})["name"], "GamePlay");
    const json statics = game.Request({{"op", "statics"}});
    // The selection goes to two places, the game-wide statics and the settings store, and both
    // have to agree: sub-mode 9 is CurrentMode in one and Mode in the other.
    EXPECT_EQ(statics["modeno"], 3);
    EXPECT_EQ(statics["ModeName"], "MagaRamp Mode");
    EXPECT_EQ(statics["CurrentMode"], 9);
    const json ints = game.Request({{"op", "store.dump"}})["ints"];
    EXPECT_EQ(ints["Mode"], 9);
    EXPECT_EQ(ints["LevelNo"], 4);
    EXPECT_EQ(ints["CurrentVehicle"], 7);
    // Not part of the argument: starting to play sets this key as well.
    EXPECT_EQ(ints["Tutorial"], 1);
}

// A script takes its requests from a file and still prints one answer per request. Comment lines
// and blank lines get no answer but do count as lines when an error is located.
TEST(AutomationEndToEnd, ScriptsRunToTheEndOrStopAtTheFailingLine) {
    testkit::TempDir dir;
    const std::string good = dir / "good.jsonl", bad = dir / "bad.jsonl";
    // Four lines with two requests, so exactly two answers are expected below.
    std::ofstream(good)
        << "# set up\n{\"op\":\"store.set\",\"key\":\"Coins\",\"type\":\"int\",\"value\":5}\n\n"
           "{\"op\":\"step\",\"frames\":3}\n";
    std::ofstream(bad)
        << "{\"op\":\"hello\"}\n# next fails\n{\"op\":\"step\",\"frames\":1}\n{\"op\":\"find\"}\n"
           "{\"op\":\"step\",\"frames\":1}\n";
    const std::vector<std::string> common{"--data-dir", dir.path().string(), "--content-dir",
                                          STUNT_APP_TEST_CONTENT};

    std::vector<std::string> args{"--script", good};
    args.insert(args.end(), common.begin(), common.end());
    ChildProcess ok(args);
    ok.CloseInput();
    EXPECT_TRUE(json::parse(ok.ReadLine().value())["ok"]);
    EXPECT_EQ(json::parse(ok.ReadLine().value())["frame"], 3);
    EXPECT_FALSE(ok.ReadLine());
    EXPECT_EQ(ok.Wait(), 0);

    args = {"--script", bad};
    args.insert(args.end(), common.begin(), common.end());
    ChildProcess failing(args);
    failing.CloseInput();
    int answers = 0;
    while (failing.ReadLine())
        ++answers;
    EXPECT_EQ(answers, 3) << "the failing request is answered and nothing after it runs";
    // A failing script ends with 1, which keeps it apart from the 2 of a faulty command line.
    EXPECT_EQ(failing.Wait(), 1);
    EXPECT_NE(failing.errors().find("bad.jsonl:4:"), std::string::npos) << failing.errors();
    EXPECT_NE(failing.errors().find("missing argument 'path'"), std::string::npos) << failing.errors();
}

// Each case is well formed but impossible in its own way: a game type out of range, a level that
// its type lacks, and two modes that exclude each other. Three numbers are enough for --play; the
// vehicle may be left out.
TEST(AutomationEndToEnd, CommandLineFaultsExitWithCodeTwoAndSayWhy) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--play", "9:0:0"}, "game type 9 is outside 0 to 7"},
        {{"--headless", "--play", "0:0:60"}, "level 60 does not exist in game type 0"},
        {{"--automation", "--script", "x"}, "cannot be combined"},
    };
    for (const auto& c : cases) {
        ChildProcess game(c.args);
        game.CloseInput();
        // Wait also collects stderr to its end, so the message is complete when it is searched.
        EXPECT_EQ(game.Wait(), 2);
        EXPECT_NE(game.errors().find(c.message), std::string::npos) << game.errors();
    }
}

// Without --content-dir the game loads its own content. The scene list is therefore only searched
// for GamePlay and not compared as a whole, as it is for the test content.
TEST(AutomationEndToEnd, BootsTheGamesOwnContentAndRunsFrames) {
    testkit::TempDir data;
    ChildProcess game({"--headless", "--automation", "--data-dir", data.path().string()});
    const json hello = game.Request({{"op", "hello"}});
    EXPECT_NE(std::find(hello["scenes"].begin(), hello["scenes"].end(), "GamePlay"), hello["scenes"].end());
    const json step = game.Request({{"op", "step"}, {"seconds", 2}});
    ExpectOk(step);
    // A step answers ok even when callbacks threw while it ran, and lists them under "errors". The
    // absence of that key is what shows that the frames ran without exceptions.
    EXPECT_FALSE(step.contains("errors")) << step.dump();
}

TEST(AutomationEndToEnd, DemoRunsAndSummarisesEveryLevel) {
    testkit::TempDir data;
    // The deadline covers the child's whole life, and playing every level needs more than the
    // default minute.
    ChildProcess demo({"--headless", "--demo", "--data-dir", data.path().string()}, std::chrono::minutes(5));
    demo.CloseInput();
    std::vector<std::string> lines;
    while (auto line = demo.ReadLine())
        lines.push_back(*line);
    ASSERT_FALSE(lines.empty());
    // All lines but the last describe a level. Writing i + 1 on the left avoids a subtraction from
    // an unsigned size, and rfind from position 0 is a test for a prefix.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("level type=", 0), 0u) << lines[i];
    EXPECT_EQ(lines.back().rfind("demo: ", 0), 0u) << lines.back();
    // With 12 level lines there are 13 in all, and the full score reads "demo: 12 of 12 levels
    // won". The test does not demand a win: it demands that the exit code agrees with the summary,
    // 0 for a full score or no playable level and 1 otherwise.
    const bool allWon = lines.back().find("no level can be played") != std::string::npos ||
                        lines.back() == "demo: " + std::to_string(lines.size() - 1) + " of " +
                                            std::to_string(lines.size() - 1) + " levels won";
    EXPECT_EQ(demo.Wait(), allWon ? 0 : 1) << demo.errors();
    // Checked after Wait, when the child can no longer write to the folder.
    EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "the demo leaves the saved game alone";
}

} // namespace
} // namespace apptest
