#pragma once

#include "Figures.h"
#include "Track.h"
#include "Ui.h"

#include <string>
#include <vector>

// The on-foot part of the character chain: where each character starts, the boarding point
// beside its parked vehicle (a kerb to step up on and the "SP" trigger on it), the walking
// character with its six looks, its camera and the on-screen joystick.
namespace levelgen {

inline constexpr std::size_t kChainCharacters = 6;

// Where character k starts: behind its vehicle (which stands at spot k + 1) and to its left, so
// the walk goes forward, across and up a step.
inline constexpr float kSpawnBehind = 7.0f, kSpawnLeft = 4.5f;
// The boarding kerb beside the driver's door, and the trigger on it.
inline constexpr float kKerbLeft = 2.9f, kKerbHeight = 0.25f;

inline Frame CharacterSpawn(const Frame& vehicleSpot) {
    return {vehicleSpot.position - Dir(vehicleSpot.yaw) * kSpawnBehind -
                RightOf(vehicleSpot.yaw) * kSpawnLeft + Vec3(0, 0.05f, 0),
            vehicleSpot.yaw};
}
inline Vec3 BoardingPoint(const Frame& vehicleSpot) {
    return vehicleSpot.position - RightOf(vehicleSpot.yaw) * kKerbLeft + Vec3(0, kKerbHeight, 0);
}

// The spawn spots in chain order, for the gameplay scene's spot lists.
inline std::vector<Frame> CharacterSpawns(const std::vector<Frame>& vehicleSpots) {
    std::vector<Frame> out;
    for (std::size_t k = 0; k < kChainCharacters && k + 1 < vehicleSpots.size(); ++k)
        out.push_back(CharacterSpawn(vehicleSpots[k + 1]));
    return out;
}

// The kerbs and "SP" triggers of the map, one beside each character's vehicle.
inline Node BoardingPoints(const std::vector<Frame>& vehicleSpots) {
    Node all("BoardingPoints");
    for (std::size_t k = 0; k < kChainCharacters && k + 1 < vehicleSpots.size(); ++k) {
        const Frame& spot = vehicleSpots[k + 1];
        const engine::Quat turn = engine::EulerToQuat({0, spot.yaw, 0});
        const Vec3 top = BoardingPoint(spot);
        Node point("Boarding" + std::to_string(k));
        point.Child(Block("Kerb", "box", "concrete", top - Vec3(0, kKerbHeight * 0.5f, 0), turn,
                          {1.6f, kKerbHeight, 3.0f}));
        // The trigger itself is not drawn; a marking on the kerb shows where to stand.
        point.Child(Node("SP")
                        .Tag("SP")
                        .Pos(top + Vec3(0, 1.0f, 0))
                        .Rot(turn)
                        .Scale({1.2f, 2.0f, 1.6f})
                        .Add(J{{"type", "BoxCollider"}, {"isTrigger", true}}));
        point.Child(
            Block("Marking", "box", "neon_green", top + Vec3(0, 0.01f, 0), turn, {1.2f, 0.02f, 1.6f}, false));
        all.Child(point);
    }
    return all;
}

// The controls on foot: the joystick's pad at the bottom left with its knob, and the pause
// button where the driving HUD has it (the driving HUD is hidden while a character walks).
inline Node JoystickPad() {
    Node panel = Group("Joystick");
    panel.Active(false);
    Node pad = Picture("Pad", "joystick", kBottomLeft, {380, 380}, {300, 300});
    pad.Child(
        Picture("Knob", "knob_circle", kCentre, {160, 160}, {0, 0}, J::array({0.93, 0.94, 0.97, 0.85})));
    pad.Add(J{{"type", "Joystick"}, {"knob", "Canvas/Joystick/Pad/Knob"}});
    panel.Child(pad);
    panel.Child(Tap("PauseButton", "icon_pause", "", kTopRight, {100, 100}, {-70, -70},
                    J::array({Bind("GameManager", "GameManager.Pause")})));
    return panel;
}

// The walking character: a kinematic capsule moved by its motor, the chain's hand-over to the
// vehicle, and one jointed figure per character of which the one whose turn it is shows.
inline Node OnFootCharacter(const std::vector<Frame>& vehicleSpots) {
    const Frame first = CharacterSpawn(vehicleSpots.at(1));
    Node walker("CharacterController");
    walker.Active(false).Pos(first.position).Yaw(first.yaw);
    walker.Add(J{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}, {"mass", 70}});
    walker.Add(
        J{{"type", "CapsuleCollider"}, {"radius", 0.35}, {"height", 1.8}, {"center", Vec(Vec3(0, 0.9f, 0))}});
    walker.Add(J{{"type", "CharacterMotor"}});
    walker.Add(J{{"type", "Animator"}, {"controller", "Walker"}, {"parameters", J{{"Speed", 0.0}}}});
    J spawns = J::array(), looks = J::array(), avatars = J::array();
    for (std::size_t k = 0; k < kChainCharacters; ++k) {
        spawns.push_back("Spots/CharacterSpawns/" + std::to_string(k));
        looks.push_back("CharacterController/Look" + std::to_string(k));
        avatars.push_back("Hero" + std::to_string(k));
    }
    walker.Add(J{{"type", "CharacterWalker"},
                 {"joystick", "Canvas/Joystick/Pad"},
                 {"view", "CharacterCamer"},
                 {"animator", "CharacterController"},
                 {"spawns", spawns}});
    walker.Add(J{{"type", "Charactermove"}, {"Controls", J::array({"Canvas/Joystick"})}});
    walker.Add(J{{"type", "Setavater"}, {"Character", looks}, {"Characteravatar", avatars}});
    for (std::size_t k = 0; k < kChainCharacters; ++k) {
        const std::string name = "Look" + std::to_string(k);
        Node look(name);
        look.Active(false);
        look.Add(WalkCycleOf("CharacterController/" + name, "CharacterController"));
        look.Child(Humanoid(kHeroLooks[k]));
        walker.Child(look);
    }
    return walker;
}

// The camera that follows the walking character.
inline Node OnFootCamera(const std::vector<Frame>& vehicleSpots) {
    const Frame first = CharacterSpawn(vehicleSpots.at(1));
    const Vec3 eye = first.position + Vec3(0, 3.1f, 0) - Dir(first.yaw) * 5.5f;
    Node camera("CharacterCamer");
    camera.Pos(eye)
        .Rot(engine::LookRotation(first.position + Vec3(0, 1.5f, 0) - eye, engine::kUp))
        .Active(false);
    camera.Add(J{{"type", "Camera"}, {"depth", 4}, {"fieldOfView", 60.0}});
    camera.Add(J{{"type", "CharacterCamera"}, {"target", "CharacterController"}});
    return camera;
}

} // namespace levelgen
