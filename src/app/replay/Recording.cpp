/*
 * Turns a Recording into bytes and back, and stores those bytes as files. Encode writes the mark,
 * version and JSON header, then the control changes, checkpoints, final hash, frame times and
 * path, and ends with a hash of all of it; Decode checks that hash first and then reads the
 * sections in the same order, so a layout change has to be made on both sides. Frames, seconds and
 * steps are stored as differences from the entry before, which is why the lists must be in
 * ascending order. Input that fails a check ends in a ReplayError.
 */
#include "app/replay/Recording.h"

#include "engine/content/ContentFingerprint.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <system_error>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace app::replay {
namespace {

constexpr std::string_view kMagic = "STUNTRUN";
constexpr std::size_t kMaxHeaderBytes = std::size_t{1} << 20;
constexpr std::uint64_t kMaxFrames = std::uint64_t{1} << 31;

// Which fields a control change carries: one bit per analog control that changed, then
// whether nitro changed and its new value.
enum Bits : std::uint8_t {
    kThrottle = 1,
    kBrake = 2,
    kHandbrake = 4,
    kSteer = 8,
    kNitroChanged = 16,
    kNitroOn = 32,
    // The sum of the bits above (1+2+4+8+16+32). A new bit has to be added here too, or Decode
    // refuses every change that carries it.
    kKnownBits = 63
};

// Keeps leading zeros, since ReadHeader refuses a hash that is not 16 digits long: 0x1f becomes
// 000000000000001f.
std::string HashText(std::uint64_t hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[hash & 15];
    return text;
}

class Writer {
public:
    void Bytes(std::string_view b) { out_.append(b); }
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 is written as
    // 0xAC 0x02.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    // Lowest byte first whatever the machine's own byte order, so files can move between machines.
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8)
            U8(static_cast<std::uint8_t>(v));
    }
    void F32(float f) {
        std::uint32_t v = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i, v >>= 8)
            U8(static_cast<std::uint8_t>(v));
    }
    void F64(double d) { U64(std::bit_cast<std::uint64_t>(d)); }
    std::string& text() { return out_; }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    std::string_view Bytes(std::size_t n, const char* what) {
        // Compared with what is left instead of testing at_ + n, which could wrap for a huge n.
        // at_ never passes the end, so the subtraction cannot wrap.
        if (n > in_.size() - at_) Fail(std::string("it ends inside ") + what);
        const std::string_view b = in_.substr(at_, n);
        at_ += n;
        return b;
    }
    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Bytes(1, what)[0]); }
    // Reads ten bytes at most, with shifts from 0 to 63; a tenth byte that still announces another
    // ends in Fail instead of a shift past the type's width.
    std::uint64_t Varint(const char* what) {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = U8(what);
            v |= std::uint64_t{b & 0x7fu} << shift;
            if (!(b & 0x80)) return v;
        }
        Fail(std::string("a number that does not fit in ") + what);
    }
    std::uint64_t U64(const char* what) {
        const std::string_view b = Bytes(8, what);
        std::uint64_t v = 0;
        // Goes from the last byte to the first to undo the writer's order. Without the unsigned
        // cast a byte of 0x80 or more could sign-extend and overwrite the higher bits.
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
        return v;
    }
    float F32(const char* what) {
        const std::string_view b = Bytes(4, what);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
        return std::bit_cast<float>(v);
    }
    double F64(const char* what) { return std::bit_cast<double>(U64(what)); }
    // A count of items of at least `minimumBytes` each, checked against what is left, so a
    // hostile count cannot make the reader reserve memory the file does not hold.
    std::size_t Count(std::size_t minimumBytes, const char* what) {
        const std::uint64_t n = Varint(what);
        // Dividing what is left avoids the overflow that n * minimumBytes could have. With 90
        // bytes left and 9 per item, up to 10 items are accepted.
        if (n > (in_.size() - at_) / minimumBytes)
            Fail(std::string("it claims more ") + what + " than it holds");
        return static_cast<std::size_t>(n);
    }
    std::size_t offset() const { return at_; }
    std::size_t left() const { return in_.size() - at_; }
    // The offset reported is where reading has got to, so it can lie just past the value that was
    // refused.
    [[noreturn]] void Fail(const std::string& why) const {
        throw ReplayError("not a usable recording: " + why + " (at byte " + std::to_string(at_) + ")");
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
};

