#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace track {

enum class UserType { Player = 0, AI = 1 };

// A racer's identity and how far it still is from the race goal: on the player's vehicle and on
// every computer car. The name tag and flag over the car show who it is; the distance (straight
// to the goal, every frame once the goal is known) is what the rank list sorts by.
class UserInfo final : public engine::Behaviour {
public:
    UserType userType = UserType::Player;
    float _remainDistance = 0;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Image> flag;
    int randomNum = 0;
    engine::Ref<engine::Transform> distinition;
    std::string playername;
    bool isIntailzed = false;

    void Start() override { Intailized(); }
    void Update() override { Measure(); }
    // The distance to go from where the racer is now (once the goal is known).
    void Measure();
    // Names the racer and finds the goal (its first frame).
    void Intailized();

    bool isPlayer() const { return userType == UserType::Player; }

    static const engine::TypeInfo<UserInfo> type;

private:
    // The distance is asked for several times a frame (by the racer, and by the rank list before
    // every physics step and every frame), and the goal's position walks its parents in the level.
    // A measurement is kept with the versions of both transforms it was taken at and stands until
    // either of them (or a parent) moves.
    engine::Ref<engine::Transform> measuredGoal_;
    unsigned long long selfVersion_ = 0, goalVersion_ = 0;
    engine::Vec3 goalPosition_{0};
    float measured_ = 0;
};

} // namespace track
