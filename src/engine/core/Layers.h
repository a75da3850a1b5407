#pragma once

#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name, and masks of them for collision and queries.
class Layers {
public:
    static int FromName(std::string_view name); // -1 when no layer has this name
    static const std::string& Name(int layer);  // empty when unnamed
    static void Define(int layer, std::string name);
    static unsigned Mask(std::initializer_list<std::string_view> names);
    static constexpr unsigned kEverything = 0xFFFFFFFFu;
};

} // namespace engine
