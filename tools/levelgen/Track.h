#pragma once

#include "Dressing.h"
#include "Horizon.h"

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
inline constexpr float kDropZoneGap = 18.0f; // a gap this long opens the parachute over it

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
inline constexpr const char* kSkyDay = "Sky1";        // back to the day sky, every time it is passed
inline constexpr const char* kSkyGate[] = {"Sky2", "Sky3"}; // a new sky and extra time, once
inline constexpr const char* kHint[] = {"Text1", "Text2", "Text3"}; // shows message 1, 2 or 3, once
inline constexpr const char* kCameraPoint = "Enter"; // the tag a camera point carries to act
inline constexpr const char* kMoving = "Moving";             // starts the moving obstacles it carries
inline constexpr const char* kStop = "Stop";                 // throttle off at a stop line
inline constexpr const char* kMud = "Drag1";                 // heavy going for a second and a half
inline constexpr const char* kBrakeStrip = "Drag";           // a short pull, once
inline constexpr const char* kNoBoost = "BoostDisable";      // nitro off and held off for a while
inline constexpr const char* kBoostPad = "AutoNitro";        // three seconds of nitro
inline constexpr const char* kLaser = "Laser";               // a parking life, once
inline constexpr const char* kPole = "Poll";                 // a parking life when it is hit
inline constexpr const char* kBottle = "Bottle";             // knocked flying
inline constexpr const char* kBall = "Ball";                 // kicked up
inline constexpr const char* kDummy = "Opponent";            // a figure that collapses when hit
inline constexpr const char* kRoof = "roof";                 // a roof the vehicle breaks through
inline constexpr const char* kSpeedCheck = "SpeedCheck";     // a speed camera's volume
inline constexpr const char* kWall = "wall";                 // rails and walls
inline constexpr const char* kAirBrakeZone = "Ground";       // self-levelling paused inside
// What the player's vehicle reacts to besides the dispatcher:
inline constexpr const char* kRefillPad = "Nos";           // the nitro bar fills a few seconds later
inline constexpr const char* kRaceCheckPoint = "CheckPoints"; // a race's respawn point
inline constexpr const char* kRaceFloor = "floor";         // back to the last race respawn point
inline constexpr const char* kEndPoint = "EndPoint";       // the mountain's dead end: the run is lost
} // namespace tags

// A start or finish spot: a point on the road surface and the heading there.
struct Frame {
    Vec3 position;
    float yaw;
};

// What a game type's levels carry besides the road, its checkpoints, rings and hurdles.
namespace features {
inline constexpr unsigned kSkyGates = 1u << 0;  // a sky-changing gate with extra time, mid-level
inline constexpr unsigned kHints = 1u << 1;     // messages before the first jump, boost pad and hairpin
inline constexpr unsigned kRoadProps = 1u << 2; // bottles, balls, crash dummies, speed cameras
inline constexpr unsigned kSpeedZones = 1u << 3; // mud, brake strips, boost pads, no-boost zones, stops
inline constexpr unsigned kMovers = 1u << 4;    // spinning blades that a gate starts and stops
inline constexpr unsigned kRaceProps = 1u << 5; // boost pickups and bottles in the computer cars' lanes
inline constexpr unsigned kParkingHazards = 1u << 6; // lasers and poles round the bay
inline constexpr unsigned kTruckProps = 1u << 7;     // mud, crushable cars
inline constexpr unsigned kDropZones = 1u << 8;      // a parachute opens over the longest gaps
} // namespace features

struct Theme {
    bool elevated = true; // a track in the air above distant ground, or roads on the ground
    std::string road = "asphalt", kicker = "ramp_stripes", bridge = "wood", rail = "metal";
    std::string pillar = "concrete", obstacle = "brick";
    std::string fallTag = tags::kFallZone; // what the water under an elevated track does
    int environment = kSunny; // the dressing shown where the game type has no environments
    unsigned features = 0;
};

class Track {
public:
    Track(std::string name, Frame start, Theme theme)
        : name_(std::move(name)), path_(name_), theme_(std::move(theme)), seed_(HashName(name_)) {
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
        CommitPending();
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
        CommitPending();
        if (Has(features::kHints) && radius < 50.0f && !hinted_[2]) Hint(2, p_);
        if (radius < 50.0f) ++count_.hairpins;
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
        CommitPending();
        ++count_.hills;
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
        DropPending(); // nothing that slows the car or boosts it just before a kicker
        ++count_.jumps;
        if (Has(features::kHints) && !hinted_[0]) Hint(0, p_ - Dir(yaw_) * 18.0f);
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
        CameraPoint(p_);
        Slab(p_, lip, w_, theme_.kicker);
        Volume(Name("StuntGate"), tags::kStuntGate, lip + Vec3(0, 2.5f, 0), {w_, 5.0f, 1.0f});
        objects_.back().Child(Node("Trail").Active(false).Add(Component("LineParticles")));
        Support(p_, lip);
        p_ = lip;
        Point(speed);
        const Vec3 land = lip + Dir(yaw_) * gap - Vec3(0, drop, 0);
        const Vec3 down = land + Dir(yaw_) * (1.6f * kick) - Vec3(0, height - drop, 0);
        const Vec3 overGap = lip + Dir(yaw_) * (gap / 2.0f);
        // A race car that falls short lands in the gap, on the floor that puts it back.
        if (Racing())
            Volume(Name("RaceFloor"), tags::kRaceFloor, overGap - Vec3(0, height - 0.3f, 0), {w_, 0.6f, gap});
        if (Has(features::kDropZones) && gap >= kDropZoneGap) DropZone(overGap + Vec3(0, 3.0f, 0));
        Slab(land, down, w_ + 2.0f, theme_.kicker);
        Support(land, down);
        p_ = down;
        CameraPoint(down + Dir(yaw_) * 6.0f);
        Point(22.0f);
    }

