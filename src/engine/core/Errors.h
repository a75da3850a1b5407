#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A scene reference that was never set or whose object was destroyed.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list read outside its bounds.
class IndexOutOfRange : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

[[noreturn]] void ThrowIndexOutOfRange(const char* what, long long index, std::size_t size);

// Checked list access: the game's lists come from content, so a short list is a content
// fault that must name itself instead of reading past the end.
template <class T> T& At(std::vector<T>& list, long long index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        ThrowIndexOutOfRange(what, index, list.size());
    return list[static_cast<std::size_t>(index)];
}
template <class T> const T& At(const std::vector<T>& list, long long index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        ThrowIndexOutOfRange(what, index, list.size());
    return list[static_cast<std::size_t>(index)];
}

} // namespace engine
