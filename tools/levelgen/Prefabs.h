#pragma once

#include "Shapes.h"

#include <filesystem>

// The gameplay prefabs: the four finish styles, the race finish, and the start arches.
namespace levelgen {

// Tag of the finish-line volumes; the player's trigger dispatcher compares against it.
inline constexpr const char* kFinishTag = "FinishLine";

inline Node Arch(const std::string& material, const std::string& banner, float width, float height) {
    Node arch("Arch");
    for (float side : {-1.0f, 1.0f})
        arch.Child(Block(side < 0 ? "PostL" : "PostR", "box", material, {side * width / 2, height / 2, 0},
                         engine::Quat(1, 0, 0, 0), {0.9f, height, 0.9f}));
    arch.Child(
        Block("Banner", "box", banner, {0, height, 0}, engine::Quat(1, 0, 0, 0), {width + 0.9f, 1.4f, 0.4f}));
    return arch;
}

// A finish: its visible arch and the line volume (tagged for the dispatcher) whose first child
// is the celebration the finish shows.
inline Node Finish(const std::string& name, const std::string& post, const std::string& banner, float width) {
    Node root(name);
    root.Child(Arch(post, banner, width, 7.0f));
    Node line("Line");
    line.Tag(kFinishTag).Pos({0, 2.5f, 0});
    line.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({width, 5.0f, 1.5f})}});
    // The line's own cheer, played as the car crosses and stopped when the run completes.
    line.Add(J{{"type", "AudioSource"}, {"clip", "confetti"}, {"playOnAwake", false}});
    Node celebration("Celebration");
    celebration.Active(false);
    for (int i = 0; i < 6; ++i)
        celebration.Child(Block("Burst" + std::to_string(i), "sphere", i % 2 ? "neon_pink" : "neon_yellow",
                                {(static_cast<float>(i) - 2.5f) * width / 6.0f, 3.5f, 0},
                                engine::Quat(1, 0, 0, 0), Vec3(1.2f), false));
    line.Child(celebration);
    root.Child(line);
    root.Child(Block("Stripe", "box", "checker_flag", {0, 0.02f, 0}, engine::Quat(1, 0, 0, 0),
                     {width, 0.02f, 2.0f}, false));
    return root;
}

inline void BuildPrefabs(const std::filesystem::path& content) {
    const auto out = content / "prefabs";
    std::filesystem::create_directories(out);
    const Node finishes[] = {
        Finish("EndingPoint0", "checker_flag", "finish", 16.0f),
        Finish("EndingPoint1", "neon_blue", "neon_pink", 16.0f),
        Finish("EndingPoint2", "metal", "ramp_red_white", 16.0f),
        Finish("EndingPoint3", "neon_green", "finish", 16.0f),
        Finish("RaceFinish", "checker_flag", "checker_flag", 20.0f),
    };
    for (const Node& n : finishes)
        WriteDocument((out / (n.json()["name"].get<std::string>() + ".json")).string(), J::array({n.json()}));
}

} // namespace levelgen
