// A level shows the world of the environment it is played in, and a level shared by two game
// types shows the course of the one being played.
#include "testkit/EngineFixture.h"

#include "engine/content/Resources.h"
#include "state/GlobalConstant.h"

#include <string>

namespace {

class LevelDressing : public testkit::EngineTest {
protected:
    engine::GameObject& Play(const std::string& level, int gameType, int subMode) {
        state::GlobalConstant::modeno = gameType;
        store->SetInt("Mode", subMode);
        engine::GameObject& made = engine::Instantiate(engine::Resources::Load(level), nullptr);
        Step();
        return made;
    }
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& path) {
        engine::Transform* t = parent.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // The names of the dressings shown.
    static std::string Shown(engine::GameObject& dressing) {
        std::string out;
        for (engine::Transform* child : dressing.transform().children())
            if (child->gameObject().activeSelf()) out += (out.empty() ? "" : "+") + child->gameObject().name;
        return out;
    }
};

TEST_F(LevelDressing, EachEnvironmentShowsItsOwnWorld) {
    struct Case {
        const char* level;
        const char* dressing; // path from the level's root
        int gameType, subMode;
        const char* shown;
    } const cases[] = {
        {"Career03", "Scenery/Dressing", 0, 0, "Sunny"},
        {"Career03", "Scenery/Dressing", 0, 1, "Mountain"},
        {"Career03", "Scenery/Dressing", 0, 2, "City"},
        {"Career03", "Scenery/Dressing", 0, 3, "Night"},
        {"MegaRamp02", "Scenery/Dressing", 3, 10, "City"},
        {"GtStunt04", "Scenery/Dressing", 4, 15, "Night"},
        {"Race01", "Scenery/Dressing", 2, 5, "Mountain"},
        {"Parking02", "Truck02/Scenery/Dressing", 7, 21, "Night"},
        // Without environments: the parking lot stands in the city, free drive is the city.
        {"Parking02", "Parking02/Scenery/Dressing", 5, 16, "City"},
        {"FreeDriveMap", "Scenery/Dressing", 1, 0, "City"},
        // A career sub-mode outside 0 to 3 plays under the random sky: the level's own world.
        {"Career03", "Scenery/Dressing", 0, 9, "Sunny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " type " + std::to_string(c.gameType) + " sub-mode " +
                     std::to_string(c.subMode));
        engine::GameObject& level = Play(c.level, c.gameType, c.subMode);
        engine::GameObject* dressing = Child(level, c.dressing);
        ASSERT_NE(dressing, nullptr);
        EXPECT_EQ(Shown(*dressing), c.shown);
        engine->Destroy(level);
        Step();
    }
    // The first levels' start sign asks the gameplay controller for the level, which this fixture
    // does not build; nothing else may fail.
    for (const std::string& error : TakeErrors())
        EXPECT_NE(error.find("GameManager"), std::string::npos) << error;
}

TEST_F(LevelDressing, ParkingLevelsShowTheLotOrTheTrucksCourse) {
    struct Case {
        int gameType, subMode;
        bool lot, course;
    } const cases[] = {{5, 16, true, false}, {7, 18, false, true}, {7, 20, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        engine::GameObject& level = Play("Parking07", c.gameType, c.subMode);
        EXPECT_EQ(Child(level, "Parking07")->activeSelf(), c.lot);
        EXPECT_EQ(Child(level, "Truck07")->activeSelf(), c.course);
        engine->Destroy(level);
        Step();
    }
    EXPECT_TRUE(TakeErrors().empty());
}

} // namespace
