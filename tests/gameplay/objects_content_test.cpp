// The generated levels carry the track objects each game type plays with, wired to build.
#include "ObjectsFixture.h"

#include "engine/content/Resources.h"
#include "track/Checkpoints.h"

#include <filesystem>
#include <map>

namespace objects_test {
namespace {

namespace fs = std::filesystem;

// Walks the object and everything below it. Tags and the checkpoint component are counted in one
// map, the component under a key of its own, so a level kind can list both kinds of need together.
void Count(engine::GameObject& object, std::map<std::string, int>& tags) {
    ++tags[object.tag()];
    if (object.GetComponent<track::checkpoint>()) ++tags["checkpoint component"];
    for (engine::Transform* child : object.transform().children())
        Count(child->gameObject(), tags);
}

TEST_F(ObjectsTest, EveryGeneratedLevelCarriesItsTrackObjects) {
    struct Kind {
        const char* prefix;
        std::vector<const char*> needs;
    };
    // No prefix is the beginning of another, so a file name matches one kind at most. At least one
    // of each listed need must be present.
    const Kind kinds[] = {
        {"Career", {"Ring1", "Hardle", "Nitor", "positions", "Set", "checkpoint component"}},
        {"MegaRamp", {"Ring1", "Hardle", "Nitor", "positions", "Set", "StuntCam", "checkpoint component"}},
        {"GtStunt", {"Ring1", "Hardle", "Nitor", "positions", "Set", "StuntCam", "checkpoint component"}},
        {"Race", {"Ring1", "Nitor", "checkpoint component"}},
        {"Parking", {"obsticle", "Parking"}},
        {"FreeDriveMap", {"Ring1", "Nitor", "NewCar"}},
    };
    Load();
    int levels = 0;
    for (const auto& file : fs::directory_iterator(fs::path(STUNT_CONTENT_DIR) / "levels")) {
        const std::string name = file.path().stem().string();
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (name.rfind(k.prefix, 0) == 0) kind = &k;
        // Files of other kinds are neither checked nor counted.
        if (!kind) continue;
        SCOPED_TRACE(name);
        ++levels;
        engine::GameObject& level = engine::Instantiate(engine::Resources::Load(name), nullptr);
        std::map<std::string, int> tags;
        Count(level, tags);
        // Looking up a tag that was never met yields 0, so a missing object fails by name.
        for (const char* need : kind->needs)
            EXPECT_GT(tags[need], 0) << need;
        // Each level is destroyed and a step run before the next one loads, so that they do not
        // pile up in the scene.
        engine->Destroy(level);
        Step();
    }
    // The exact number keeps the test from passing on an empty folder or on files whose prefix has
    // changed, where the loop would check nothing. It has to change whenever a level is added or
    // removed.
    EXPECT_EQ(levels, 132);
    EXPECT_TRUE(TakeErrors().empty());
}

} // namespace
} // namespace objects_test
