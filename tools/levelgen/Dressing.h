#pragma once

#include "Pavements.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The world around a track, once per environment: sunny fields with trees; mountains of rock
// with snow on their peaks; a city of buildings standing on the ground, with street furniture
// along roads that run on the ground; and night, with lamps lit along the road. The level shows
// the dressing of the environment it is played in (the EnvironmentDressing component).
namespace levelgen {

// Deterministic everywhere (the standard distributions are not).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1) {}
    std::uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float Range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() % 100000) / 100000.0f;
    }

private:
    std::uint32_t s_;
};

inline std::uint32_t HashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

enum Environment { kSunny = 0, kMountain = 1, kCity = 2, kNight = 3 };

// What the dressing needs to know of the track: its line (road points at driving height), the
// road width there, the area it covers and the ground under it.
struct Site {
    std::string name;
    std::string path; // of the dressing's object from the root of the level's file, with a final '/'

    std::vector<Vec3> route;
    std::vector<float> widths;
    Vec3 lo, hi;   // the area around the track that the ground covers
    float groundY; // top of the ground
    bool elevated; // the road runs high above the ground
};

// Horizontal distance from `p` to the nearest stretch of the line, and the road height there.
struct Nearest {
    float distance = 1e9f;
    float roadY = 0;
    float width = 12;
};
inline Nearest NearestRoad(const Site& site, const Vec3& p) {
    Nearest best;
    for (std::size_t i = 0; i + 1 < site.route.size(); ++i) {
        const Vec3 a = site.route[i], b = site.route[i + 1];
        const glm::vec2 a2(a.x, a.z), b2(b.x, b.z), p2(p.x, p.z);
        const glm::vec2 ab = b2 - a2;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(p2 - a2, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::distance(p2, a2 + ab * t);
        if (d < best.distance) best = {d, a.y + (b.y - a.y) * t, site.widths[i]};
    }
    return best;
}

// Places along the line every `step` metres, on alternate sides `offset` metres beyond the edge.
struct RoadsideSpot {
    Vec3 at;  // on the ground beside the road (at road height where the road is on the ground)
    float yaw; // the road's heading there
    float side;
};
inline std::vector<RoadsideSpot> AlongRoad(const Site& site, float step, float offset, bool bothSides) {
    std::vector<RoadsideSpot> out;
    float carried = step * 0.5f;
    int n = 0;
    for (std::size_t i = 0; i + 1 < site.route.size(); ++i) {
        const Vec3 a = site.route[i], b = site.route[i + 1];
        const Vec3 flat(b.x - a.x, 0, b.z - a.z);
        const float len = glm::length(flat);
        if (len < 1e-3f) continue;
        const Vec3 dir = flat / len, right(dir.z, 0, -dir.x);
        const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
        for (float s = carried; s < len; s += step) {
            const Vec3 p = a + (b - a) * (s / len) - Vec3(0, 0.5f, 0);
            for (float side : {-1.0f, 1.0f}) {
                if (!bothSides && side != ((n % 2) ? 1.0f : -1.0f)) continue;
                out.push_back({p + right * (side * (site.widths[i] / 2.0f + offset)), yaw, side});
            }
            ++n;
            carried = s + step - len;
        }
        if (carried < 0) carried = 0;
    }
    return out;
}

class DressingBuilder {
public:
    // Above a road in the air nothing is solid: a car that falls off goes through to the water
    // that puts it back on the road, instead of landing on a roof it cannot leave.
    DressingBuilder(const Site& site, int decorCount) : site_(site), decor_(decorCount), solid(!site.elevated) {}

    Node Build(int fallback) {
        Node dressing("Dressing");
        dressing.Add(J{{"type", "EnvironmentDressing"}, {"fallback", fallback}});
        dressing.Child(Sunny());
        dressing.Child(Mountain());
        dressing.Child(City());
        dressing.Child(Night());
        return dressing;
    }

private:
    static engine::Quat Yaw(float y) { return engine::EulerToQuat({0, y, 0}); }

    Node Ground(const std::string& name, const std::string& material) const {
        Node n(name);
        const Vec3 extent{site_.hi.x - site_.lo.x, 2.0f, site_.hi.z - site_.lo.z};
        n.Child(Block("Ground", "box", material,
                      {(site_.lo.x + site_.hi.x) / 2, site_.groundY - 1.0f, (site_.lo.z + site_.hi.z) / 2}, Yaw(0),
                      extent, solid));
        return n;
    }

    // The start and its cut scenes (a pad and a lift beside it, a drop from above) keep a clear
    // view of the sky.
    bool NearStart(const Vec3& p, float radius) const {
        const Vec3& s = site_.route.front();
        return std::hypot(p.x - s.x, p.z - s.z) < radius;
    }

    // A random spot on the ground at least `clearance` metres beyond the road's edge, or false.
    bool Spot(Rng& rng, float clearance, Vec3& out, float margin = 40) const {
        for (int tries = 0; tries < 20; ++tries) {
            const Vec3 at{rng.Range(site_.lo.x + margin, site_.hi.x - margin), site_.groundY,
                          rng.Range(site_.lo.z + margin, site_.hi.z - margin)};
            const Nearest road = NearestRoad(site_, at);
            if (road.distance > road.width / 2.0f + clearance) {
                out = at;
                return true;
            }
        }
        return false;
    }

    void Tree(Node& parent, const std::string& name, const Vec3& at, float size) const {
        Node tree(name);
        tree.Pos(at);
        tree.Child(Block("Trunk", "cylinder", "wood", {0, size * 0.5f, 0}, Yaw(0), {0.8f, size, 0.8f}, solid));
        tree.Child(Block("Crown", "sphere", "leaves", {0, size * 1.2f, 0}, Yaw(0), Vec3(size), solid));
        parent.Child(tree);
    }

    // A spot beside the road about a third of the way along, at the road's height there.
    RoadsideSpot Landmark(float offset) const {
        const std::vector<RoadsideSpot> all = AlongRoad(site_, 60.0f, offset, false);
        return all.empty() ? RoadsideSpot{site_.route.front(), 0, 1} : all[all.size() / 3];
    }

    Node Sunny() const {
        Node env = Ground("Sunny", "grass");
        Rng rng(HashName(site_.name) ^ 0x51u);
        // A windmill whose sails turn, and a big wheel, in the fields.
        Vec3 at;
        if (Spot(rng, 30.0f, at)) {
            Node mill("Windmill");
            mill.Pos(at).Yaw(rng.Range(0, 360));
            mill.Child(Block("Tower", "cylinder", "wood", {0, 7, 0}, Yaw(0), {3, 14, 3}, solid));
            Node sails("Sails");
            sails.Pos({0, 13, 1.8f}).Add(J{{"type", "FanRotation"}, {"directionType", 0}, {"speed", 1.0}});
            for (int k = 0; k < 2; ++k)
                sails.Child(Block("Sail" + std::to_string(k), "box", "cloth", {0, 0, 0},
                                  engine::EulerToQuat({0, 0, 90.0f * static_cast<float>(k)}), {1.2f, 14, 0.2f}, false));
            mill.Child(sails);
            // A vane on the roof that swings round with the gusts.
            Node vane("Vane");
            vane.Pos({0, 14.6f, 0})
                .Add(J{{"type", "Rotator"},
                       {"curve", J::array({J::array({0, 1}), J::array({4, -0.6}), J::array({9, 1})})},
                       {"speed", 1.5}});
            vane.Child(Block("Arrow", "ramp", "metal", {0, 0, 0.6f}, Yaw(0), {0.3f, 0.3f, 2.0f}, false));
            mill.Child(vane);
            env.Child(mill);
        }
        if (Spot(rng, 40.0f, at)) {
            Node wheel("BigWheel");
            wheel.Pos(at).Yaw(rng.Range(0, 360));
            wheel.Child(Block("Stand", "box", "metal", {0, 9, 0}, Yaw(0), {1, 18, 1}, solid));
            Node rim("Rim");
            rim.Pos({0, 18, 1}).Add(J{{"type", "Wheel1"}, {"speed", 4.0}});
            rim.Child(Block("Ring", "torus", "neon_pink", {0, 0, 0}, engine::EulerToQuat({90, 0, 0}), {16, 1, 16}, false));
            for (int k = 0; k < 4; ++k)
                rim.Child(Block("Spoke" + std::to_string(k), "box", "metal", {0, 0, 0},
                                engine::EulerToQuat({0, 0, 45.0f * static_cast<float>(k)}), {0.3f, 16, 0.3f}, false));
            wheel.Child(rim);
            env.Child(wheel);
        }
        if (site_.elevated) {
            // A parachutist drifting down over the track: the canopy opens near the ground.
            const RoadsideSpot r = Landmark(30.0f);
            Node flyer("Parachutist");
            flyer.Pos(r.at + Vec3(0, 40, 0));
            flyer.Add(J{{"type", "Animator"}, {"controller", "Parachute"}});
            flyer.Add(J{{"type", "ParachuteController"},
                        {"parachuteAnim", site_.path + "Sunny/Parachutist"},
                        {"emitPoint", site_.path + "Sunny/Parachutist/Feet"}});
            flyer.Child(Block("Canopy", "sphere", "neon_pink", {0, 3, 0}, Yaw(0), {4, 1.5f, 4}, false));
            flyer.Child(Block("Body", "capsule", "cloth", {0, 0, 0}, Yaw(0), {0.6f, 1.8f, 0.6f}, false));
            flyer.Child(Node("Feet").Pos({0, -1, 0}));
            env.Child(flyer);
        }
        for (int i = 0; i < decor_; ++i) {
            if (!Spot(rng, 14.0f, at)) continue;
            Tree(env, "Tree" + std::to_string(i), at, rng.Range(3.0f, 8.0f));
        }
        return env;
    }

    // Peaks of rock around the track, as high as the road runs or higher, with snow on top; and
    // boulders nearer the road.
    Node Mountain() const {
        Node env = Ground("Mountain", "dirt");
        Rng rng(HashName(site_.name) ^ 0x3au);
        if (site_.elevated) {
            // A boat crossing the lake under the road.
            const RoadsideSpot r = Landmark(40.0f);
            Node boat("Boat");
            boat.Pos(Vec3(r.at.x, site_.groundY + 1.2f, r.at.z)).Yaw(r.yaw + 90.0f).Add(Component("move"));
            boat.Child(Block("Hull", "box", "wood", {0, 0, 0}, Yaw(0), {3, 1, 8}, false));
            boat.Child(Block("Cabin", "box", "car_white", {0, 1, -1}, Yaw(0), {2, 1.2f, 3}, false));
            env.Child(boat);
        }
        float top = site_.groundY;
        for (const Vec3& p : site_.route)
            top = std::max(top, p.y);
        const float rise = top - site_.groundY;
        const int peaks = std::max(6, decor_ / 3);
        for (int i = 0; i < peaks; ++i) {
            const float radius = rng.Range(35.0f, 70.0f);
            Vec3 at;
            if (!Spot(rng, radius + 12.0f, at, 0)) continue;
            if (NearStart(at, radius + 60.0f)) continue;
            const float height = rise + rng.Range(25.0f, 70.0f);
            Node peak("Peak" + std::to_string(i));
            peak.Pos(at).Yaw(rng.Range(0, 360));
            peak.Child(Block("Rock", "sphere", "rock", {0, 0, 0}, Yaw(0), {radius * 2, height * 2, radius * 1.7f}, solid));
            peak.Child(Block("Snow", "sphere", "snow", {0, height * 0.82f, 0}, Yaw(0),
                             {radius * 0.75f, height * 0.4f, radius * 0.65f}, false));
            env.Child(peak);
        }
        for (int i = 0; i < decor_; ++i) {
            Vec3 at;
            if (!Spot(rng, 8.0f, at)) continue;
            const float size = rng.Range(2.0f, 7.0f);
            env.Child(Block("Boulder" + std::to_string(i), "sphere", "rock", at + Vec3(0, size * 0.25f, 0),
                            Yaw(rng.Range(0, 360)), {size * 1.4f, size * 0.9f, size}, solid));
        }
        return env;
    }

    // A building standing on the ground: its foot on the ground, a roof, a band of windows.
    Node Building(const std::string& name, const Vec3& foot, float yaw, float width, float depth,
                         float height, const std::string& wall, const std::string& windows) const {
        Node b(name);
        b.Pos(foot).Yaw(yaw);
        b.Child(Block("Walls", "box", wall, {0, height / 2, 0}, Yaw(0), {width, height, depth}, solid));
        b.Child(Block("Roof", "box", "concrete", {0, height + 0.3f, 0}, Yaw(0), {width + 0.6f, 0.6f, depth + 0.6f},
                      false));
        for (int band = 1; band <= 3; ++band)
            b.Child(Block("Windows" + std::to_string(band), "box", windows, {0, height * band / 4.0f, 0}, Yaw(0),
                          {width + 0.1f, std::min(2.0f, height / 8.0f), depth + 0.1f}, false));
        return b;
    }

    Node City() const {
        Node env = Ground("City", "concrete");
        Rng rng(HashName(site_.name) ^ 0xc1u);
        static const char* const kWalls[] = {"brick", "concrete", "metal", "brick", "glass"};
        int n = 0;
        // Blocks lining the road, set back behind a pavement.
        for (const RoadsideSpot& s : AlongRoad(site_, 34.0f, 0.0f, true)) {
            if (n >= decor_ * 2) break;
            const float width = rng.Range(12.0f, 22.0f), depth = rng.Range(12.0f, 20.0f);
            const Vec3 right(std::cos(glm::radians(s.yaw)), 0, -std::sin(glm::radians(s.yaw)));
            // Beside a road in the air the towers stand back from it and rise past it.
            const float setback = site_.elevated ? 22.0f : 8.0f;
            Vec3 foot = s.at + right * (s.side * (setback + depth / 2.0f));
            foot.y = site_.groundY;
            const float reach = std::hypot(width, depth) / 2.0f;
            const Nearest road = NearestRoad(site_, foot);
            if (road.distance < road.width / 2.0f + 6.0f + reach * 0.75f) continue;
            if (site_.elevated && NearStart(foot, reach + 60.0f)) continue;
            float height = site_.elevated ? road.roadY - site_.groundY + rng.Range(-10.0f, 45.0f)
                                          : rng.Range(14.0f, 55.0f);
            // Under a road in the air the roofs stay well below it.
            if (site_.elevated && road.distance < road.width / 2.0f + reach + 10.0f)
                height = std::min(height, road.roadY - site_.groundY - 12.0f);
            if (height < 8.0f) continue;
            env.Child(Building("Block" + std::to_string(++n), foot, s.yaw, width, depth, height,
                               kWalls[rng.Next() % 5], "glass"));
        }
        if (!site_.elevated) StreetFurniture(env, false);
        if (site_.elevated && site_.name.rfind("Career", 0) == 0)
            env.Child(Pavements(site_.path + "City", site_.route, site_.widths));
        return env;
    }

    // Lamp posts along a road on the ground (and on the road's edge where it runs in the air),
    // benches and hydrants on the pavement.
    void StreetFurniture(Node& env, bool lit) const {
        int n = 0;
        for (const RoadsideSpot& s : AlongRoad(site_, site_.elevated ? 45.0f : 30.0f, 1.2f, false)) {
            const Vec3 foot = site_.elevated ? s.at : Vec3(s.at.x, site_.groundY, s.at.z);
            Node lamp("Lamp" + std::to_string(++n));
            lamp.Pos(foot).Yaw(s.yaw);
            lamp.Child(Block("Post", "cylinder", "metal", {0, 3.5f, 0}, Yaw(0), {0.25f, 7.0f, 0.25f}, false));
            lamp.Child(Block("Arm", "box", "metal", {-s.side * 0.8f, 7.0f, 0}, Yaw(0), {1.8f, 0.15f, 0.2f}, false));
            lamp.Child(Block("Light", "sphere", lit ? "neon_yellow" : "chrome", {-s.side * 1.6f, 6.8f, 0}, Yaw(0),
                             {0.7f, 0.45f, 0.7f}, false));
            env.Child(lamp);
            if (site_.elevated || n % 3) continue;
            const Vec3 right(std::cos(glm::radians(s.yaw)), 0, -std::sin(glm::radians(s.yaw)));
            const Vec3 pavement = foot + right * (s.side * 2.5f);
            if (n % 2)
                env.Child(Block("Bench" + std::to_string(n), "box", "wood", pavement + Vec3(0, 0.45f, 0),
                                Yaw(s.yaw), {0.6f, 0.9f, 2.2f}, solid));
            else
                env.Child(Block("Hydrant" + std::to_string(n), "cylinder", "car_red", pavement + Vec3(0, 0.45f, 0),
                                Yaw(0), {0.4f, 0.9f, 0.4f}, solid));
        }
    }

    Node Night() const {
        Node env = Ground("Night", "grass");
        StreetFurniture(env, true);
        // A pumpkin by the road that howls as the car passes, then is gone.
        const std::size_t k = site_.route.size() / 2;
        if (k + 1 < site_.route.size()) {
            const Vec3 p = site_.route[k];
            const Vec3 ahead = site_.route[k + 1] - p;
            Node scare("Scare");
            scare.Pos(p + Vec3(0, 1.5f, 0)).Yaw(glm::degrees(std::atan2(ahead.x, ahead.z)));
            scare.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({site_.widths[k] + 2, 4, 2})}});
            scare.Add(J{{"type", "Helloweenactive"}, {"Helloween", site_.path + "Night/Scare/Pumpkin"}});
            Node pumpkin = Block("Pumpkin", "sphere", "car_orange", {site_.widths[k] / 2.0f + 1.5f, -0.6f, 0}, Yaw(0),
                                 {1.4f, 1.1f, 1.4f}, false);
            pumpkin.Add(J{{"type", "AudioSource"}, {"clip", "whoosh"}, {"playOnAwake", false}});
            scare.Child(pumpkin);
            env.Child(scare);
        }
        Rng rng(HashName(site_.name) ^ 0x4eu);
        for (int i = 0; i < decor_ / 2; ++i) {
            Vec3 at;
            if (!Spot(rng, 14.0f, at)) continue;
            Tree(env, "Tree" + std::to_string(i), at, rng.Range(3.0f, 8.0f));
        }
        // Houses with lit windows in the distance.
        for (int i = 0; i < decor_ / 4; ++i) {
            Vec3 at;
            if (!Spot(rng, 30.0f, at)) continue;
            env.Child(Building("House" + std::to_string(i), at, rng.Range(0, 360), rng.Range(10, 16),
                               rng.Range(8, 12), rng.Range(8, 20), "brick", "neon_yellow"));
        }
        return env;
    }

    const Site& site_;
    int decor_;
    bool solid;
};

} // namespace levelgen
