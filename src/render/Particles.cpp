#include "render/Particles.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using engine::Vec3;
using engine::Vec4;

struct Recipe {
    float lifeMin, lifeMax;
    float speedMin, speedMax;
    float spread; // 0: along the direction, 1: any way
    float size0, size1;
    float drag, gravity;
    Vec4 color0, color1;
    bool hard;
    bool randomHue;
};

// Colours are premultiplied; an alpha of 0 adds light (flames, sparks).
constexpr Recipe kRecipes[] = {
    /* Flame */ {0.12f, 0.28f, 5, 9, 0.18f, 0.45f, 0.08f, 2.0f, 0, {1.0f, 0.75f, 0.3f, 0}, {0.6f, 0.1f, 0.02f, 0}, false, false},
    /* Confetti */ {2.5f, 4.0f, 5, 12, 0.6f, 0.22f, 0.18f, 1.6f, -7, {1, 1, 1, 1}, {0, 0, 0, 0}, true, true},
    /* Explosion */ {0.5f, 1.1f, 3, 13, 1.0f, 0.9f, 2.8f, 2.5f, 1.5f, {1.0f, 0.6f, 0.2f, 0}, {0.08f, 0.05f, 0.04f, 0.25f}, false, false},
    /* Smoke */ {1.4f, 2.4f, 0.6f, 1.8f, 0.5f, 0.6f, 2.6f, 0.8f, 1.0f, {0.3f, 0.3f, 0.3f, 0.45f}, {0, 0, 0, 0}, false, false},
    /* Sparkle */ {0.35f, 0.8f, 1.5f, 4.5f, 1.0f, 0.3f, 0.02f, 1.0f, -3, {1.0f, 0.85f, 0.3f, 0}, {0.4f, 0.2f, 0, 0}, false, false},
};
static_assert(std::size(kRecipes) == static_cast<std::size_t>(ParticleLook::Count));

Vec4 Hue(float h) {
    const Vec3 rgb = glm::clamp(glm::abs(glm::mod(h * 6.0f + Vec3(0, 4, 2), 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
    return {rgb, 1};
}

} // namespace

float ParticleField::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

Vec3 ParticleField::RandomUnit() {
    const float z = Random() * 2 - 1, a = Random() * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

ParticleField::Particle& ParticleField::Slot() {
    if (live_ < kCapacity) return particles_[live_++];
    nextVictim_ = (nextVictim_ + 1) % kCapacity;
    return particles_[nextVictim_];
}

void ParticleField::Emit(ParticleLook look, const Vec3& origin, const Vec3& direction, int count) {
    const Recipe& r = kRecipes[static_cast<std::size_t>(look)];
    const bool aimed = glm::dot(direction, direction) > 1e-6f;
    for (int i = 0; i < count; ++i) {
        Vec3 d = RandomUnit();
        if (aimed) d = glm::normalize(glm::mix(direction, d, r.spread) + Vec3(1e-4f, 0, 0));
        Particle& p = Slot();
        p.position = origin;
        p.velocity = d * (r.speedMin + (r.speedMax - r.speedMin) * Random());
        p.age = 0;
        p.lifetime = r.lifeMin + (r.lifeMax - r.lifeMin) * Random();
        p.size0 = r.size0 * (0.75f + 0.5f * Random());
        p.size1 = r.size1;
        p.drag = r.drag;
        p.gravity = r.gravity;
        p.color0 = r.randomHue ? Hue(Random()) : r.color0;
        p.color1 = r.color1;
        p.hard = r.hard;
    }
}

void ParticleField::Stream(ParticleLook look, const Vec3& origin, const Vec3& direction, float rate, float dt,
                           float& carry) {
    carry += rate * dt;
    const int whole = static_cast<int>(carry);
    carry -= static_cast<float>(whole);
    if (whole > 0) Emit(look, origin, direction, whole);
}

void ParticleField::Update(float dt) {
    std::size_t i = 0;
    while (i < live_) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_[--live_]; // order does not matter: unsorted blending is fine for these looks
            continue;
        }
        p.velocity *= std::max(0.0f, 1 - p.drag * dt);
        p.velocity.y += p.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (nextVictim_ >= live_) nextVictim_ = 0;
}

std::span<const ParticleInstance> ParticleField::Instances() {
    for (std::size_t i = 0; i < live_; ++i) {
        const Particle& p = particles_[i];
        const float t = p.age / p.lifetime;
        const float size = p.size0 + (p.size1 - p.size0) * t;
        instances_[i] = {{p.position, p.hard ? -size : size}, glm::mix(p.color0, p.color1, t)};
    }
    return {instances_.data(), live_};
}

} // namespace render
