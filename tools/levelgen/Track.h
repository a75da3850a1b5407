#pragma once

#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Lays a driveable track piece by piece from a start frame: straights, turns, slopes, jumps,
// bridges, slaloms, parking lanes and gates, and records the route a good driver follows. Along
// the way it places what the player's vehicle meets, each recognised by its tag: coin rings on
// the straights, hurdles at the roadside, a nitro pickup, stunt-camera
// gates on the kickers, a save point behind every checkpoint gate, a water fall zone under
// elevated tracks, cones that cost a parking life and the bay that ends a parking course, and
// parked cars to try in the free-drive map.
namespace levelgen {

inline constexpr float kGravity = 9.81f;
inline constexpr float kTopSpeed = 30.0f; // route speeds stay below every vehicle's top speed

inline Vec3 Dir(float yaw) {
    const float r = glm::radians(yaw);
    return {std::sin(r), 0, std::cos(r)};
}
inline Vec3 RightOf(float yaw) { return Dir(yaw + 90.0f); }

// Tags the player's trigger dispatcher and save-point recorder act on.
namespace tags {
inline constexpr const char* kRing = "Ring1";
inline constexpr const char* kHurdle = "Hardle";
inline constexpr const char* kSavePoint = "positions";
inline constexpr const char* kFallZone = "Set";
inline constexpr const char* kNitro = "Nitor";
inline constexpr const char* kStuntGate = "StuntCam";
inline constexpr const char* kParkingLife = "obsticle";
inline constexpr const char* kParkingBay = "Parking";
inline constexpr const char* kParkedCar = "NewCar";
inline constexpr const char* kChainPoint = "Revalue"; // the character chain: the next character drives
inline constexpr const char* kEndingPoint = "EP";     // the character chain: a vehicle reached its end
} // namespace tags

// A start or finish spot: a point on the road surface and the heading there.
struct Frame {
    Vec3 position;
    float yaw;
};

struct Theme {
    bool elevated = true; // a track in the air above distant ground, or roads on the ground
    std::string road = "asphalt", kicker = "ramp_stripes", bridge = "wood", rail = "metal";
    std::string pillar = "concrete", ground = "grass", obstacle = "brick", decor = "tree";
    std::string fallTag = tags::kFallZone; // what the water under an elevated track does
};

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

class Track {
public:
    Track(std::string name, Frame start, Theme theme) : name_(std::move(name)), theme_(std::move(theme)) {
        p_ = start.position;
        yaw_ = start.yaw;
        start_ = start;
        Point(18.0f);
    }

    void Width(float w) {
        w_ = w;
        if (route_.size() == 1) widths_.back() = w; // the start stands on the first piece
    }

    void Straight(float length, float speed = kTopSpeed) {
        const Vec3 a = p_;
        const int chunks = std::max(1, static_cast<int>(std::ceil(length / 50.0f)));
        for (int i = 0; i < chunks; ++i) {
            const Vec3 b = p_ + Dir(yaw_) * (length / static_cast<float>(chunks));
            Slab(p_, b, w_, theme_.road);
            Support(p_, b);
            p_ = b;
            Point(speed);
        }
        StraightObjects(a, length);
    }

