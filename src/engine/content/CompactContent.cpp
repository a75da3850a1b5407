/*
 * Turns a parsed JSON document into a byte string that can be checked, and back. Encode walks the
 * tree once, collecting tagged nodes in one buffer and distinct strings in a table, then joins a
 * 48-byte header, the table and the nodes. Decode checks the header and the payload hash first,
 * then loads the table and rebuilds the tree in the order it was written. Writer and Reader must
 * agree byte for byte, so a change to one needs the matching change in the other and a new format
 * version.
 */
#include "engine/content/CompactContent.h"

#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine::compact {
namespace {

// Raised whenever the layout below changes, so copies written by an older game are made again.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::array<char, 8> kMagic = {'S', 'G', 'C', 'O', 'N', 'T', 'N', 'T'};
// magic, version, reserved, source size, source hash, payload size, payload hash
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 8 + 8 + 8;

static_assert(std::endian::native == std::endian::little, "the compact form is written little-endian");

// These numbers are stored in the file, Null as 0 up to Object as 8, so inserting or reordering a
// name changes what existing copies mean and calls for a new kFormatVersion.
enum Tag : std::uint8_t { Null, False, True, Integer, Unsigned, Float, String, Array, Object };

class Writer {
public:
    // Writes a tag byte, then the value, depth first. The array ["a","a"] becomes tag 7, count 2,
    // then tag 6 with index 0 twice: 1 + 4 + 5 + 5 = 15 bytes of tree, while "a" itself is stored
    // once in the table.
    void Node(const Value& v) {
        switch (v.type()) {
        case Value::value_t::null:
            Byte(Null);
            return;
        case Value::value_t::boolean:
            Byte(v.get<bool>() ? True : False);
            return;
        case Value::value_t::number_integer:
            Byte(Integer);
            Put(v.get<std::int64_t>());
            return;
        case Value::value_t::number_unsigned:
            Byte(Unsigned);
            Put(v.get<std::uint64_t>());
            return;
        case Value::value_t::number_float:
            Byte(Float);
            Put(v.get<double>());
            return;
        case Value::value_t::string:
            Byte(String);
            Put(Intern(v.get_ref<const std::string&>()));
            return;
        case Value::value_t::array:
            Byte(Array);
            Put(static_cast<std::uint32_t>(v.size()));
            for (const Value& item : v)
                Node(item);
            return;
        case Value::value_t::object:
            Byte(Object);
            Put(static_cast<std::uint32_t>(v.size()));
            for (auto it = v.begin(); it != v.end(); ++it) {
                Put(Intern(it.key()));
                Node(it.value());
            }
            return;
        case Value::value_t::binary:
        case Value::value_t::discarded:
            break;
        }
        throw Refused("a value JSON text cannot hold");
    }

    // The table goes before the tree because Reader resolves a string index as soon as it meets
    // one. The payload is put together first, since the header carries its size and hash.
    std::string Finish(const SourceStamp& source) const {
        std::string payload;
        Append(payload, static_cast<std::uint32_t>(strings_.size()));
        for (const std::string_view s : strings_) {
            Append(payload, static_cast<std::uint32_t>(s.size()));
            payload.append(s);
        }
        payload.append(tree_);
        std::string out(kMagic.data(), kMagic.size());
        Append(out, kFormatVersion);
        // Decode does not look at these four bytes, but they keep the source size at offset 16,
        // where it expects it.
        Append(out, std::uint32_t{0});
        Append(out, source.size);
        Append(out, source.hash);
        Append(out, static_cast<std::uint64_t>(payload.size()));
        Append(out, PayloadHash(payload));
        return out + payload;
    }

private:
    template <class T> static void Append(std::string& out, T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.append(bytes, sizeof(T));
    }
    template <class T> void Put(T value) { Append(tree_, value); }
    void Byte(std::uint8_t b) { tree_.push_back(static_cast<char>(b)); }

    std::uint32_t Intern(std::string_view s) {
        // The table's size before the insertion is the new string's position: the first gets 0,
        // the next distinct one 1. For a known string try_emplace changes nothing and yields the
        // earlier index.
        const auto [it, added] = index_.try_emplace(s, static_cast<std::uint32_t>(strings_.size()));
        if (added) strings_.push_back(s);
        return it->second;
    }

    std::string tree_;
    std::vector<std::string_view> strings_; // views into the document being written
    std::unordered_map<std::string_view, std::uint32_t> index_;
};

class Reader {
public:
    Reader(std::string_view bytes, std::size_t offset, int maxDepth)
        : bytes_(bytes), at_(offset), maxDepth_(maxDepth) {}

