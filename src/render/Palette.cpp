#include "render/Palette.h"

#include <algorithm>

namespace render {
namespace {

bool safe = false;

const engine::Vec3 kSafeWarm{0.9f, 0.62f, 0.0f};   // orange for the reds
const engine::Vec3 kSafeCool{0.34f, 0.71f, 0.91f}; // sky blue for the greens

} // namespace

void SetColourBlindSafe(bool on) { safe = on; }
bool colourBlindSafe() { return safe; }

engine::Vec4 PaletteColour(const engine::Vec4& c) {
    if (!safe) return c;
    const float red = c.x, green = c.y, blue = c.z;
    const float high = std::max({red, green, blue}), low = std::min({red, green, blue});
    if (high < 0.25f || high - low < 0.3f) return c; // greys and dark shades carry no hue
    // Keep the brightness; swap the hue when red or green clearly leads.
    if (red == high && green < 0.55f * red && blue < 0.55f * red) return {kSafeWarm * (red / 0.9f), c.w};
    if (green == high && red < 0.75f * green && blue < 0.75f * green)
        return {kSafeCool * std::min(1.1f, green / 0.8f), c.w};
    return c;
}

} // namespace render