    // Positive degrees turn right.
    void Turn(float degrees, float radius) {
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(degrees) / 10.0f)));
        const float step = degrees / static_cast<float>(steps);
        const float speed = std::min(kTopSpeed, 0.85f * std::sqrt(0.8f * kGravity * radius));
        const float overlap = w_ * std::tan(glm::radians(std::abs(step)) / 2.0f);
        for (int i = 0; i < steps; ++i) {
            const float mid = yaw_ + step / 2.0f;
            const float chord = 2.0f * radius * std::sin(glm::radians(std::abs(step)) / 2.0f);
            const Vec3 b = p_ + Dir(mid) * chord;
            const Vec3 d = Dir(mid) * (overlap / 2.0f);
            Slab(p_ - d, b + d, w_, theme_.road);
            if (radius < 45.0f && theme_.elevated) {
                const float side = degrees > 0 ? -1.0f : 1.0f; // the outer edge
                const Vec3 off = RightOf(mid) * (side * (w_ / 2.0f + 0.2f)) + Vec3(0, 0.6f, 0);
                Rail(p_ + off - d, b + off + d);
            }
            if (i % 3 == 1) Support(p_, b);
            yaw_ += step;
            p_ = b;
            Point(speed);
        }
    }

    void Slope(float length, float rise, float speed = 26.0f) {
        const int chunks = std::max(1, static_cast<int>(std::ceil(length / 50.0f)));
        for (int i = 0; i < chunks; ++i) {
            const float f = 1.0f / static_cast<float>(chunks);
            const Vec3 b = p_ + Dir(yaw_) * (length * f) + Vec3(0, rise * f, 0);
            Slab(p_, b, w_, theme_.road);
            Support(p_, b);
            p_ = b;
            Point(speed);
        }
    }

    // A kicker rising `height` over `kick`, a gap, and a landing ramp 1.6 times as long back
    // down to the road height; the route asks for the take-off speed that clears the gap.
    void Jump(float kick, float height, float gap) {
        const float theta = std::atan2(height, kick);
        const float drop = 0.2f * height; // the landing starts a little below the lip
        const float need = kGravity * gap * gap /
                           (2.0f * std::cos(theta) * std::cos(theta) * (gap * std::tan(theta) + drop));
        const float takeoff = 1.15f * std::sqrt(need);
        if (takeoff > kTopSpeed + 2.0f)
            throw std::runtime_error(name_ + ": a jump over " + std::to_string(gap) + " m needs " +
                                     std::to_string(takeoff) + " m/s");
        const float speed = std::max(takeoff, 12.0f);
        speeds_.back() = speed; // the run-up ends at the foot of the kicker
        const Vec3 lip = p_ + Dir(yaw_) * kick + Vec3(0, height, 0);
        Slab(p_, lip, w_, theme_.kicker);
        Volume(Name("StuntGate"), tags::kStuntGate, lip + Vec3(0, 2.5f, 0), {w_, 5.0f, 1.0f});
        Support(p_, lip);
        p_ = lip;
        Point(speed);
        const Vec3 land = lip + Dir(yaw_) * gap - Vec3(0, drop, 0);
        const Vec3 down = land + Dir(yaw_) * (1.6f * kick) - Vec3(0, height - drop, 0);
        Slab(land, down, w_ + 2.0f, theme_.kicker);
        Support(land, down);
        p_ = down;
        Point(22.0f);
    }

    // A narrow deck with rails and towers at both ends.
    void Bridge(float length) {
        const float w = std::min(w_, 8.0f);
        const Vec3 a = p_, b = p_ + Dir(yaw_) * length;
        Slab(a, b, w, theme_.bridge);
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 off = RightOf(yaw_) * (side * (w / 2.0f + 0.25f)) + Vec3(0, 0.6f, 0);
            Rail(a + off, b + off);
            for (const Vec3& end : {a, b})
                Add(Block(Name("Tower"), "box", theme_.pillar, end + off + Vec3(0, 4.0f, 0), Rot(),
                          {1.2f, 9.0f, 1.2f}));
        }
        Support(a, b);
        p_ = b;
        Point(20.0f, w);
    }

    // Obstacles on alternate halves of the road; the route weaves around them.
    void Slalom(float length, int count) {
        const Vec3 a = p_, b = p_ + Dir(yaw_) * length;
        Slab(a, b, w_, theme_.road);
        Support(a, b);
        for (int i = 1; i <= count; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const Vec3 at = a + Dir(yaw_) * (length * static_cast<float>(i) / static_cast<float>(count + 1));
            const Vec3 block = at + RightOf(yaw_) * (side * w_ / 4.0f) + Vec3(0, 0.6f, 0);
            Add(Block(Name("Obstacle"), "box", theme_.obstacle, block, Rot(),
                      {w_ / 2.0f - 1.0f, 1.2f, 1.5f}));
            p_ = at - RightOf(yaw_) * (side * w_ / 4.0f);
            Point(14.0f, w_ / 2.0f);
        }
        p_ = b;
        Point(16.0f);
    }

    // A parking lane marked by cones on both sides.
    void Corridor(float length, int cones, float lane = 5.0f) {
        const Vec3 a = p_, b = p_ + Dir(yaw_) * length;
        Slab(a, b, w_, theme_.road);
        for (int i = 0; i <= cones; ++i) {
            const Vec3 at =
                a + Dir(yaw_) * (length * static_cast<float>(i) / static_cast<float>(std::max(1, cones)));
            for (float side : {-1.0f, 1.0f})
                Add(Block(Name("Cone"), "cylinder", "hurdle_orange",
                          at + RightOf(yaw_) * (side * lane / 2.0f) + Vec3(0, 0.4f, 0), Rot(),
                          {0.45f, 0.8f, 0.45f})
                        .Tag(tags::kParkingLife));
        }
        p_ = b;
        Point(7.0f, lane);
    }

    // A gate across the road: two posts, a banner, the marker that shows it is the next one, and
    // the volume the checkpoint watches; a save point stands just behind it.
    void Gate() {
        gateFrames_.push_back({p_, yaw_, w_, Name("Gate")});
        gates_.push_back(static_cast<int>(route_.size()) - 1); // the route point the gate stands on
        Node save(Name("SavePoint"));
        save.Tag(tags::kSavePoint).Pos(p_ + Dir(yaw_) * 3.0f + Vec3(0, 1.0f, 0)).Yaw(yaw_);
        save.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({w_ + 1.0f, 4.0f, 1.0f})}});
        objects_.push_back(save);
    }

    // A marked bay at the end of a parking course, walled on three sides.
    void ParkingBay() {
        Node bay(Name("ParkingBay"));
        const Vec3 centre = p_ + Dir(yaw_) * 5.0f;
        bay.Pos(centre).Yaw(yaw_);
        bay.Child(Block("Marking", "box", "neon_yellow", {0, 0.01f, 0}, Rot(0), {3.6f, 0.02f, 6.5f}, false));
        bay.Child(Block("Back", "box", theme_.obstacle, {0, 0.5f, 3.8f}, Rot(0), {4.4f, 1.0f, 0.4f}));
        for (float side : {-1.0f, 1.0f})
            bay.Child(
                Block("Side", "box", theme_.obstacle, {side * 2.2f, 0.5f, 0}, Rot(0), {0.4f, 1.0f, 7.2f}));
        Node volume("Volume");
        volume.Tag(tags::kParkingBay).Pos({0, 1.0f, 0}).Scale({2.6f, 2.0f, 4.0f});
        Solid(volume, "box", true);
        bay.Child(volume);
        props_.push_back(bay);
        p_ = centre;
        Point(3.0f, 3.0f);
    }

    // The finish spot is where the track has got to; a run-out follows so a car that crosses
    // the line at speed is not thrown off.
    Frame Finish() {
        finish_ = {p_, yaw_};
        Straight(45.0f, 10.0f);
        return finish_;
    }

    // Where a vehicle of the character chain ends its drive: it stops there and the next
    // character takes over.
    void EndingPoint() {
        endings_.push_back({p_, yaw_});
        Volume(Name("EndingPoint"), tags::kEndingPoint, p_ + Vec3(0, 2.0f, 0), {w_, 4.0f, 2.0f});
    }
    const std::vector<Frame>& endings() const { return endings_; }

    const Frame& start() const { return start_; }
    const Frame& finish() const { return finish_; }
    Frame here() const { return {p_, yaw_}; }
    float minHeight() const { return minY_; }

    // Seconds for a clean run: accelerate at 5 m/s², brake at 8 m/s², never above the route's speeds.
    float EstimatedSeconds() const {
        const std::size_t n = route_.size();
        if (n < 2) return 0;
        std::vector<float> v(speeds_);
        v[0] = 0;
        for (std::size_t i = 1; i < n; ++i)
            v[i] = std::min(
                v[i], std::sqrt(v[i - 1] * v[i - 1] + 2 * 5.0f * glm::distance(route_[i - 1], route_[i])));
        for (std::size_t i = n - 1; i-- > 0;)
            v[i] = std::min(
                v[i], std::sqrt(v[i + 1] * v[i + 1] + 2 * 8.0f * glm::distance(route_[i], route_[i + 1])));
        float t = 0;
        for (std::size_t i = 1; i < n; ++i)
            t += glm::distance(route_[i - 1], route_[i]) / std::max(1.0f, (v[i - 1] + v[i]) / 2.0f);
        return t;
    }

    // The level object: the track, its checkpoints and props, ground and scenery, and the route.
    Node Build(int decorCount) {
        Node root(name_);
        J route = Component("LevelRoute");
        route["points"] = J::array();
        for (const Vec3& p : route_)
            route["points"].push_back(Vec(p));
        route["speeds"] = J::array();
        for (float s : speeds_)
            route["speeds"].push_back(Round(s, 1));
        route["gates"] = gates_;
        route["widths"] = J::array();
        for (float w : widths_)
            route["widths"].push_back(Round(w, 1));
        route["estimatedSeconds"] = Round(EstimatedSeconds(), 1);
        root.Add(route);
        root.Child(Group("Track", pieces_));
        if (!gateFrames_.empty()) root.Child(Checkpoints());
        if (!props_.empty()) root.Child(Group("Props", props_));
        if (!objects_.empty()) root.Child(Group("Pickups", objects_));
        root.Child(Scenery(decorCount));
        return root;
    }