    // One of the pair of camera points round a jump: the first, at the kicker's foot, lets the
    // camera lag the climb (its height damping drops from 2 to 0.8), the one past the landing puts
    // it back.
    void CameraPoint(const Vec3& at) {
        Node point(Name("CameraPoint"));
        point.Tag(tags::kCameraPoint).Pos(at + Vec3(0, 2.5f, 0)).Yaw(yaw_);
        point.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({w_, 5.0f, 1.0f})}});
        point.Add(J{{"type", "CameraChangePoint"}, {"Height", 1.2}});
        objects_.push_back(point);
    }

    // A narrow deck with rails and towers at both ends.
    void Bridge(float length) {
        CommitPending();
        ++count_.bridges;
        const float w = std::min(w_, 8.0f);
        const Vec3 a = p_, b = p_ + Dir(yaw_) * length;
        BridgeGate(a, w);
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

    // A half-pipe: the road runs between walls that curve up on both sides. Inside it the car's
    // self-levelling rests, so a run up a wall is not pulled back flat.
    void HalfPipe(float length) {
        CommitPending();
        ++count_.pipes;
        const Vec3 a = p_, b = p_ + Dir(yaw_) * length;
        Slab(a, b, w_, theme_.road);
        const float panel = 2.6f;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 edge = RightOf(yaw_) * (side * w_ / 2.0f);
            for (float angle : {25.0f, 50.0f, 75.0f}) {
                const float r = glm::radians(angle);
                const Vec3 step = RightOf(yaw_) * (side * std::cos(r) * panel) + Vec3(0, std::sin(r) * panel, 0);
                const Vec3 mid = edge + step * 0.5f;
                Slab(a + mid, b + mid, panel + 0.2f, theme_.kicker, -side * angle);
                edge += step;
            }
        }
        AirBrakeZone(a, b, w_ + 10.0f, 8.0f);
        Support(a, b);
        p_ = b;
        Point(22.0f);
    }

    // A wall ride: the road banks up to `bank` degrees towards one side and back down.
    void WallRide(float length, float bank) {
        CommitPending();
        ++count_.wallRides;
        const Vec3 a = p_;
        const int chunks = 8;
        for (int i = 0; i < chunks; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / chunks;
            const float roll = bank * std::sin(t * glm::pi<float>());
            const Vec3 b = p_ + Dir(yaw_) * (length / chunks);
            const Vec3 d = Dir(yaw_) * 0.15f; // overlap, so the banked pieces leave no gaps
            Slab(p_ - d, b + d, w_, i % 2 ? theme_.road : theme_.kicker, roll);
            p_ = b;
            Point(20.0f);
        }
        AirBrakeZone(a, p_, w_ + 6.0f, 10.0f);
        Support(a, p_);
    }

    // Obstacles on alternate halves of the road; the route weaves around them.
    void Slalom(float length, int count) {
        CommitPending();
        ++count_.slaloms;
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
        CommitPending();
        ++count_.lanes;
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
        // A race puts a car that leaves the road back at the last gate it passed.
        if (Racing()) Volume(Name("RaceCheckPoint"), tags::kRaceCheckPoint, p_ + Vec3(0, 1.5f, 0), {w_ + 1.0f, 3.0f, 1.0f});
    }

    // A marked bay at the end of a parking course, walled on three sides.
    void ParkingBay() {
        const std::string name = Name("ParkingBay");
        Node bay(name);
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
        // The parked car is met with sparkles over the bay.
        Node sparkles("Sparkles");
        sparkles.Active(false);
        for (int i = 0; i < 4; ++i)
            sparkles.Child(Block("Spark" + std::to_string(i), "sphere", i % 2 ? "neon_yellow" : "neon_green",
                                 {(i % 2 ? 0.4f : -0.4f), 0.8f, (i < 2 ? 0.4f : -0.4f)}, Rot(0), Vec3(0.12f), false));
        volume.Child(sparkles);
        volume.Add(J{{"type", "endingeffect"},
                     {"enabled", false},
                     {"Particles", path_ + "/Props/" + name + "/Volume/Sparkles"}});
        bay.Child(volume);
        if (Has(features::kParkingHazards)) {
            // Inside the lot self-levelling rests, so a car nudged into the walls stays put.
            Node lot("Lot");
            lot.Tag(tags::kAirBrakeZone).Pos({0, 1.0f, -2.0f});
            lot.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({4.0f, 2.0f, 11.0f})}});
            bay.Child(lot);
            for (float side : {-1.0f, 1.0f})
                bay.Child(Block("Pole", "cylinder", "ramp_red_white", {side * 3.4f, 0.9f, -3.4f}, Rot(0),
                                {0.35f, 1.8f, 0.35f})
                              .Tag(tags::kPole));
            for (int i = 0; i < 2; ++i) {
                Node laser("Laser" + std::to_string(i));
                laser.Tag(tags::kLaser).Pos({0, 0.6f + 0.7f * static_cast<float>(i), 6.0f});
                laser.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({8.0f, 0.2f, 0.4f})}});
                laser.Child(Block("Beam", "box", "neon_pink", {0, 0, 0}, Rot(0), {8.0f, 0.06f, 0.06f}, false));
                bay.Child(laser);
            }
        }
        props_.push_back(bay);
        p_ = centre;
        Point(3.0f, 3.0f);
    }

    // The finish spot is where the track has got to; a run-out follows so a car that crosses
    // the line at speed is not thrown off.
    Frame Finish() {
        CommitPending();
        finish_ = {p_, yaw_};
        if (theme_.elevated) FlarePath();
        Straight(45.0f, 10.0f);
        // After a sky gate the day comes back beyond the line.
        if (skyGates_ > 0)
            Volume(Name("DaySky"), tags::kSkyDay, finish_.position + Dir(finish_.yaw) * 20.0f + Vec3(0, 3, 0),
                   {w_ + 2.0f, 6.0f, 2.0f});
        return finish_;
    }

    // Where a vehicle of the character chain ends its drive: it stops there and the next
    // character takes over.
    void EndingPoint() {
        endings_.push_back({p_, yaw_});
        Volume(Name("EndingPoint"), tags::kEndingPoint, p_ + Vec3(0, 2.0f, 0), {w_, 4.0f, 2.0f});
    }
    const std::vector<Frame>& endings() const { return endings_; }

    // What the level holds, as a player would be told: "3 jumps, a bridge and 4 gates".
    std::string Summary() const {
        std::vector<std::string> parts;
        auto add = [&parts](int n, const char* one, const char* many) {
            if (n == 1) parts.push_back(std::string("a ") + one);
            if (n > 1) parts.push_back(std::to_string(n) + " " + many);
        };
        add(count_.jumps, "jump", "jumps");
        add(count_.bridges, "bridge", "bridges");
        add(count_.slaloms, "slalom", "slaloms");
        add(count_.hairpins, "hairpin", "hairpins");
        add(count_.hills, "hill", "hills");
        add(count_.lanes, "cone lane", "cone lanes");
        add(count_.pipes, "half-pipe", "half-pipes");
        add(count_.wallRides, "wall ride", "wall rides");
        add(static_cast<int>(gateFrames_.size()), "gate", "gates");
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
            out += parts[i];
        }
        return out;
    }

    // A sky gate where the track has got to.
    void Sky() { SkyGateHere(); }

    // The track's object is a child of `parent`, the root of its file.
    void NestIn(const std::string& parent) { path_ = parent + "/" + name_; }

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
        if (theme_.elevated) root.Child(StartFurniture());
        if (Racing()) root.Child(RaceOpening());
        return root;
    }

