/*
 * Paints the icon pixel by pixel from simple shape tests and hands it to SDL as a surface. Each
 * pixel inside the rounded tile starts as sky, and ground, ramp, body, glass and tyres then
 * overwrite it in that order, so moving a test changes what covers what.
 */
#include "render/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

struct Rgba {
    float r, g, b, a;
};

std::uint32_t Pack(const Rgba& c) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Values outside 0 to 1 are clamped so
    // that they cannot spill into the next channel.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a); // SDL_PIXELFORMAT_RGBA8888
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Inside a rounded square covering the icon less a margin.
bool InsideTile(float x, float y) {
    // Measures how far the point lies beyond the inner square from 13 to 51, and allows up to the
    // corner radius of 11. At (2.5, 2.5) both distances are 10.5 and 220.5 exceeds 121, so the
    // corner is cut; at (2.5, 32) 110.25 passes.
    const float m = 2, r = 11, lo = m + r, hi = kIconSize - m - r;
    const float dx = std::max({lo - x, 0.0f, x - hi}), dy = std::max({lo - y, 0.0f, y - hi});
    return dx * dx + dy * dy <= r * r;
}

} // namespace

std::array<std::uint32_t, kIconSize * kIconSize> IconPixels() {
    std::array<std::uint32_t, kIconSize * kIconSize> pixels{};
    const Rgba skyTop{0.11f, 0.31f, 0.54f, 1}, skyLow{0.95f, 0.65f, 0.25f, 1}, ground{0.23f, 0.23f, 0.27f, 1};
    const Rgba ramp{1.0f, 0.82f, 0.25f, 1}, body{0.9f, 0.22f, 0.27f, 1}, glass{0.74f, 0.88f, 1.0f, 1};
    const Rgba tyre{0.1f, 0.1f, 0.12f, 1};
    // The car, tilted as it leaves the ramp: its own frame turned by -24 degrees about (32, 27).
    const float c = std::cos(0.42f), s = std::sin(0.42f);
    for (int py = 0; py < kIconSize; ++py)
        for (int px = 0; px < kIconSize; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            // Pixels outside the tile keep the array's zeros and stay fully transparent.
            if (!InsideTile(x, y)) continue;
            Rgba colour = Mix(skyTop, skyLow, y / kIconSize);
            if (y > 49 || (x > 37 && y > 49 - (x - 37) * 0.93f)) colour = ground;
            if (x > 37 && y > 49 - (x - 37) * 0.93f && y < 52 - (x - 37) * 0.93f + 1.5f && y <= 49.5f + 1.5f)
                colour = ramp;
            const float cx = x - 32, cy = y - 27;
            const float u = c * cx - s * cy, v = s * cx + c * cy; // car frame: u forward, v down
            const bool inBody = std::abs(u) < 15 && v > -4 && v < 4.5f;
            // The cabin narrows upwards: its half width is 9 at v = -4 and nears 4.8 at v = -10.
            const bool inCabin = std::abs(u) < 9 - (v < -4 ? (-4 - v) * 0.7f : 0) && v > -10 && v <= -4;
            if (inBody || inCabin) colour = body;
            if (inCabin && v > -8.5f && std::abs(u) > 1 && std::abs(u) < 7.5f - (-4 - v) * 0.7f)
                colour = glass;
            for (float wheel : {-8.5f, 8.5f})
                if ((u - wheel) * (u - wheel) + (v - 5) * (v - 5) < 16) colour = tyre;
            pixels[static_cast<std::size_t>(py * kIconSize + px)] = Pack(colour);
        }
    return pixels;
}

void SetWindowIcon(SDL_Window* window) {
    // SDL's surface borrows this memory instead of copying it, and freeing the surface leaves it
    // alone. Being static, it is also painted only once.
    static std::array<std::uint32_t, kIconSize* kIconSize> pixels = IconPixels();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                           kIconSize * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace render