float Ranged(Reader& in, float low, const char* what) {
    const float v = in.F32(what);
    // NaN compares false with both bounds and would slip through them, hence the separate finite
    // test.
    if (!std::isfinite(v) || v < low || v > 1) in.Fail(std::string(what) + " outside its range");
    return v;
}

engine::Value Header(const Recording& r) {
    engine::Value content = engine::Value::array();
    for (const ContentFile& f : r.content)
        content.push_back({f.name, HashText(f.hash)});
    engine::Value play = {r.play.type, r.play.submode, r.play.level};
    // A null in fourth place stands for a run with no vehicle given; ReadHeader turns it back into
    // an empty optional.
    play.push_back(r.play.vehicle ? engine::Value(*r.play.vehicle) : engine::Value());
    engine::Value header = {{"game", r.gameVersion}, {"seed", r.seed},     {"frameTime", r.frameTime},
                            {"play", play},          {"frames", r.frames}, {"content", content},
                            {"start", r.startState}};
    // These two keys are left out when unset, and ReadHeader tests for their presence before
    // reading them.
    if (r.finishTime) header["finish"] = *r.finishTime;
    if (!r.vehicle.empty()) header["vehicle"] = r.vehicle;
    return header;
}

// Turns both a missing key and a wrong JSON type into a ReplayError, so callers of Decode have one
// exception type to handle for them.
template <class T> T Field(const engine::Value& header, const char* name) {
    const auto found = header.find(name);
    if (found == header.end())
        throw ReplayError(std::string("not a usable recording: the header has no '") + name + "'");
    try {
        return found->get<T>();
    } catch (const engine::Value::exception&) {
        throw ReplayError(std::string("not a usable recording: the header's '") + name +
                          "' has the wrong type");
    }
}

void ReadHeader(Reader& in, Recording& r) {
    const std::size_t length = static_cast<std::size_t>(in.Varint("the header length"));
    // Refused before the text is taken, which bounds how much JSON is parsed.
    if (length > kMaxHeaderBytes) in.Fail("a header larger than 1 MiB");
    const std::string_view text = in.Bytes(length, "the header");
    // The last argument makes the parser return a discarded value on bad JSON instead of throwing.
    const engine::Value header = engine::Value::parse(text, nullptr, false);
    if (header.is_discarded() || !header.is_object()) in.Fail("a header that is not a JSON object");
    r.gameVersion = Field<std::string>(header, "game");
    r.seed = Field<std::uint64_t>(header, "seed");
    r.frameTime = Field<double>(header, "frameTime");
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(r.frameTime > 0) || r.frameTime > 1) in.Fail("a frame time outside 0 to 1 s");
    const auto frames = Field<std::uint64_t>(header, "frames");
    // Checked while still 64 bits wide. The limit of 2^31 fits the 32-bit field, so the narrowing
    // below loses nothing.
    if (frames > kMaxFrames) in.Fail("more frames than a run can have");
    r.frames = static_cast<std::uint32_t>(frames);
    const auto play = Field<std::vector<engine::Value>>(header, "play");
    if (play.size() != 4 || !play[0].is_number_integer() || !play[1].is_number_integer() ||
        !play[2].is_number_integer() || !(play[3].is_null() || play[3].is_number_integer()))
        in.Fail("a level that is not [type, sub-mode, level, vehicle or null]");
    // Bounds the 64-bit number before it becomes an int, so a huge value cannot turn into a
    // valid-looking level.
    const auto small = [&](const engine::Value& v) {
        const auto n = v.get<std::int64_t>();
        if (n < -1000000 || n > 1000000) in.Fail("a level number out of range");
        return static_cast<int>(n);
    };
    r.play = PlaySpec{small(play[0]), small(play[1]), small(play[2]), {}};
    if (!play[3].is_null()) r.play.vehicle = small(play[3]);
    try {
        ValidatePlaySpec(r.play);
    } catch (const std::invalid_argument& e) {
        in.Fail(std::string("a level the game does not have (") + e.what() + ")");
    }
    for (const auto& entry : Field<std::vector<engine::Value>>(header, "content")) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string() ||
            entry[1].get<std::string>().size() != 16)
            in.Fail("a content entry that is not [file, hash]");
        std::uint64_t hash = 0;
        for (const char c : entry[1].get<std::string>()) {
            // Only lowercase digits pass, as HashText writes them; 'c' gives 12. Sixteen digits of
            // four bits fill the hash exactly.
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) in.Fail("a content hash that is not hexadecimal");
            hash = (hash << 4) | static_cast<std::uint64_t>(digit);
        }
        r.content.push_back({entry[0].get<std::string>(), hash});
    }
    r.startState = Field<engine::Value>(header, "start");
    if (!r.startState.is_object()) in.Fail("a start state that is not an object");
    if (header.contains("finish")) {
        const auto finish = Field<double>(header, "finish");
        if (!std::isfinite(finish) || finish < 0 || finish > 1e7) in.Fail("a finish time out of range");
        r.finishTime = finish;
    }
    if (header.contains("vehicle")) r.vehicle = Field<std::string>(header, "vehicle");
}

