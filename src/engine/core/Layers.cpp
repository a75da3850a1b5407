/*
 * Keeps 32 layer names in one shared table whose index is the layer's bit number. Mask turns names
 * into bits through FromName, so a name changed with Define affects later masks but not those
 * already computed.
 */
#include "engine/core/Layers.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {
std::array<std::string, 32>& Table() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Player";
        n[9] = "Ground";
        n[10] = "Trigger";
        n[11] = "Vehicle";
        n[12] = "Opponent";
        n[13] = "Prop";
        return n;
    }();
    return names;
}
} // namespace

int Layers::FromName(std::string_view name) {
    const auto& t = Table();
    // The lowest index wins when two layers share a name; unnamed slots are skipped, so an empty
    // name gives -1.
    for (int i = 0; i < 32; ++i)
        if (!t[static_cast<std::size_t>(i)].empty() && t[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::Name(int layer) {
    static const std::string none;
    if (layer < 0 || layer > 31) return none;
    return Table()[static_cast<std::size_t>(layer)];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    Table()[static_cast<std::size_t>(layer)] = std::move(name);
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto n : names) {
        const int layer = FromName(n);
        if (layer < 0) throw std::invalid_argument("unknown layer '" + std::string(n) + "'");
        // Player (8) and Ground (9) give 0x100 | 0x200 = 0x300.
        mask |= 1u << layer;
    }
    return mask;
}

} // namespace engine
