// Recordings: the file format refuses what it cannot trust, and the real binary replays a recorded
// run of every game type bit for bit, naming the first second where a changed run goes its own way.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include "app/replay/Recording.h"
#include "engine/content/ContentFingerprint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>

namespace apptest {
namespace {

using app::replay::Checkpoint;
using app::replay::ControlChange;
using app::replay::Decode;
using app::replay::Encode;
using app::replay::Recording;
using app::replay::ReplayError;

Recording Sample() {
    Recording r;
    r.gameVersion = "0.1.0";
    // The largest 64-bit value, so a field narrowed, made signed or passed through a double would
    // not come back equal.
    r.seed = 18446744073709551615ull;
    r.frameTime = 1.0 / 60.0;
    r.play = {2, 5, 3, 7};
    r.content = {{"levels/Race03.json", 0x0123456789abcdefull}, {"config/ads.json", 42}};
    r.startState = {{"statics", {{"modeno", 2}}}, {"store", {{"ints", {{"Coins", 500}}}}}};
    // 3000 frames of 1/60 s are 50 seconds, which is why 50 checkpoints follow. Frames count from
    // 0, so the last control change and the last frame time, both at 2999, sit on the final valid
    // frame. Tests that damage a copy rely on these edges.
    r.frames = 3000;
    r.controls = {
        {0, {}}, {1, {1, 0, 0, -0.25f, false}}, {200, {1, 0, 0.5f, 1, true}}, {2999, {0, 1, 0, 0, false}}};
    // The product wraps modulo 2^64, which is defined for unsigned values, and gives each second a
    // distinct hash that uses the whole width.
    for (std::uint32_t s = 1; s <= 50; ++s)
        r.checkpoints.push_back({s, s * 0x9e3779b97f4a7c15ull});
    r.finalHash = 7;
    r.frameTimes = {{0, 0.016}, {1, 0.0171234}, {2999, 0.25}};
    r.path = {{0, {1, 2, 3}, {1, 0, 0, 0}}, {5, {1.5f, 2, 3.25f}, {0.9f, 0.1f, -0.2f, 0.3f}}, {11, {}, {}}};
    r.finishTime = 41.25;
    r.vehicle = "Vehicle07";
    return r;
}

// The bytes with their checksum made right again, so the reader looks past it.
std::string Resealed(std::string bytes) {
    // Needs at least 8 bytes: on a shorter string the unsigned size would wrap and resize would
    // throw. The last 8 bytes go whatever they are, so a caller may pass a placeholder there.
    bytes.resize(bytes.size() - 8);
    std::uint64_t h = engine::ContentFingerprint::Hash(bytes);
    // The hash is appended lowest byte first, h moving down 8 bits each time.
    for (int i = 0; i < 8; ++i, h >>= 8)
        bytes.push_back(static_cast<char>(h & 0xff));
    return bytes;
}

// Gives the reader's message, or an empty string when the bytes were accepted. Only ReplayError
// counts as a refusal; another exception type escapes and fails the calling test.
std::string Refusal(std::string_view bytes) {
    try {
        Decode(bytes);
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "";
}

TEST(RecordingFormat, KeepsEveryFieldAndStaysSmall) {
    const Recording r = Sample();
    const std::string bytes = Encode(r);
    const Recording back = Decode(bytes);
    EXPECT_EQ(back.gameVersion, r.gameVersion);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.frameTime, r.frameTime);
    EXPECT_EQ(back.play.type, 2);
    EXPECT_EQ(back.play.vehicle, 7);
    EXPECT_EQ(back.content, r.content);
    EXPECT_EQ(back.startState, r.startState);
    EXPECT_EQ(back.frames, r.frames);
    // An assertion rather than an expectation, because the loop below indexes back.controls by the
    // original's size.
    ASSERT_EQ(back.controls.size(), r.controls.size());
    for (std::size_t i = 0; i < r.controls.size(); ++i) {
        EXPECT_EQ(back.controls[i].frame, r.controls[i].frame);
        EXPECT_EQ(back.controls[i].controls, r.controls[i].controls) << i;
    }
    ASSERT_EQ(back.checkpoints.size(), 50u);
    EXPECT_EQ(back.checkpoints[49].hash, r.checkpoints[49].hash);
    EXPECT_EQ(back.finalHash, 7u);
    ASSERT_EQ(back.frameTimes.size(), 3u);
    EXPECT_EQ(back.frameTimes[1].frame, 1u);
    EXPECT_EQ(back.frameTimes[1].seconds, 0.0171234) << "frame times are kept exactly";
    ASSERT_EQ(back.path.size(), 3u);
    EXPECT_EQ(back.path[1].step, 5u);
    EXPECT_EQ(back.path[1].position, r.path[1].position);
    EXPECT_EQ(back.path[1].rotation, r.path[1].rotation);
    EXPECT_EQ(back.finishTime, 41.25);
    EXPECT_EQ(back.vehicle, "Vehicle07");
    EXPECT_LT(bytes.size(), 1300u) << "delta-coded controls and checkpoints";

    // A file of the first version (no frame times or path) is still read.
    Recording plain = Sample();
    // What the first version cannot hold is emptied before encoding, so that the two lists left at
    // the end can be cut off as plain bytes.
    plain.frameTimes.clear();
    plain.path.clear();
    plain.finishTime.reset();
    plain.vehicle.clear();
    std::string first = Encode(plain);
    first.resize(first.size() - 8 - 2); // the checksum and the two empty lists
    // The version byte follows the 8 letters of the STUNTRUN mark, so its index is 8.
    first[8] = 1;
    // The word "checksum" is only eight characters of filler for Resealed to cut off; without it,
    // the last 8 bytes of the content would be lost.
    EXPECT_EQ(Refusal(Resealed(first + "checksum")), "");
}

TEST(RecordingFormat, RefusesWhatItCannotTrust) {
    const std::string good = Encode(Sample());
    std::string otherVersion = good;
    otherVersion[8] = 3;
    // Left unsealed in the table below, so the checksum has to catch this one bit. The damaged
    // copies that are resealed test the checks behind it.
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    Recording late = Sample();
    // With 3000 frames this is frame 3000, one past the last valid one, 2999.
    late.controls.back().frame = late.frames;
    Recording wild = Sample();
    wild.controls[1].controls.steer = 2;
    Recording noLevel = Sample();
    noLevel.play.level = 500;
    Recording outside = Sample();
    // Still a well-formed file, so decoding must accept it.
    outside.content[0].hash = 1;
    Recording stalled = Sample();
    stalled.frameTimes[1].seconds = 61;
    Recording lost = Sample();
    lost.path[2].position.y = std::nanf("");
    Recording backwards = Sample();
    // The point before it is at step 5 too: equal steps are refused as well as falling ones.
    backwards.path[2].step = 5;
    // Each message pins which check speaks first. The oversized input is all 'S' and so lacks the
    // mark as well, yet it must be refused for its size.
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"", "no STUNTRUN mark"},
        {"STUNTRAN" + good.substr(8), "no STUNTRUN mark"},
        {Resealed(otherVersion), "format version 3"},
        {flipped, "checksum does not match"},
        {good.substr(0, good.size() - 1), "checksum does not match"},
        {Resealed(Encode(late)), "after the run's last frame"},
        {Resealed(Encode(wild)), "steer outside its range"},
        {Resealed(Encode(noLevel)), "a level the game does not have"},
        {Resealed(Encode(stalled)), "a frame time outside 0 to 60 s"},
        {Resealed(Encode(lost)), "a path point out of range"},
        {Resealed(Encode(backwards)), "path points out of order"},
        {std::string(app::replay::kMaxRecordingBytes + 1, 'S'), "larger than 64 MiB"},
    };
    for (const auto& c : cases)
        EXPECT_NE(Refusal(c.bytes).find(c.message), std::string::npos)
            << c.message << ": " << Refusal(c.bytes);
    EXPECT_EQ(Refusal(Resealed(Encode(outside))), "")
        << "content hashes are checked against the files, not here";