constexpr double kLongestFrame = 60; // seconds; a window held still for longer is not a run

void ReadFrameTimes(Reader& in, Recording& r) {
    // The smallest entry is nine bytes: one for the frame difference and eight for the time.
    const std::size_t changes = in.Count(9, "frame times");
    r.frameTimes.reserve(changes);
    std::uint64_t frame = 0;
    for (std::size_t i = 0; i < changes; ++i) {
        const std::uint64_t delta = in.Varint("a frame time");
        // The first difference counts from frame 0 and may be zero; a later zero would give one
        // frame two times.
        if (i > 0 && delta == 0) in.Fail("two frame times for one frame");
        frame += delta;
        if (frame >= r.frames) in.Fail("a frame time after the run's last frame");
        const double seconds = in.F64("a frame time");
        if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestFrame)
            in.Fail("a frame time outside 0 to 60 s");
        r.frameTimes.push_back({static_cast<std::uint32_t>(frame), seconds});
    }
}

void ReadPath(Reader& in, Recording& r) {
    // The smallest point is 29 bytes: one for the step difference and seven floats of four bytes.
    const std::size_t points = in.Count(29, "path points");
    r.path.reserve(points);
    std::uint64_t step = 0;
    for (std::size_t i = 0; i < points; ++i) {
        const std::uint64_t delta = in.Varint("a path point");
        if (i > 0 && delta == 0) in.Fail("path points out of order");
        step += delta;
        if (step > kMaxFrames) in.Fail("a path point past the end of any run");
        PathPoint p;
        p.step = static_cast<std::uint32_t>(step);
        float v[7];
        for (float& f : v) {
            f = in.F32("a path point");
            if (!std::isfinite(f) || std::abs(f) > 1e6f) in.Fail("a path point out of range");
        }
        p.position = {v[0], v[1], v[2]};
        // The file holds x, y, z, w, but the constructor takes w first.
        p.rotation = engine::Quat(v[6], v[3], v[4], v[5]);
        r.path.push_back(p);
    }
}

} // namespace

