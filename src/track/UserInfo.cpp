/*
 * Gives a racer its name, flag and goal, then keeps its straight-line distance to that goal up to
 * date. Computer cars draw their identity from the race manager's lists, the player from stored
 * choices. Measure does nothing until Intailized has found a goal, which takes race mode and a
 * race manager.
 */
#include "track/UserInfo.h"

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/DrivingHost.h"
#include "track/MP_Manager.h"
#include "track/TrackObjects.h"

namespace track {

const engine::TypeInfo<UserInfo> UserInfo::type{
    "UserInfo",
    engine::Fields{{"userType", &UserInfo::userType},
                   {"_remainDistance", &UserInfo::_remainDistance},
                   {"_name", &UserInfo::_name},
                   {"flag", &UserInfo::flag},
                   {"randomNum", &UserInfo::randomNum},
                   {"distinition", &UserInfo::distinition},
                   {"playername", &UserInfo::playername},
                   {"isIntailzed", &UserInfo::isIntailzed}},
    engine::Operations{{"Intailized", &UserInfo::Intailized}}};

void UserInfo::Intailized() {
    const bool race = state::GlobalConstant::modeno == state::kRace;
    MP_Manager* manager = MP_Manager::Instance.getOrNull();
    if (userType == UserType::AI) {
        if (race && manager) {
            // One index serves both lists, so names and flags must be kept in the same order.
            randomNum = manager->GetRandomNum();
            playername = engine::At(manager->namesList, randomNum, "MP_Manager.namesList");
            if (auto* label = _name.getOrNull()) label->text = playername;
            if (auto* picture = flag.getOrNull())
                picture->sprite = engine::At(manager->flags, randomNum, "MP_Manager.flags");
        }
    } else {
        playername = state::Get(state::keys::CurrentName);
        if (auto* label = _name.getOrNull()) label->text = playername;
        track::DrivingHost* gm = track::RunOrNull();
        const int country = state::Get(state::keys::CurrentCountry);
        // A stored country outside the list (an edited store) shows no flag rather than failing.
        if (auto* picture = flag.getOrNull();
            picture && gm && country >= 0 && static_cast<std::size_t>(country) < gm->Flags.size())
            picture->sprite = gm->Flags[static_cast<std::size_t>(country)];
        // Outside a race the player's tag and flag are hidden; those of computer cars are left as
        // they are.
        if (auto* label = _name.getOrNull()) label->gameObject().SetActive(race);
        if (auto* picture = flag.getOrNull()) picture->gameObject().SetActive(race);
    }
    if (race && manager) {
        distinition = &engine::At(manager->finalPoint, MP_Manager::Level(), "MP_Manager.finalPoint").get();
        isIntailzed = true;
    }
}

void UserInfo::Measure() {
    if (!isIntailzed) return;
    engine::Transform* goal = distinition.getOrNull();
    // With the goal gone, the last distance stands.
    if (!goal) return;
    const engine::Transform& self = transform();
    if (measuredGoal_.getOrNull() != goal || goal->version() != goalVersion_) {
        measuredGoal_ = goal;
        goalVersion_ = goal->version();
        goalPosition_ = goal->position();
        // Any value other than the current version forces the measurement below: at version 7 this
        // stores 8, the two differ, and 7 is stored after measuring. Without it, a racer standing
        // still would keep its distance to the old goal.
        selfVersion_ = self.version() + 1; // the racer is measured again against the new goal
    }
    if (self.version() != selfVersion_) {
        selfVersion_ = self.version();
        measured_ = glm::distance(self.position(), goalPosition_);
    }
    // Written on every call, even when nothing moved, so a value set from outside lasts only until
    // the next measurement.
    _remainDistance = measured_;
}

} // namespace track