private:
    struct GateFrame {
        Vec3 position;
        float yaw, width;
        std::string name;
    };

    static engine::Quat Rot(float yaw = 0) { return engine::EulerToQuat({0, yaw, 0}); }

    bool Racing() const { return name_.rfind("Race", 0) == 0; }
    bool Parking() const { return name_.rfind("Parking", 0) == 0; }
    bool FreeDrive() const { return name_ == "FreeDriveMap"; } // open roads: nothing to fail on

    // A trigger volume the player's vehicle reacts to by its tag.
    void Volume(const std::string& name, const char* tag, const Vec3& at, const Vec3& size) {
        Node v(name);
        v.Tag(tag).Pos(at).Yaw(yaw_);
        v.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(size)}});
        objects_.push_back(v);
    }

    // A hurdle: a striped barrier (solid) and, a little larger, the volume that counts the hit.
    void Hurdle(const Vec3& at, const Vec3& zone) {
        Volume(Name("Hurdle"), tags::kHurdle, at + Vec3(0, 0.4f, 0), zone);
    }

    // What a straight carries: coin rings about every 30 m; the first straight of 30 m or more
    // the level's nitro pickup; later straights of 40 m or more a roadside hurdle and, in the
    // free-drive map, a parked car to try.
    void StraightObjects(const Vec3& a, float length) {
        const Vec3 d = Dir(yaw_);
        const int rings = static_cast<int>(length / 30.0f);
        for (int i = 1; i <= rings; ++i) {
            const Vec3 at =
                a + d * (length * static_cast<float>(i) / static_cast<float>(rings + 1)) + Vec3(0, 1.4f, 0);
            Node ring(Name("Ring"));
            ring.Tag(tags::kRing).Pos(at).Yaw(yaw_);
            ring.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({2.6f, 2.6f, 1.0f})}});
            Node look("Look"); // a coin standing on its edge, turning
            look.Rot(engine::EulerToQuat({90, 0, 0})).Scale({2.0f, 0.22f, 2.0f});
            SpinningVisual(look, "cylinder", "coin_gold", 150);
            ring.Child(look);
            objects_.push_back(ring);
        }
        if (length < 30.0f) return;
        if (++straights_ == 1) {
            if (!Parking()) Nitro(a + d * (length * 0.3f) + Vec3(0, 1.0f, 0));
            return;
        }
        if (length < 40.0f) return;
        if (FreeDrive()) {
            ParkedCar(a + d * (length * 0.8f) + RightOf(yaw_) * (w_ / 2.0f - 2.0f));
        } else if (!Racing()) { // computer cars share a race's road
            // The barrier takes the outer quarter of the road, alternating sides; the route keeps
            // to the middle and passes it.
            const float side = ++barriers_ % 2 ? 1.0f : -1.0f;
            const Vec3 at = a + d * (length * 0.6f) + RightOf(yaw_) * (side * w_ * 3.0f / 8.0f);
            const Vec3 size{w_ / 4.0f, 1.0f, 0.6f};
            Add(Block(Name("Barrier"), "box", "ramp_red_white", at + Vec3(0, 0.5f, 0), Rot(yaw_), size));
            Hurdle(at, size + Vec3(0.6f, 1.0f, 1.2f));
        }
    }

    void Nitro(const Vec3& at) {
        Node nitro(Name("Nitro"));
        nitro.Tag(tags::kNitro).Pos(at).Yaw(yaw_);
        nitro.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({3.0f, 2.0f, 1.5f})}});
        Node look("Look");
        look.Scale({1.2f, 1.6f, 1.2f});
        Visual(look, "cylinder", "neon_blue");
        nitro.Child(look);
        objects_.push_back(nitro);
    }

    // A parked car by the road that the player may take for a rewarded video; its name says
    // which vehicle it is.
    void ParkedCar(const Vec3& at) {
        static const char* const kOffered[] = {"Car2", "Car12", "Car21", "Car26", "Car34"};
        if (parkedCars_ >= static_cast<int>(std::size(kOffered))) return;
        const char* name = kOffered[parkedCars_++];
        Node car(name);
        car.Tag(tags::kParkedCar).Pos(at + Vec3(0, 1.0f, 0)).Yaw(yaw_);
        car.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({4.0f, 2.0f, 6.5f})}});
        car.Child(Block("Body", "box", "car_silver", {0, -0.2f, 0}, Rot(), {2.0f, 1.2f, 4.4f}, false));
        car.Child(Block("Cabin", "box", "glass", {0, 0.6f, -0.2f}, Rot(), {1.7f, 0.5f, 2.2f}, false));
        objects_.push_back(car);
    }

    // The gate chain: each gate's marker shows while it is the next one; passing a gate counts
    // it and shows the next marker.
    Node Checkpoints() const {
        Node group("Checkpoints");
        const std::string base = name_ + "/Checkpoints/";
        for (std::size_t i = 0; i < gateFrames_.size(); ++i) {
            const GateFrame& g = gateFrames_[i];
            Node gate(g.name);
            gate.Pos(g.position).Yaw(g.yaw);
            for (float side : {-1.0f, 1.0f})
                gate.Child(Block("Post", "box", "checkpoint", {side * (g.width / 2.0f + 0.6f), 3.0f, 0},
                                 Rot(0), {0.6f, 6.0f, 0.6f}));
            gate.Child(
                Block("Banner", "box", "checkpoint", {0, 6.3f, 0}, Rot(0), {g.width + 1.8f, 0.8f, 0.3f}));
            gate.Child(Block("Marker", "sphere", "neon_green", {0, 8.2f, 0}, Rot(0), Vec3(1.4f), false)
                           .Active(i == 0));
            gate.Child(Node("Burst").Active(false));
            J marks = J::array({base + g.name + "/Marker"});
            if (i + 1 < gateFrames_.size()) marks.push_back(base + gateFrames_[i + 1].name + "/Marker");
            Node volume("Volume");
            volume.Pos({0, 2.5f, 0});
            volume.Add(
                J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({g.width + 1.0f, 5.0f, 2.0f})}});
            volume.Add(J{{"type", "AudioSource"}, {"clip", "checkpoint"}, {"playOnAwake", false}});
            volume.Add(J{{"type", "checkpoint"},
                         {"Checkpoints", marks},
                         {"Sound", base + g.name + "/Volume"},
                         {"particles", base + g.name + "/Burst"}});
            gate.Child(volume);
            group.Child(gate);
        }
        return group;
    }
    std::string Name(const char* kind) { return std::string(kind) + std::to_string(++counter_); }
    void Add(Node n) { pieces_.push_back(std::move(n)); }

    void Point(float speed, float width = -1) {
        route_.push_back(p_ + Vec3(0, 0.5f, 0));
        speeds_.push_back(speed);
        widths_.push_back(width > 0 ? width : w_);
        minY_ = std::min(minY_, p_.y);
        lo_ = glm::min(lo_, p_);
        hi_ = glm::max(hi_, p_);
    }

    // A road slab whose top surface runs from a to b.
    void Slab(const Vec3& a, const Vec3& b, float width, const std::string& material) {
        const float thickness = theme_.elevated ? 1.0f : 0.3f;
        const engine::Quat q = engine::LookRotation(b - a, engine::kUp);
        const Vec3 up = q * engine::kUp;
        const Vec3 centre = (a + b) * 0.5f - up * (thickness / 2.0f);
        Add(Block(Name("Road"), "box", material, centre, q, {width, thickness, glm::distance(a, b)}));
    }

    void Rail(const Vec3& a, const Vec3& b) {
        const engine::Quat q = engine::LookRotation(b - a, engine::kUp);
        Add(Block(Name("Rail"), "box", theme_.rail, (a + b) * 0.5f, q, {0.3f, 1.2f, glm::distance(a, b)}));
    }

    // A pillar under an elevated stretch every 60 m or so.
    void Support(const Vec3& a, const Vec3& b) {
        if (!theme_.elevated) return;
        travelled_ += glm::distance(a, b);
        if (travelled_ < 60.0f) return;
        travelled_ = 0;
        supports_.push_back((a + b) * 0.5f);
    }

    static Node Group(const char* name, const std::vector<Node>& nodes) {
        Node g(name);
        for (const Node& n : nodes)
            g.Child(n);
        return g;
    }

    Node Scenery(int decorCount) {
        Node scenery("Scenery");
        const float groundY =
            theme_.elevated ? std::min(minY_, start_.position.y) - 40.0f : start_.position.y - 0.3f;
        const Vec3 lo = lo_ - Vec3(150, 0, 150), hi = hi_ + Vec3(150, 0, 150);
        const Vec3 extent{hi.x - lo.x, 2.0f, hi.z - lo.z};
        scenery.Child(Block("Ground", "box", theme_.ground,
                            {(lo.x + hi.x) / 2, groundY - 1.0f, (lo.z + hi.z) / 2}, Rot(), extent));
        if (theme_.elevated) {
            // Water over the ground far below the road: a vehicle that falls in is put back on
            // the road at its last save point.
            const Vec3 centre{(lo.x + hi.x) / 2, groundY + 0.5f, (lo.z + hi.z) / 2};
            Node water("Water");
            water.Tag(theme_.fallTag).Pos(centre);
            water.Add(
                J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({extent.x, 8.0f, extent.z})}});
            Node surface("Surface");
            surface.Pos({0, 0.2f, 0}).Scale({extent.x, 1.0f, extent.z});
            Visual(surface, "plane", "water");
            surface.Add(J{{"type", "WaterMove"}, {"scrollSpeed", 0.05}, {"scrollSpeed2", 0.03}});
            water.Child(surface);
            scenery.Child(water);
        }
        int n = 0;
        for (const Vec3& s : supports_) {
            const float h = s.y - groundY;
            scenery.Child(Block("Pillar" + std::to_string(++n), "cylinder", theme_.pillar,
                                {s.x, groundY + h / 2.0f - 0.5f, s.z}, Rot(), {2.2f, h, 2.2f}));
        }
        Rng rng(HashName(name_));
        for (int placed = 0, tries = 0; placed < decorCount && tries < decorCount * 20; ++tries) {
            const Vec3 at{rng.Range(lo.x + 40, hi.x - 40), groundY, rng.Range(lo.z + 40, hi.z - 40)};
            bool clear = true;
            for (const Vec3& r : route_)
                if (glm::distance(Vec3(r.x, 0, r.z), Vec3(at.x, 0, at.z)) < 18.0f) clear = false;
            if (!clear) continue;
            ++placed;
            const float size = rng.Range(3.0f, 8.0f);
            Node decor("Decor" + std::to_string(placed));
            decor.Pos(at).Yaw(rng.Range(0, 360));
            if (theme_.decor == "tree") {
                decor.Child(
                    Block("Trunk", "cylinder", "wood", {0, size * 0.5f, 0}, Rot(), {0.8f, size, 0.8f}));
                decor.Child(Block("Crown", "sphere", "leaves", {0, size * 1.2f, 0}, Rot(), Vec3(size)));
            } else if (theme_.decor == "building") {
                const float h = size * 4.0f;
                decor.Child(
                    Block("Block", "box", "brick", {0, h / 2, 0}, Rot(), {size * 2.5f, h, size * 2.5f}));
            } else {
                decor.Child(Block("Rock", "sphere", "rock", {0, size * 0.3f, 0}, Rot(),
                                  {size * 1.4f, size * 0.8f, size}));
            }
            scenery.Child(decor);
        }
        return scenery;
    }

    std::string name_;
    Theme theme_;
    Vec3 p_{0};
    float yaw_ = 0;
    float w_ = 12.0f;
    Frame start_{}, finish_{};
    std::vector<Node> pieces_, props_, objects_;
    std::vector<GateFrame> gateFrames_;
    std::vector<Frame> endings_;
    int straights_ = 0, barriers_ = 0, parkedCars_ = 0;
    std::vector<Vec3> route_, supports_;
    std::vector<float> speeds_, widths_;
    std::vector<int> gates_;
    float minY_ = 1e9f, travelled_ = 0;
    Vec3 lo_{1e9f}, hi_{-1e9f};
    int counter_ = 0;
};

} // namespace levelgen