    void Strings() {
        const std::uint32_t count = Get<std::uint32_t>();
        // Each entry has at least its four-byte length, so 10 bytes left can hold no more than 2
        // strings. Checking first keeps a damaged count from reserving a huge table.
        if (count > Left() / 4) Fail("more strings than the file has room for");
        strings_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t length = Get<std::uint32_t>();
            if (length > Left()) Fail("a string runs past the end");
            strings_.push_back(bytes_.substr(at_, length));
            at_ += length;
        }
    }

    Value Node(int depth) {
        // The root is at depth 0 and scalars count too: with a limit of 2, the 1 in [[[1]]] is at
        // depth 3 and is refused.
        if (depth > maxDepth_) Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        switch (Get<std::uint8_t>()) {
        case Null:
            return nullptr;
        case False:
            return false;
        case True:
            return true;
        case Integer:
            return Get<std::int64_t>();
        case Unsigned:
            return Get<std::uint64_t>();
        case Float:
            return Get<double>();
        case String:
            return Value(std::string(Str()));
        case Array: {
            const std::uint32_t count = Count();
            Value list = Value::array();
            auto& items = list.get_ref<Value::array_t&>();
            items.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i)
                items.push_back(Node(depth + 1));
            return list;
        }
        case Object: {
            const std::uint32_t count = Count();
            Value object = Value::object();
            auto& members = object.get_ref<Value::object_t&>();
            // Written in the map's own order, so each member goes in at the end without a search.
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::string_view key = Str();
                // The key is read in its own statement because the order in which these arguments
                // are evaluated is not fixed, and the value's bytes follow the key's.
                members.emplace_hint(members.end(), std::string(key), Node(depth + 1));
            }
            return object;
        }
        default:
            Fail("an unknown value tag");
        }
    }

    bool AtEnd() const { return at_ == bytes_.size(); }
    // A value that was read and then rejected has already moved at_, so the byte reported is the
    // one after it; a read that is cut short reports where the value would have begun.
    [[noreturn]] void Fail(const std::string& what) const {
        throw Refused(what + " (at byte " + std::to_string(at_) + ")");
    }

private:
    // Cannot wrap below zero: Decode starts the reader no further than the end, and each step
    // forward is checked against this first.
    std::size_t Left() const { return bytes_.size() - at_; }
    template <class T> T Get() {
        if (Left() < sizeof(T)) Fail("cut short");
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    // Every item takes at least one byte: a count beyond what is left is damage, refused before
    // anything is allocated for it.
    std::uint32_t Count() {
        const std::uint32_t count = Get<std::uint32_t>();
        if (count > Left()) Fail("a list longer than the file");
        return count;
    }
    std::string_view Str() {
        const std::uint32_t index = Get<std::uint32_t>();
        if (index >= strings_.size()) Fail("a string index out of range");
        return strings_[index];
    }

    std::string_view bytes_;
    std::size_t at_;
    int maxDepth_;
    std::vector<std::string_view> strings_;
};

template <class T> T HeaderField(std::string_view bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

} // namespace

// Takes whole words first and the remaining bytes singly: 20 bytes are two words and four bytes.
// The length is part of the starting value. Existing copies store the result, so changing a step
// here makes Decode refuse them as damaged.
std::uint64_t PayloadHash(std::string_view bytes) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = std::rotl((h ^ word) * 0xff51afd7ed558ccdull, 29);
    }
    for (; i < bytes.size(); ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    return h ^ (h >> 32);
}

std::string Encode(const Value& document, const SourceStamp& source) {
    Writer writer;
    writer.Node(document);
    return writer.Finish(source);
}

Value Decode(std::string_view bytes, const SourceStamp& expected, int maxDepth) {
    // HeaderField does no bounds check of its own, so this has to come before the fixed offsets
    // below are read.
    if (bytes.size() < kHeaderBytes) throw Refused("cut short in its header");
    if (std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) throw Refused("not a compact content file");
    if (HeaderField<std::uint32_t>(bytes, 8) != kFormatVersion)
        throw Refused("written in another format version");
    const SourceStamp source{HeaderField<std::uint64_t>(bytes, 16), HeaderField<std::uint64_t>(bytes, 24)};
    if (source != expected) throw Refused("made from other bytes than the file's");
    const std::uint64_t payloadSize = HeaderField<std::uint64_t>(bytes, 32);
    if (payloadSize != bytes.size() - kHeaderBytes)
        throw Refused("holds " + std::to_string(bytes.size() - kHeaderBytes) + " bytes after its header, not " +
                      std::to_string(payloadSize));
    if (PayloadHash(bytes.substr(kHeaderBytes)) != HeaderField<std::uint64_t>(bytes, 40))
        throw Refused("damaged (its bytes do not match their hash)");
    Reader reader(bytes, kHeaderBytes, maxDepth);
    reader.Strings();
    Value document = reader.Node(0);
    // A matching hash shows that the bytes are as written, not that the tree used them up, so
    // leftovers are refused separately.
    if (!reader.AtEnd()) reader.Fail("bytes after the document");
    return document;
}

} // namespace engine::compact