    // Every truncation, resealed so the reader itself must notice where the bytes run out.
    for (std::size_t n = 17; n < good.size(); ++n)
        EXPECT_NE(Refusal(Resealed(good.substr(0, n))), "") << "cut to " << n << " bytes";
}

// Seeded mutations of a valid recording, resealed: each is read or refused, never crashes, and
// a hostile count never makes the reader allocate what the file does not hold.
TEST(RecordingFormat, SurvivesMutatedFiles) {
    const std::string good = Encode(Sample());
    // The fixed seed lets a failing mutation be repeated by running the same build again.
    std::mt19937_64 random(20261225);
    int refused = 0, read = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string bytes = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // Picks from index 9, just past the mark and version, to the last byte before the
            // checksum: for 417 bytes that is 9 to 408. The range is worked out anew for each
            // edit, as earlier ones may have changed the length.
            const std::size_t at = 9 + random() % (bytes.size() - 17);
            switch (random() % 3) {
            case 0:
                bytes[at] = static_cast<char>(random());
                break;
            case 1:
                // Near the end this can reach into the old checksum; Resealed still drops 8 bytes,
                // so the content then loses its tail.
                bytes.erase(at, 1 + random() % 8);
                break;
            default:
                bytes.insert(at, 1 + random() % 8, static_cast<char>(random()));
                break;
            }
        }
        try {
            // Anything thrown other than ReplayError leaves the loop and fails the test.
            Decode(Resealed(bytes));
            ++read;
        } catch (const ReplayError&) {
            ++refused;
        }
    }
    // Shows that the edits really reach the reader's checks: more than 1 file in 20 must be
    // refused.
    EXPECT_GT(refused, 1000);
    EXPECT_GE(read, 0);
}

