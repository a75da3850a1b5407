/*
 * Simulates a packed pool of particles: the first live_ entries are in use and the rest are free.
 * Emit fills slots from a style chosen by look, fixing each particle's start and end size and
 * colour, so Update has only to age and move it. Removal copies the last live particle into the
 * gap, which keeps the pool packed but not in age order. Instances blends start to end by age into
 * a second array for drawing.
 */
#include "render/Particles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace render {
namespace {

using engine::Vec3;
using engine::Vec4;

struct Style {
    float spread;  // 0: along the direction, 1: any way
    float endSize; // of the start size
    float drag;
    bool additive; // glows (alpha 0 in premultiplied colour)
    bool hard;
    bool randomHue;
    Vec4 endTint; // the colour it fades toward, times its start colour
};

constexpr Style kStyles[] = {
    /* Flames */ {0.15f, 0.2f, 2.0f, true, false, false, {0.9f, 0.25f, 0.05f, 0}},
    /* Sparks */ {0.6f, 0.1f, 1.0f, true, false, false, {1.0f, 0.4f, 0.1f, 0}},
    /* Coins */ {0.8f, 0.1f, 1.0f, true, false, false, {1.0f, 0.7f, 0.2f, 0}},
    /* Smoke */ {0.35f, 3.0f, 1.5f, false, false, false, {0.6f, 0.6f, 0.6f, 0}},
    /* Dust */ {0.7f, 2.5f, 2.5f, false, false, false, {0.8f, 0.8f, 0.8f, 0}},
    /* Confetti */ {0.55f, 0.9f, 1.6f, false, true, true, {1, 1, 1, 0}},
};

Vec4 Hue(float h) {
    // Three triangle waves a third of a turn apart, clamped to 0..1. For h = 0 the mod gives (0,
    // 4, 2), which becomes (2, 0, 0) and clamps to pure red.
    const Vec3 rgb = glm::clamp(glm::abs(glm::mod(h * 6.0f + Vec3(0, 4, 2), 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
    return {rgb, 1};
}

// Additive particles pile up where they overlap, so each adds only part of its colour.
Vec4 Premultiplied(const Vec4& c, bool additive) {
    return {Vec3(c) * c.w * (additive ? 0.45f : 1.0f), additive ? 0.0f : c.w};
}

} // namespace

// The first word of the table found anywhere in the name wins, so table order settles names
// holding several: "fire_sparks" is Flames. Case is ignored, and only the first 32 characters are
// looked at.
ParticleLook LookOfKind(std::string_view kind) {
    struct Word {
        const char* word;
        ParticleLook look;
    };
    static constexpr Word kWords[] = {{"flame", ParticleLook::Flames}, {"fire", ParticleLook::Flames},
                                      {"nitro", ParticleLook::Flames}, {"exhaust", ParticleLook::Flames},
                                      {"explo", ParticleLook::Flames}, {"confetti", ParticleLook::Confetti},
                                      {"coin", ParticleLook::Coins},   {"smoke", ParticleLook::Smoke},
                                      {"dust", ParticleLook::Dust},    {"spark", ParticleLook::Sparks}};
    std::array<char, 32> lower{};
    const std::size_t n = std::min(kind.size(), lower.size());
    for (std::size_t i = 0; i < n; ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(kind[i])));
    const std::string_view k(lower.data(), n);
    for (const Word& w : kWords)
        if (k.find(w.word) != std::string_view::npos) return w.look;
    return ParticleLook::Sparks;
}

float ParticleField::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never returned.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

Vec3 ParticleField::RandomUnit() {
    // An even height and an even angle give directions spread evenly over the sphere. The max
    // keeps rounding from putting a negative number under the root.
    const float z = Random() * 2 - 1, a = Random() * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

ParticleField::Particle& ParticleField::Slot() {
    if (live_ < kCapacity) return particles_[live_++];
    // With the pool full, the victim index walks round it, so the particles of one emission
    // overwrite different slots instead of one slot repeatedly.
    nextVictim_ = (nextVictim_ + 1) % kCapacity;
    return particles_[nextVictim_];
}

void ParticleField::Emit(const EmitParams& e, int count) {
    const Style& s = kStyles[static_cast<std::size_t>(e.look)];
    for (int i = 0; i < count; ++i) {
        // The small upward nudge keeps normalize from a zero vector when the random direction
        // cancels the given one.
        const Vec3 d = glm::normalize(glm::mix(e.direction, RandomUnit(), s.spread) + Vec3(0, 1e-4f, 0));
        Particle& p = Slot();
        p.position = e.origin;
        p.velocity = d * e.speed * (0.6f + 0.8f * Random());
        p.age = 0;
        p.lifetime = std::max(0.05f, e.lifetime * (0.7f + 0.6f * Random()));
        p.size0 = e.size * (0.7f + 0.6f * Random());
        p.size1 = p.size0 * s.endSize;
        p.drag = s.drag;
        p.gravity = e.gravity;
        const Vec4 start = s.randomHue ? Hue(Random()) * e.color : e.color;
        p.color0 = Premultiplied(start, s.additive);
        // The table's end tints have alpha 0, so the premultiplied end colour is zero and the
        // particle fades out instead of vanishing at once.
        p.color1 = Premultiplied(start * s.endTint, s.additive);
        p.emitter = e.emitter;
        p.hard = s.hard;
        p.unscaled = e.unscaled;
    }
}

void ParticleField::Update(float gameDelta, float realDelta) {
    std::size_t i = 0;
    while (i < live_) {
        Particle& p = particles_[i];
        const float dt = p.unscaled ? realDelta : gameDelta;
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved in here has not been stepped yet.
            p = particles_[--live_]; // order does not matter for these looks
            continue;
        }
        // A long frame must not turn the motion round: drag 2.5 over 0.5 s would give a factor of
        // -0.25, so it stops at 0.
        p.velocity *= std::max(0.0f, 1 - p.drag * dt);
        p.velocity.y += p.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (nextVictim_ >= live_) nextVictim_ = 0;
}

void ParticleField::Kill(std::uint16_t emitter) {
    std::size_t i = 0;
    while (i < live_) {
        if (particles_[i].emitter == emitter)
            particles_[i] = particles_[--live_];
        else
            ++i;
    }
}

std::span<const ParticleInstance> ParticleField::Instances() {
    for (std::size_t i = 0; i < live_; ++i) {
        const Particle& p = particles_[i];
        // Lifetimes are at least 0.05 and Update removes particles that reach theirs, so the
        // division holds and t stays below 1.
        const float t = p.age / p.lifetime;
        const float size = p.size0 + (p.size1 - p.size0) * t;
        instances_[i] = {{p.position, p.hard ? -size : size}, glm::mix(p.color0, p.color1, t)};
    }
    return {instances_.data(), live_};
}

} // namespace render
