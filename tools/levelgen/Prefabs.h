#pragma once

#include "Shapes.h"

#include <cmath>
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
// Three cameras round a finish line, one of which the celebration shows each run.
inline Node WinCameras(const std::string& at, float width) {
    Node rig("WinCameras");
    const Vec3 eyes[] = {{-width, 4.0f, 14.0f}, {width, 6.0f, -12.0f}, {0, 18.0f, 6.0f}};
    for (int i = 0; i < 3; ++i) {
        Node camera("WinCam" + std::to_string(i));
        camera.Pos(eyes[i]).Rot(engine::LookRotation(Vec3(0, 2.0f, 0) - eyes[i], engine::kUp)).Active(false);
        camera.Add(J{{"type", "Camera"}, {"depth", 5}, {"fieldOfView", 55.0}});
        camera.Add(J{{"type", "FirstCameraManager"}, {"target", at + "/Line"}, {"moveType", 0}});
        // The high view circles the winning car while it looks on at the line.
        if (i == 2) camera.Add(Component("camerroate"));
        rig.Child(camera);
    }
    return rig;
}

// `at` is the finish's path in its file.
inline Node Finish(const std::string& name, const std::string& post, const std::string& banner, float width,
                   const std::string& at = "") {
    const std::string path = at.empty() ? name : at;
    Node root(name);
    root.Child(Arch(post, banner, width, 7.0f));
    Node line("Line");
    line.Tag(kFinishTag).Pos({0, 2.5f, 0});
    line.Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({width, 5.0f, 1.5f})}});
    // The line's own cheer, played as the car crosses and stopped when the run completes.
    line.Add(J{{"type", "AudioSource"}, {"clip", "confetti"}, {"playOnAwake", false}});
    Node celebration("Celebration");
    celebration.Active(false);
    line.Child(celebration);
    // The bursts stand beside the celebration (which only the race shows) so that they go off in
    // every game type.
    Node confetti("Confetti");
    J bursts = J::array();
    for (int i = 0; i < 6; ++i) {
        confetti.Child(Block("Burst" + std::to_string(i), "sphere", i % 2 ? "neon_pink" : "neon_yellow",
                             {(static_cast<float>(i) - 2.5f) * width / 6.0f, 3.5f, 0}, engine::Quat(1, 0, 0, 0),
                             Vec3(1.2f), false)
                           .Active(false));
        bursts.push_back(path + "/Line/Confetti/Burst" + std::to_string(i));
    }
    line.Child(confetti);
    // Switched on as the car crosses: the bursts go off one by one, a win camera looks on.
    line.Add(J{{"type", "Confetti"},
               {"enabled", false},
               {"confetii", bursts},
               {"Cam", J::array({path + "/WinCameras/WinCam0", path + "/WinCameras/WinCam1",
                                 path + "/WinCameras/WinCam2"})},
               {"Postion", path + "/WinCameras"}});
    root.Child(WinCameras(path, width));
    root.Child(line);
    root.Child(Block("Stripe", "box", "checker_flag", {0, 0.02f, 0}, engine::Quat(1, 0, 0, 0),
                     {width, 0.02f, 2.0f}, false));
    return root;
}

// A ring of flares laid round a finish as the car crosses it (the same from every side, since it
// is laid without a turn).
inline Node FinishFlares() {
    Node ring("FinishFlares");
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        const Vec3 at{14.0f * std::sin(a), 0, 14.0f * std::cos(a)};
        Node flare("Flare" + std::to_string(i));
        flare.Pos(at);
        flare.Child(Block("Stick", "cylinder", "metal", {0, 0.6f, 0}, engine::Quat(1, 0, 0, 0), {0.15f, 1.2f, 0.15f}, false));
        flare.Child(Block("Flame", "capsule", i % 2 ? "neon_pink" : "neon_yellow", {0, 1.5f, 0},
                          engine::Quat(1, 0, 0, 0), {0.35f, 0.7f, 0.35f}, false));
        ring.Child(flare);
    }
    return ring;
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
    WriteDocument((out / "FinishFlares.json").string(), J::array({FinishFlares().json()}));
}

} // namespace levelgen
