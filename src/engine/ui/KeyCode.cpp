/*
 * Converts keys to and from names through one table indexed by the enum's value. The names must
 * keep the enum's order; a missing one still compiles but leaves a null entry at the end.
 */
#include "engine/ui/KeyCode.h"

#include <array>

namespace engine {
namespace {

// clang-format off
constexpr std::array<const char*, static_cast<std::size_t>(KeyCode::Count)> kNames{
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "escape", "backspace", "tab", "delete",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "up", "down", "left", "right",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
// clang-format on

} // namespace

KeyCode KeyFromName(std::string_view name) {
    // Index 0 is skipped because "none" falls through to None anyway; "b" matches index 2,
    // KeyCode::B.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // Count and negative values, which turn huge when unsigned, fall outside the table.
    return i < kNames.size() ? kNames[i] : "none";
}

KeyCode Codec<KeyCode>::Decode(const Value& v) {
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        // Tested first because the lookup answers None for unknown names too.
        if (name == "none") return KeyCode::None;
        const KeyCode key = KeyFromName(name);
        if (key == KeyCode::None) throw BadValue("unknown key name '" + name + "'");
        return key;
    }
    const long long n = Codec<long long>::Decode(v);
    if (n < 0 || n >= static_cast<long long>(KeyCode::Count))
        throw BadValue("no key has the number " + std::to_string(n));
    return static_cast<KeyCode>(n);
}

} // namespace engine
