#pragma once

#include "engine/core/Value.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A parsed content file in a binary form that reads back several times faster than its JSON: a
// table of the file's distinct strings (keys, type names, paths), then the tree with each string
// as an index into it. The header names the JSON bytes it was made from (their size and hash), so
// a copy of a changed file is never taken for it, and a hash of the rest, so a damaged or cut
// copy is refused as a whole before anything of it is used.
namespace compact {

// The JSON bytes a compact copy was made from.
struct SourceStamp {
    std::uint64_t size = 0;
    std::uint64_t hash = 0; // ContentFingerprint::Hash of the bytes
    bool operator==(const SourceStamp&) const = default;
};

// A compact copy that cannot be used: says why and at which byte.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Encode(const Value& document, const SourceStamp& source);
// The document of `bytes`, made from the JSON that `expected` describes. Throws Refused for a copy
// of other bytes, of another format version, or damaged; nesting deeper than `maxDepth` is refused
// as the JSON parser refuses it.
Value Decode(std::string_view bytes, const SourceStamp& expected, int maxDepth);

// 64-bit hash of the payload, eight bytes at a time (the copy is read at every start).
std::uint64_t PayloadHash(std::string_view bytes);

} // namespace compact
} // namespace engine