private:
    struct GateFrame {
        Vec3 position;
        float yaw, width;
        std::string name;
    };

    static engine::Quat Rot(float yaw = 0) { return engine::EulerToQuat({0, yaw, 0}); }

    // By the start: a sign pointing the way (in the first levels only, and gone after a while),
    // flags that change from run to run, and a net under the start that catches an early fall
    // in the first levels.
    // A light arch at the foot of a bridge: red until the player drives under it, then green.
    void BridgeGate(const Vec3& at, float width) {
        const std::string name = Name("BridgeGate");
        const std::string base = path_ + "/Pickups/" + name + "/";
        Node gate(name);
        gate.Pos(at + Vec3(0, 2.5f, 0)).Yaw(yaw_);
        gate.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({width, 5.0f, 1.0f})}});
        gate.Child(Block("Beam", "box", "metal", {0, 3.6f, 0}, Rot(0), {width + 1.0f, 0.3f, 0.3f}, false));
        gate.Child(Block("Red", "sphere", "light_red", {0, 3.2f, 0}, Rot(0), Vec3(0.6f), false));
        gate.Child(Block("Green", "sphere", "neon_green", {0, 3.2f, 0}, Rot(0), Vec3(0.6f), false).Active(false));
        gate.Add(J{{"type", "newcheckpoint"}, {"points", J::array({base + "Red", base + "Green"})}});
        objects_.push_back(gate);
    }

    // Over a long gap: the vehicle flying through opens its parachute for a few seconds.
    void DropZone(const Vec3& at) {
        Node zone(Name("DropZone"));
        zone.Pos(at).Yaw(yaw_);
        zone.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({w_ + 4.0f, 10.0f, 4.0f})}});
        zone.Add(Component("Parachute_point"));
        objects_.push_back(zone);
    }

    // Flares round the finish, lit as the player drives over the line: the trigger lays a copy
    // of the flare ring where its spot stands.
    void FlarePath() {
        const std::string name = Name("FlarePath");
        Node path(name);
        path.Pos(p_ + Vec3(0, 2.5f, 0)).Yaw(yaw_);
        path.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({w_, 5.0f, 1.0f})}});
        path.Add(J{{"type", "newpath"},
                   {"perfeb", "FinishFlares"},
                   {"pos", path_ + "/Pickups/" + name + "/Spot"}});
        path.Child(Node("Spot").Pos({0, -2.5f, 0}));
        objects_.push_back(path);
    }

    // A race opens with its objective over the grid; once the lights take over it goes and the
    // go banner stands in its place.
    Node RaceOpening() const {
        const std::string at = path_ + "/Opening/";
        const Vec3 over = start_.position + Dir(start_.yaw) * 30.0f + Vec3(0, 6.0f, 0);
        Node opening("Opening");
        Node objective("Objective");
        J texts = J::array();
        const char* const looks[] = {"neon_blue", "neon_green", "checker_flag", "neon_pink"};
        for (int i = 0; i < 4; ++i) {
            const std::string sign = "Sign" + std::to_string(i);
            objective.Child(Block(sign, "box", looks[i], over, Rot(start_.yaw), {10.0f, 2.0f, 0.3f}, false).Active(false));
            texts.push_back(at + "Objective/" + sign);
        }
        objective.Add(J{{"type", "objective"}, {"time", 8.0}, {"text", texts}, {"counterOn", at + "GoBanner"}});
        opening.Child(objective);
        opening.Child(Block("GoBanner", "box", "neon_green", over, Rot(start_.yaw), {10.0f, 2.0f, 0.3f}, false)
                          .Active(false)
                          .Add(J{{"type", "objfalse"}, {"time", 6.0}}));
        return opening;
    }

    Node StartFurniture() const {
        Node start("Start");
        const Vec3 side = RightOf(start_.yaw) * (w_ / 2.0f - 1.0f);
        Node sign("WaySign");
        sign.Pos(start_.position + side + Dir(start_.yaw) * 25.0f).Yaw(start_.yaw);
        sign.Add(J{{"type", "DestroyME"}, {"DestroyTime", 15.0}});
        sign.Add(Component("disactivon"));
        sign.Add(Component("disable"));
        sign.Child(Block("Post", "cylinder", "metal", {0, 1.5f, 0}, Rot(0), {0.2f, 3.0f, 0.2f}, false));
        sign.Child(Block("Arrow", "ramp", "neon_green", {0, 3.0f, 0}, Rot(0), {1.4f, 0.2f, 1.6f}, false));
        start.Child(sign);
        Node flags("Flags");
        const std::string at = path_ + "/Start/Flags/";
        const char* const looks[] = {"checker_flag", "neon_pink"};
        for (int k = 0; k < 2; ++k) {
            Node pair("Flags" + std::to_string(k));
            pair.Active(false);
            for (float s : {-1.0f, 1.0f})
                pair.Child(Block(s < 0 ? "Left" : "Right", "box", looks[k],
                                 start_.position + RightOf(start_.yaw) * (s * (w_ / 2.0f - 0.4f)) +
                                     Dir(start_.yaw) * 12.0f + Vec3(0, 2.5f, 0),
                                 Rot(start_.yaw), {0.1f, 1.2f, 1.8f}, false));
            flags.Child(pair);
        }
        flags.Add(J{{"type", "StartingPointOn"}, {"StartingPoint", J::array({at + "Flags0", at + "Flags1"})}});
        start.Child(flags);
        Node net("Net");
        net.Pos(start_.position - Vec3(0, 25.0f, 0));
        net.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({60.0f, 4.0f, 60.0f})}});
        net.Add(Component("ColliderDisable"));
        net.Add(Component("repos")); // a net the level does without is parked far off
        start.Child(net);
        // A lamp across from the sign: red until the run's start has gone by, then green.
        Node lamp("StartLamp");
        lamp.Pos(start_.position - side + Dir(start_.yaw) * 25.0f);
        lamp.Child(Block("Post", "cylinder", "metal", {0, 1.5f, 0}, Rot(0), {0.2f, 3.0f, 0.2f}, false));
        const Vec3 top{0, 3.4f, 0};
        lamp.Child(Block("Go", "sphere", "neon_green", top, Rot(0), Vec3(0.7f), false).Active(false));
        Node wait = Block("Wait", "sphere", "light_red", top, Rot(0), Vec3(0.7f), false);
        wait.Add(J{{"type", "coldisable"}, {"Player", path_ + "/Start/StartLamp/Go"}, {"time", 16.0}});
        lamp.Child(wait);
        start.Child(lamp);
        // Behind the start the road ends over a cliff in the mountains: backing off it loses the run.
        Node end("EndPoint");
        end.Tag(tags::kEndPoint).Pos(start_.position - Dir(start_.yaw) * 6.0f + Vec3(0, -2.0f, 0)).Yaw(start_.yaw);
        end.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({w_ + 10.0f, 8.0f, 4.0f})}});
        start.Child(end);
        return start;
    }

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
            Diamond(a + d * (length * 0.5f));
        } else if (!Racing()) { // computer cars share a race's road
            // The barrier takes the outer quarter of the road, alternating sides; the route keeps
            // to the middle and passes it.
            const float side = ++barriers_ % 2 ? 1.0f : -1.0f;
            const Vec3 at = a + d * (length * 0.6f) + RightOf(yaw_) * (side * w_ * 3.0f / 8.0f);
            const Vec3 size{w_ / 4.0f, 1.0f, 0.6f};
            Add(Block(Name("Barrier"), "box", "ramp_red_white", at + Vec3(0, 0.5f, 0), Rot(yaw_), size));
            Hurdle(at, size + Vec3(0.6f, 1.0f, 1.2f));
            if (Has(features::kRoadProps)) Barrel(at - d * 2.5f + RightOf(yaw_) * (side * w_ / 16.0f));
        }
        if (length >= 50.0f) Feature(a + d * (length * 0.3f), length);
    }

    // --- what a straight may carry -----------------------------------------------------------

    bool Has(unsigned feature) const { return (theme_.features & feature) != 0; }
    // The heading in -180..180 degrees.
    float Heading() const { return std::remainder(yaw_, 360.0f); }

    void AirBrakeZone(const Vec3& a, const Vec3& b, float width, float height) {
        Node zone(Name("PipeZone"));
        zone.Tag(tags::kAirBrakeZone).Pos((a + b) * 0.5f + Vec3(0, height / 2.0f - 1.0f, 0)).Yaw(yaw_);
        zone.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({width, height, glm::distance(a, b)})}});
        objects_.push_back(zone);
    }

    // A volume across the road, with what it looks like as its children.
    Node Across(const std::string& name, const char* tag, const Vec3& at, const Vec3& size) const {
        Node v(name);
        v.Tag(tag).Pos(at).Yaw(yaw_);
        v.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(size)}});
        return v;
    }
    // A flat mark painted on the road (local to a volume standing `height` above it).
    static Node Paint(const std::string& material, float height, const Vec3& size) {
        return Block("Paint", "box", material, {0, 0.03f - height, 0}, Rot(0), size, false);
    }

    // Things that slow the car or push it wait for the next piece: before a kicker they are
    // dropped, since the jump needs its run-up speed.
    void CommitPending() {
        for (Node& n : pending_)
            objects_.push_back(std::move(n));
        pending_.clear();
        if (pendingHint_) hinted_[1] = true;
        pendingHint_ = false;
    }
    void DropPending() {
        pending_.clear();
        pendingHint_ = false;
    }

    // A message volume (Text1..3) on the road before what it warns of; each shows once a level.
    void Hint(int k, const Vec3& at, bool pending = false) {
        Node hint = Across(Name("Hint"), tags::kHint[k], at + Vec3(0, 2.5f, 0), {w_ + 1.0f, 5.0f, 1.0f});
        if (pending) {
            pending_.push_back(hint);
            pendingHint_ = true;
        } else {
            objects_.push_back(hint);
            hinted_[k] = true;
        }
    }

    // Beyond it the sky changes and the clock gains time; the car is set straight, facing the
    // world's forward, so the gate stands only where the road heads that way.
    void SkyGateHere() {
        if (std::abs(Heading()) > 2.0f)
            throw std::runtime_error(name_ + ": a sky gate needs the road heading 0 degrees, not " +
                                     std::to_string(Heading()));
        SkyGate(p_);
    }

    void SkyGate(const Vec3& at) {
        const char* tag = tags::kSkyGate[(seed_ + skyGates_) % 2];
        ++skyGates_;
        Node gate = Across(Name("SkyGate"), tag, at + Vec3(0, 3.0f, 0), {w_ + 1.0f, 6.0f, 2.0f});
        Node burst("Burst");
        burst.Active(false);
        burst.Add(J{{"type", "ParticleRotator"}, {"rot", Vec({0, 4, 0})}});
        burst.Add(J{{"type", "destroyAfter"}, {"destroyTime", 4.0}});
        for (int i = 0; i < 5; ++i)
            burst.Child(Block("Star" + std::to_string(i), "sphere", i % 2 ? "neon_blue" : "neon_yellow",
                              {(static_cast<float>(i) - 2.0f) * w_ / 5.0f, 3.0f, 0}, Rot(0), Vec3(1.0f), false));
        gate.Child(burst);
        for (float side : {-1.0f, 1.0f})
            gate.Child(Block("Post", "cylinder", "neon_blue", {side * (w_ / 2.0f + 0.6f), 0, 0}, Rot(0),
                             {0.5f, 6.0f, 0.5f}, false));
        gate.Child(Block("Arc", "torus", "neon_blue", {0, 3.0f, 0}, engine::EulerToQuat({90, 0, 0}),
                         {w_ + 1.2f, 0.5f, 6.0f}, false));
        objects_.push_back(gate);
    }

    void Feature(const Vec3& at, float length) {
        enum Kind { kBottles, kSpeedCamera, kMud, kBall, kBoostPad, kDummy, kBrakeStrip, kBlades, kNoBoost, kStop };
        if (Has(features::kRaceProps)) return RaceLaneProps(at, length);
        if (Has(features::kTruckProps)) return (straights_ % 2) ? Crushables(at) : Mud(at, false);
        const Kind kind = static_cast<Kind>((seed_ + static_cast<std::uint32_t>(straights_)) % 10);
        const bool props = Has(features::kRoadProps), zones = Has(features::kSpeedZones);
        switch (kind) {
        case kBottles:
            if (props) Bottles(at, 0.0f);
            break;
        case kSpeedCamera:
            if (props) SpeedCamera(at);
            break;
        case kMud:
            if (zones) Mud(at, false);
            break;
        case kBall:
            if (props) Ball(at);
            break;
        case kBoostPad:
            if (zones && length >= 80.0f) BoostPad(at);
            break;
        case kDummy:
            if (props) Dummy(at);
            break;
        case kBrakeStrip:
            if (zones)
                pending_.push_back(Across(Name("BrakeStrip"), tags::kBrakeStrip, at + Vec3(0, 1.0f, 0),
                                          {w_, 2.0f, 2.0f})
                                       .Child(Paint("ramp_red_white", 1.0f, {w_, 0.02f, 2.0f})));
            break;
        case kBlades:
            if (Has(features::kMovers)) Blades(at);
            break;
        case kNoBoost:
            if (zones)
                pending_.push_back(Across(Name("NoBoost"), tags::kNoBoost, at + Vec3(0, 1.5f, 0), {w_, 3.0f, 2.0f})
                                       .Child(Paint("neon_pink", 1.5f, {w_, 0.02f, 2.0f})));
            break;
        case kStop:
            if (zones) StopLine(at);
            break;
        }
    }

    // A row of bottles across the line the car drives (offset from its middle by `lane`).
    void Bottles(const Vec3& at, float lane) {
        for (int i = 0; i < 4; ++i) {
            const Vec3 p = at + RightOf(yaw_) * (lane + (static_cast<float>(i) - 1.5f) * 1.1f) + Vec3(0, 0.5f, 0);
            Node bottle(Name("Bottle"));
            bottle.Tag(tags::kBottle).Pos(p).Yaw(yaw_);
            // Its body from the start, switched off (the bottle stays static geometry) until a
            // car knocks it over: adding one then would allocate in the middle of a race. Its
            // drag is a bottle tumbling on rough tarmac: knocked flying at a car's speed it comes
            // to rest within a few seconds and its body sleeps, instead of rolling on for a
            // minute (a rolling body is costly to simulate). Knocked flying it is not swept for
            // thin walls: a bottle passing through one would not matter, and the sweeps cost.
            bottle.Add(J{{"type", "Rigidbody"},
                         {"enabled", false},
                         {"drag", 0.5},
                         {"angularDrag", 5.0},
                         {"continuousCollision", false}});
            bottle.Add(J{{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 0.25}, {"height", 1.0}});
            bottle.Child(Block("Glass", "capsule", i % 2 ? "neon_green" : "glass", {0, 0, 0}, Rot(0),
                               {0.35f, 1.0f, 0.35f}, false));
            objects_.push_back(bottle);
        }
    }

    void Ball(const Vec3& at) {
        Node ball(Name("Ball"));
        ball.Tag(tags::kBall).Pos(at + Vec3(0, 1.0f, 0));
        ball.Add(J{{"type", "Rigidbody"}, {"mass", 20.0}, {"isKinematic", true}});
        ball.Add(J{{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 1.0}, {"height", 2.0}});
        ball.Child(Block("Look", "sphere", "neon_pink", {0, 0, 0}, Rot(0), Vec3(2.0f), false));
        objects_.push_back(ball);
    }

    // A crash-test figure standing by the middle of the road: it falls apart when hit.
    void Dummy(const Vec3& at) {
        Node dummy(Name("Dummy"));
        dummy.Tag(tags::kDummy).Pos(at + RightOf(yaw_) * (w_ / 6.0f) + Vec3(0, 1.1f, 0)).Yaw(yaw_ + 180.0f);
        dummy.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({2.0f, 2.2f, 2.0f})}});
        dummy.Add(J{{"type", "Animator"}, {"controller", "DummyIdle"}});
        dummy.Add(Component("Character")); // cleared away once the level is won
        struct Part {
            const char* name;
            const char* shape;
            Vec3 at, size;
        } const parts[] = {{"Legs", "box", {0, -0.65f, 0}, {0.5f, 0.9f, 0.3f}},
                           {"Torso", "box", {0, 0.15f, 0}, {0.6f, 0.7f, 0.35f}},
                           {"Head", "sphere", {0, 0.7f, 0}, Vec3(0.35f)},
                           {"Arms", "box", {0, 0.25f, 0}, {1.3f, 0.18f, 0.18f}}};
        for (const Part& part : parts) {
            Node n = Block(part.name, part.shape, "neon_yellow", part.at, Rot(0), part.size);
            n.Add(J{{"type", "Rigidbody"}, {"mass", 8.0}, {"isKinematic", true}});
            dummy.Child(n);
        }
        objects_.push_back(dummy);
    }

    // A barrel that blows up when the car hits it hard.
    void Barrel(const Vec3& at) {
        const std::string name = Name("Barrel");
        Node barrel = Block(name, "cylinder", "car_red", at + Vec3(0, 0.6f, 0), Rot(), {0.9f, 1.2f, 0.9f});
        Node blast("Blast");
        blast.Active(false).Scale(Vec3(1.0f / 0.9f, 1.0f / 1.2f, 1.0f / 0.9f));
        blast.Add(J{{"type", "ExplosionForce"}, {"radius", 5.0}, {"power", 10.0}});
        blast.Child(Block("Fire", "sphere", "neon_yellow", {0, 0.5f, 0}, Rot(0), Vec3(3.0f), false));
        barrel.Child(blast);
        barrel.Add(J{{"type", "ExplosiveObject"}, {"explosionObject", path_ + "/Pickups/" + name + "/Blast"}});
        objects_.push_back(barrel);
    }

    // A diamond to pick up on the way: a sound and a sparkle, and it is gone.
    void Diamond(const Vec3& at) {
        Node gem(Name("Diamond"));
        gem.Pos(at + Vec3(0, 1.2f, 0)).Yaw(yaw_);
        gem.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({2.5f, 2.5f, 2.5f})}});
        gem.Add(J{{"type", "AudioSource"}, {"clip", "coin"}, {"playOnAwake", false}});
        gem.Add(J{{"type", "PickableObject"}, {"ObjectType", 5}, {"PickUpSound", "coin"}});
        gem.Child(Block("Gem", "sphere", "neon_blue", {0, 0, 0}, engine::EulerToQuat({45, 0, 45}), {0.9f, 1.3f, 0.9f},
                        false)
                      .Add(Component("Rotate")));
        objects_.push_back(gem);
    }

    // A speed camera on a post at the roadside that turns to watch the car, and its volume.
    void SpeedCamera(const Vec3& at) {
        objects_.push_back(Across(Name("SpeedCheck"), tags::kSpeedCheck, at + Vec3(0, 2.0f, 0), {w_, 4.0f, 1.0f}));
        const Vec3 post = at + RightOf(yaw_) * (w_ / 2.0f + 1.5f);
        Add(Block(Name("CameraPost"), "cylinder", "metal", post + Vec3(0, 2.5f, 0), Rot(), {0.3f, 5.0f, 0.3f}));
        Node head(Name("SpeedCamera"));
        head.Pos(post + Vec3(0, 5.3f, 0)).Yaw(yaw_ + 180.0f);
        head.Add(Component("SpeedCaptureTrigger"));
        head.Child(Block("Box", "box", "car_black", {0, 0, 0}, Rot(0), {0.6f, 0.5f, 1.0f}, false));
        head.Child(Block("Lens", "cylinder", "glass", {0, 0, 0.55f}, engine::EulerToQuat({90, 0, 0}),
                         {0.35f, 0.1f, 0.35f}, false));
        props_.push_back(head);
    }

    // Deep mud across the road: heavy going for a second and a half.
    void Mud(const Vec3& at, bool now) {
        Node mud = Across(Name("Mud"), tags::kMud, at + Vec3(0, 1.0f, 0), {w_, 2.0f, 8.0f});
        mud.Child(Paint("dirt", 1.0f, {w_, 0.06f, 8.0f}));
        (now ? objects_ : pending_).push_back(mud);
    }

    // Three seconds of nitro; the message about it stands before it.
    void BoostPad(const Vec3& at) {
        if (Has(features::kHints) && !hinted_[1]) Hint(1, at - Dir(yaw_) * 15.0f, true);
        pending_.push_back(Across(Name("BoostPad"), tags::kBoostPad, at + Vec3(0, 1.0f, 0), {w_ * 0.6f, 2.0f, 3.0f})
                               .Child(Paint("nitro_blue", 1.0f, {w_ * 0.6f, 0.03f, 3.0f})));
        RefillPad(at + Dir(yaw_) * 16.0f);
    }

    // A pad that refills the nitro bar 5 s after it is driven over; it goes grey once used.
    void RefillPad(const Vec3& at) {
        // The pad is its own picture (its look changes when used); its volume reaches 1 m up.
        Node pad(Name("RefillPad"));
        pad.Tag(tags::kRefillPad).Pos(at + Vec3(0, 0.03f, 0)).Yaw(yaw_).Scale({w_ * 0.4f, 0.04f, 2.0f});
        pad.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({1.0f, 50.0f, 1.0f})}});
        pending_.push_back(Visual(pad, "box", "neon_green"));
    }

    // A stop line with its booth: throttle off for a moment.
    void StopLine(const Vec3& at) {
        objects_.push_back(Across(Name("StopLine"), tags::kStop, at + Vec3(0, 1.5f, 0), {w_, 3.0f, 1.0f})
                               .Child(Paint("checkpoint", 1.5f, {w_, 0.02f, 0.5f})));
        Add(Block(Name("Booth"), "box", "metal", at + RightOf(yaw_) * (w_ / 2.0f + 2.0f) + Vec3(0, 1.4f, 0),
                  Rot(yaw_), {2.0f, 2.8f, 2.0f}));
    }

    // Spinning bars at both roadsides, started by a gate across the road: they turn, stop and
    // vanish for a moment, and turn again.
    void Blades(const Vec3& at) {
        Node gate = Across(Name("MovingGate"), tags::kMoving, at + Vec3(0, 2.5f, 0), {w_ + 1.0f, 5.0f, 1.0f});
        J list = J::array();
        for (float side : {-1.0f, 1.0f}) {
            const std::string name = Name("Spinner");
            const Vec3 foot = at + RightOf(yaw_) * (side * (w_ / 2.0f + 3.0f));
            Add(Block(name + "Post", "cylinder", "metal", foot + Vec3(0, 2.0f, 0), Rot(), {0.6f, 4.0f, 0.6f}));
            Node hub(name);
            hub.Pos(foot + Vec3(0, 4.2f, 0));
            hub.Add(J{{"type", "Animator"}, {"controller", "Spinner"}, {"enabled", false}});
            hub.Add(J{{"type", "Blades"}, {"Direction", 2}, {"Speed", 120.0}, {"Pivot", path_ + "/Pickups/" + name}});
            hub.Child(Block("Bar", "box", "ramp_red_white", {0, 0, 0}, Rot(0), {5.0f, 0.3f, 0.5f}, false));
            objects_.push_back(hub);
            list.push_back(path_ + "/Pickups/" + name);
        }
        gate.Add(J{{"type", "StartMoving"}, {"enabled", false}, {"ObjMoving", list}, {"time", 3.0}});
        objects_.push_back(gate);
    }

    // The computer cars' lanes: a boost pickup in each, then a row of bottles in each.
    void RaceLaneProps(const Vec3& at, float length) {
        for (float lane : {-4.5f, 4.5f}) {
            Nitro(at + RightOf(yaw_) * lane + Vec3(0, 1.0f, 0));
            Bottles(at + Dir(yaw_) * (length * 0.4f), lane);
        }
    }

    // Old cars across the monster truck's way: their roofs give under its wheels.
    void Crushables(const Vec3& at) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 p = at + Dir(yaw_) * (static_cast<float>(i) * 6.0f) + Vec3(0, 0.25f, 0);
            Node car(Name("Wreck"));
            car.Tag(tags::kRoof).Pos(p).Yaw(yaw_ + 90.0f);
            car.Add(J{{"type", "BoxCollider"}, {"size", Vec({4.2f, 0.5f, 2.0f})}});
            car.Child(Block("Body", "box", i % 2 ? "rust" : "car_silver", {0, -0.05f, 0}, Rot(0), {4.2f, 0.4f, 1.9f},
                            false));
            car.Child(Block("Cabin", "box", "glass", {-0.2f, 0.25f, 0}, Rot(0), {2.0f, 0.25f, 1.7f}, false));
            pending_.push_back(car);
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
        const std::string base = path_ + "/Checkpoints/";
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
    // `roll` banks the slab about its length (degrees, positive lifts its left edge).
    void Slab(const Vec3& a, const Vec3& b, float width, const std::string& material, float roll = 0) {
        const float thickness = theme_.elevated ? 1.0f : 0.3f;
        const engine::Quat q = engine::LookRotation(b - a, engine::kUp) *
                               glm::angleAxis(glm::radians(-roll), Vec3(0, 0, 1));
        const Vec3 up = q * engine::kUp;
        const Vec3 centre = (a + b) * 0.5f - up * (thickness / 2.0f);
        Add(Block(Name("Road"), "box", material, centre, q, {width, thickness, glm::distance(a, b)}));
        if (!theme_.elevated) Embankment(a, b, width);
    }

    // Under a road on the ground that rises (a hill, a kicker, a landing) the earth is filled in
    // up to it: a block up to its lower end and a wedge up to its higher end.
    void Embankment(const Vec3& a, const Vec3& b, float width) {
        const float thickness = 0.3f;
        const float base = start_.position.y - thickness;
        const Vec3& low = a.y < b.y ? a : b;
        const Vec3& high = a.y < b.y ? b : a;
        if (high.y - thickness - base < 0.05f) return;
        const Vec3 flat(high.x - low.x, 0, high.z - low.z);
        const float length = glm::length(flat);
        if (length < 0.1f) return;
        const float yaw = glm::degrees(std::atan2(flat.x, flat.z)); // rising this way
        const Vec3 mid = (low + high) * 0.5f;
        const float lowTop = low.y - thickness;
        if (lowTop - base > 0.05f)
            Add(Block(Name("Fill"), "box", theme_.pillar, {mid.x, (base + lowTop) / 2, mid.z}, Rot(yaw),
                      {width, lowTop - base, length}, false));
        Add(Block(Name("Fill"), "ramp", theme_.pillar, {mid.x, std::max(base, lowTop), mid.z}, Rot(yaw),
                  {width, high.y - thickness - std::max(base, lowTop), length}, false));
    }

    void Rail(const Vec3& a, const Vec3& b) {
        const engine::Quat q = engine::LookRotation(b - a, engine::kUp);
        Add(Block(Name("Rail"), "box", theme_.rail, (a + b) * 0.5f, q, {0.3f, 1.2f, glm::distance(a, b)})
                .Tag(tags::kWall));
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
        const Site site{name_, path_ + "/Scenery/Dressing/", route_, widths_, lo, hi, groundY, theme_.elevated};
        scenery.Child(DressingBuilder(site, decorCount).Build(theme_.environment));
        scenery.Child(horizon::Surroundings(lo, hi, groundY, theme_.elevated, 0.7f, theme_.environment));
        return scenery;
    }

    std::string name_;
    std::string path_; // of the track's object from the root of its file
    Theme theme_;
    Vec3 p_{0};
    float yaw_ = 0;
    float w_ = 12.0f;
    Frame start_{}, finish_{};
    std::vector<Node> pieces_, props_, objects_;
    std::vector<GateFrame> gateFrames_;
    std::vector<Frame> endings_;
    int straights_ = 0, barriers_ = 0, parkedCars_ = 0, skyGates_ = 0;
    std::uint32_t seed_ = 0;
    bool hinted_[3] = {false, false, false};
    bool pendingHint_ = false;
    std::vector<Node> pending_;
    struct Counts {
        int jumps = 0, bridges = 0, slaloms = 0, hairpins = 0, hills = 0, lanes = 0, pipes = 0, wallRides = 0;
    } count_;
    std::vector<Vec3> route_, supports_;
    std::vector<float> speeds_, widths_;
    std::vector<int> gates_;
    float minY_ = 1e9f, travelled_ = 0;
    Vec3 lo_{1e9f}, hi_{-1e9f};
    int counter_ = 0;
};

} // namespace levelgen