std::string Encode(const Recording& r) {
    Writer out;
    out.Bytes(kMagic);
    out.U8(Recording::kFormat);
    const std::string header = Header(r).dump();
    out.Varint(header.size());
    out.Bytes(header);

    out.Varint(r.controls.size());
    std::uint32_t frame = 0;
    // Starts from the default controls, as Decode does. The two must agree, because only fields
    // that differ from this value are written.
    Controls last;
    for (const ControlChange& change : r.controls) {
        // Frames 0, 5 and 12 are stored as 0, 5 and 7. The subtraction is unsigned, so a list out
        // of order would wrap.
        out.Varint(change.frame - frame);
        const Controls& c = change.controls;
        // The nitro state is sent with every change, even when it did not change, and Decode
        // checks it against its own running value. Throttle changing while nitro is held on gives
        // 1 + 32 = 33, followed by one float.
        std::uint8_t bits =
            (c.throttle != last.throttle ? kThrottle : 0) | (c.brake != last.brake ? kBrake : 0) |
            (c.handbrake != last.handbrake ? kHandbrake : 0) | (c.steer != last.steer ? kSteer : 0) |
            (c.nitro != last.nitro ? kNitroChanged : 0) | (c.nitro ? kNitroOn : 0);
        out.U8(bits);
        // Values follow in this fixed order with no tags, so Decode has to read them in the same
        // one.
        if (bits & kThrottle) out.F32(c.throttle);
        if (bits & kBrake) out.F32(c.brake);
        if (bits & kHandbrake) out.F32(c.handbrake);
        if (bits & kSteer) out.F32(c.steer);
        frame = change.frame;
        last = c;
    }

    out.Varint(r.checkpoints.size());
    std::uint32_t second = 0;
    for (const Checkpoint& point : r.checkpoints) {
        // Decode refuses a difference of zero even for the first checkpoint, so the list has to
        // begin at second 1 or later.
        out.Varint(point.second - second);
        out.U64(point.hash);
        second = point.second;
    }
    out.U64(r.finalHash);

    out.Varint(r.frameTimes.size());
    // Reset because this list counts from the start of the run again, not from the last control
    // change.
    frame = 0;
    for (const FrameTimeChange& change : r.frameTimes) {
        out.Varint(change.frame - frame);
        out.F64(change.seconds);
        frame = change.frame;
    }
    out.Varint(r.path.size());
    std::uint32_t step = 0;
    for (const PathPoint& p : r.path) {
        out.Varint(p.step - step);
        for (const float f : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z,
                              p.rotation.w})
            out.F32(f);
        step = p.step;
    }
    // Taken over everything written so far, before its own eight bytes are appended; Decode splits
    // those off to compare.
    out.U64(engine::ContentFingerprint::Hash(out.text()));
    // text() returns a reference to the member, so without the move the whole buffer would be
    // copied.
    return std::move(out.text());
}

