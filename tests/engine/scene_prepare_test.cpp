// A scene file prepared ahead of its load (the splash screen prepares the menu while it waits):
// the load brings the objects built ahead into the scene instead of building them again.
#include "testkit/EngineFixture.h"
#include "testkit/TempDir.h"

#include "engine/content/SceneFile.h"

#include <filesystem>

namespace {

// Component that counts its own constructions and Awake calls, so a test can tell an object built
// ahead from one built again. The counters are static and outlive each test, which is why SetUp
// sets them back to zero.
class Counted final : public engine::Behaviour {
public:
    static inline int made = 0;
    static inline int woken = 0;
    engine::Ref<engine::GameObject> other;
    Counted() { ++made; }
    void Awake() override { ++woken; }
    // The string is the "type" that Write puts into the scene file, and "other" is the JSON key of
    // the reference. Both must match the text built there.
    static inline const engine::TypeInfo<Counted> type{"TestCounted", engine::Fields{{"other", &Counted::other}}};
};

class ScenePrepareTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        Counted::made = Counted::woken = 0;
        engine::Resources::SetContentRoot(content.path());
        std::filesystem::create_directories(content / "scenes");
        Write("A", "B");
        engine->scenes().Register("ahead", 7, engine::SceneFile("scenes/ahead.json"));
    }
    // The content root is a static setting that outlives the fixture, while the temporary folder
    // goes away with it, so the root is put back here.
    void TearDown() override { engine::Resources::SetContentRoot(STUNT_CONTENT_DIR); }
    // Two roots, each pointing at the other.
    void Write(const std::string& first, const std::string& second) {
        const auto object = [](const std::string& name, const std::string& other) {
            return R"({"name": ")" + name + R"(", "components": [{"type": "TestCounted", "other": ")" + other +
                   R"("}]})";
        };
        // Write("A", "B") gives A with other B, then B with other A. The first object therefore
        // refers to one that comes later in the file.
        testkit::WriteBytes(content / "scenes/ahead.json",
                            R"({"objects": [)" + object(first, second) + "," + object(second, first) + "]}");
    }
    testkit::TempDir content;
};

TEST_F(ScenePrepareTest, TheLoadTakesTheObjectsBuiltAheadAndWakesThemThen) {
    engine->scenes().Prepare("ahead");
    EXPECT_EQ(Counted::made, 2) << "validating the file built its objects once, and they are kept";
    EXPECT_EQ(Counted::woken, 0) << "nothing built ahead wakes before the load";
    EXPECT_EQ(engine->FindPath("/A"), nullptr) << "nor is it found in the scene";
    engine->scenes().Prepare("ahead");
    EXPECT_EQ(Counted::made, 2) << "a second preparation keeps what the first built";

    engine->scenes().LoadSceneNow("ahead");
    EXPECT_EQ(Counted::made, 2) << "the load built nothing again";
    EXPECT_EQ(Counted::woken, 2);
    EXPECT_EQ(Find("/A").GetComponent<Counted>()->other.get().name, "B");
    EXPECT_EQ(Find("/B").GetComponent<Counted>()->other.get().name, "A");

    engine->scenes().LoadSceneNow("ahead");
    // Two from the preparation plus two from this load make 4. Prepared objects are used up by the
    // load that takes them.
    EXPECT_EQ(Counted::made, 4) << "a later load without a preparation builds its own";
    EXPECT_NE(engine->FindPath("/A"), nullptr);
}

TEST_F(ScenePrepareTest, AFileReadAgainAfterThePreparationIsBuiltAfreshAndTheOldObjectsGo) {
    // Counts are compared with this starting figure, since the engine may already hold objects of
    // its own.
    const std::size_t before = engine->objectCount();
    engine->scenes().Prepare("ahead");
    EXPECT_EQ(engine->objectCount(), before + 2);

    Write("C", "D");
    // Without this the load could go on using the content read for A and B.
    engine::Resources::ClearCache();
    engine->scenes().LoadSceneNow("ahead");
    EXPECT_EQ(engine->FindPath("/A"), nullptr);
    EXPECT_EQ(Find("/C").GetComponent<Counted>()->other.get().name, "D");
    // Had the prepared pair stayed alive beside C and D, the count would be before + 4.
    EXPECT_EQ(engine->objectCount(), before + 2) << "the objects built ahead from the old file are gone";
    EXPECT_EQ(Counted::woken, 2);
}

} // namespace
