#pragma once

#include "engine/core/Value.h"

#include <string_view>

namespace engine {

// Keyboard keys. Content and Input::GetKey("...") name them in lower case: "a", "1", "space",
// "return", "escape", "left shift", "up", "f11" ...
// clang-format off
enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// KeyCode::None for a name that is no key.
KeyCode KeyFromName(std::string_view name);
const char* KeyName(KeyCode key);

// Read from content by name ("space") or number.
template <> struct Codec<KeyCode> {
    static KeyCode Decode(const Value& v);
    static Value Encode(KeyCode key) { return KeyName(key); }
};

} // namespace engine