// A run of a game type recorded over the automation driver: throttle from the start, then steering
// and nitro once the car is under way.
std::filesystem::path RecordRun(const testkit::TempDir& dir, int type, int submode) {
    const std::string file = dir / ("type" + std::to_string(type) + ".run");
    ChildProcess game({"--automation", "--data-dir", dir / "data"}, std::chrono::minutes(2));
    const auto ok = [&](const nlohmann::json& request) {
        const auto answer = game.Request(request);
        EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
        return answer;
    };
    // Recording starts before the first input, so the throttle change is part of the file.
    ok({{"op", "record"}, {"file", file}, {"type", type}, {"submode", submode}, {"level", 0}});
    ok({{"op", "input"}, {"control", "throttle"}, {"value", 1}});
    // Steering first changes after these 18 seconds, in second 19; the test that alters the
    // steering depends on that number.
    ok({{"op", "step"}, {"seconds", 18}});
    ok({{"op", "input"}, {"control", "steer"}, {"value", -0.4}});
    ok({{"op", "input"}, {"control", "nitro"}, {"value", true}});
    ok({{"op", "step"}, {"seconds", 3}});
    ok({{"op", "input"}, {"control", "steer"}, {"value", 0.3}});
    ok({{"op", "step"}, {"seconds", 3}});
    const auto stopped = ok({{"op", "record.stop"}});
    // 18 + 3 + 3 seconds at 60 frames each, 1440 in all.
    EXPECT_EQ(stopped.value("frames", 0), 24 * 60);
    return file;
}

struct ReplayResult {
    int code;
    std::string out, errors;
};

// The recording is the only input named here: no level, content or data folder is passed. It also
// runs with --headless, which RecordRun does not use, so a match must hold across both modes.
ReplayResult Replay(const std::filesystem::path& file) {
    ChildProcess replay({"--headless", "--replay", file.string()}, std::chrono::minutes(1));
    replay.CloseInput();
    std::string out;
    // Output is read to its end before waiting, since a child blocked on a full pipe would never
    // exit.
    while (auto line = replay.ReadLine())
        out += *line + "\n";
    const int code = replay.Wait();
    return {code, out, replay.errors()};
}

// Going through the real reader and writer keeps the file well formed, so a replay gets past the
// format checks to the change itself. The file is overwritten, so successive changes add up.
void Rewrite(const std::filesystem::path& file, const std::function<void(Recording&)>& change) {
    Recording r = app::replay::ReadRecording(file);
    change(r);
    app::replay::WriteRecording(file, r);
}

TEST(ReplayEndToEnd, EveryGameTypeReplaysBitForBit) {
    testkit::TempDir dir;
    for (const auto& [type, submode] :
         {std::pair{0, 0}, {1, 0}, {2, 4}, {3, 8}, {4, 12}, {5, 16}, {6, 17}, {7, 18}}) {
        SCOPED_TRACE("game type " + std::to_string(type));
        const auto file = RecordRun(dir, type, submode);
        const ReplayResult result = Replay(file);
        EXPECT_EQ(result.code, 0) << result.errors;
        // The 24 seconds are the length RecordRun drives; a replay that checked fewer would not
        // match.
        EXPECT_NE(result.out.find("24 seconds checked, final state hash"), std::string::npos) << result.out;
    }
}

TEST(ReplayEndToEnd, NamesTheFirstSecondThatDiffersAndRefusesOtherContent) {
    testkit::TempDir dir;
    const auto file = RecordRun(dir, 2, 4);

    // The steering turned the other way from its first change: the race plays out differently
    // from that second on.
    Rewrite(file, [](Recording& r) {
        // Only non-zero steering is negated, -0.4 becoming 0.4, so seconds 1 to 18 still match and
        // 19 is the first to differ.
        for (ControlChange& c : r.controls)
            if (c.controls.steer != 0) c.controls.steer = -c.controls.steer;
    });
    ReplayResult result = Replay(file);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.errors.find("differs from the recording at second 19"), std::string::npos)
        << result.errors;

    // Flipping one bit is certain to change the hash. The steering is still altered, so this also
    // shows that content is compared before the run is judged.
    Rewrite(file, [](Recording& r) { r.content.at(0).hash ^= 1; });
    result = Replay(file);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.errors.find("recorded on other content: "), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("has changed since"), std::string::npos) << result.errors;

    // The changed content hash is still in the file, so the version has to be reported ahead of
    // it.
    Rewrite(file, [](Recording& r) { r.gameVersion = "0.0.9"; });
    result = Replay(file);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.errors.find("recorded by game version 0.0.9"), std::string::npos) << result.errors;

    // Only the mark is left, with no version or checksum, and the message must still name the
    // file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "STUNTRUN";
    result = Replay(file);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.errors.find("replay: " + file.string() + ": "), std::string::npos) << result.errors;
}

} // namespace
} // namespace apptest