Recording Decode(std::string_view bytes) {
    if (bytes.size() > kMaxRecordingBytes) throw ReplayError("not a usable recording: larger than 64 MiB");
    // The least possible size is 17 bytes: 8 for the mark, 1 for the version and 8 for the
    // checksum. This also keeps the subtraction of 8 below from wrapping.
    if (bytes.size() < kMagic.size() + 1 + 8 || bytes.substr(0, kMagic.size()) != kMagic)
        throw ReplayError("not a recording of this game (no STUNTRUN mark at its start)");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader trailer(bytes.substr(body.size()));
    // Compared before any field is read, so accidental damage is reported as such and not as some
    // odd field error.
    if (trailer.U64("the checksum") != engine::ContentFingerprint::Hash(body))
        throw ReplayError("the recording is damaged: its checksum does not match its contents");

    Reader in(body);
    in.Bytes(kMagic.size(), "the mark");
    const int format = in.U8("the format version");
    if (format != 1 && format != Recording::kFormat)
        throw ReplayError("the recording has format version " + std::to_string(format) +
                          "; this game reads version " + std::to_string(Recording::kFormat));
    Recording r;
    ReadHeader(in, r);

    // The smallest change is two bytes: the frame difference and the bits.
    const std::size_t changes = in.Count(2, "control changes");
    r.controls.reserve(changes);
    std::uint64_t frame = 0;
    // Carried from one change to the next, so a field without its bit keeps its earlier value.
    Controls c;
    for (std::size_t i = 0; i < changes; ++i) {
        const std::uint64_t delta = in.Varint("a control change");
        if (i > 0 && delta == 0) in.Fail("two control changes in one frame");
        frame += delta;
        if (frame >= r.frames) in.Fail("a control change after the run's last frame");
        const std::uint8_t bits = in.U8("a control change");
        // An unknown field has no known length, so it cannot be skipped over.
        if (bits & ~kKnownBits) in.Fail("a control change with unknown fields");
        if (!(bits & kNitroChanged) && (bits & kNitroOn) != (c.nitro ? kNitroOn : 0))
            in.Fail("a nitro value that changed without its mark");
        if (bits & kThrottle) c.throttle = Ranged(in, 0, "throttle");
        if (bits & kBrake) c.brake = Ranged(in, 0, "brake");
        if (bits & kHandbrake) c.handbrake = Ranged(in, 0, "handbrake");
        if (bits & kSteer) c.steer = Ranged(in, -1, "steer");
        c.nitro = bits & kNitroOn;
        r.controls.push_back({static_cast<std::uint32_t>(frame), c});
    }

    // Each takes at least nine bytes: one for the difference and eight for the hash.
    const std::size_t points = in.Count(9, "checkpoints");
    r.checkpoints.reserve(points);
    std::uint64_t second = 0;
    for (std::size_t i = 0; i < points; ++i) {
        const std::uint64_t delta = in.Varint("a checkpoint");
        // Bounding the difference before it is added keeps the sum from wrapping.
        if (delta == 0 || delta > kMaxFrames) in.Fail("checkpoints out of order");
        second += delta;
        if (second > kMaxFrames) in.Fail("a checkpoint past the end of any run");
        r.checkpoints.push_back({static_cast<std::uint32_t>(second), in.U64("a checkpoint")});
    }
    r.finalHash = in.U64("the final state hash");
    // Version 1 ends at the final hash, which leaves frameTimes and path empty for such a file.
    if (format >= 2) {
        ReadFrameTimes(in, r);
        ReadPath(in, r);
    }
    if (in.left() != 0) in.Fail(format >= 2 ? "bytes after the path" : "bytes after the final state hash");
    return r;
}

void WriteRecording(const std::filesystem::path& file, const Recording& recording) {
    // Encoded before any file is opened, so an exception here leaves nothing on disk.
    const std::string bytes = Encode(recording);
    std::filesystem::path temporary = file;
    // Kept in the same folder as the target, because a rename cannot cross file systems.
    temporary += ".partial";
    // The bytes reach the disk before the rename makes them the file, so a crash or a full disk
    // leaves the old file or the new one, never a part of either.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw ReplayError(file.string() + ": cannot write the file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated; any other failure leaves done short, and the sync and
        // rename are then skipped.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool synced = done == bytes.size() && ::fsync(fd) == 0;
    // Closed on its own line rather than in the chain above, so the descriptor is released even
    // when the sync failed.
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    // The form with an error code does not throw, so a failed rename reaches the clean-up below.
    if (synced && closed) std::filesystem::rename(temporary, file, error);
    if (!synced || !closed || error) {
        std::filesystem::remove(temporary, error);
        throw ReplayError(file.string() + ": cannot write the file");
    }
}

Recording ReadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReplayError(file.string() + ": cannot be read");
    std::string bytes;
    char buffer[65536];
    // The last read usually comes up short and fails although bytes arrived; gcount picks up that
    // tail, and the next round reads none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested as the file is read, so an oversized one is given up at most one buffer past the
        // limit.
        if (bytes.size() > kMaxRecordingBytes) throw ReplayError(file.string() + ": larger than 64 MiB");
    }
    try {
        return Decode(bytes);
    } catch (const ReplayError& e) {
        throw ReplayError(file.string() + ": " + e.what());
    }
}

} // namespace app::replay
