/*
 * Checks the path from JSON text to live objects: parsing and validation, filling component
 * fields, resolving references by path, prefabs, scene changes and the cache of parsed documents.
 * Holder is the probe component, with a field for each kind of value under test, and scene text
 * names it as TestHolder. LoadSceneText builds a scene that the tests look into with Find, while
 * Resources::AddFromText only stores a named document, which a prefab key or Load can use later.
 * Scene changes need Step to run before their effect can be seen.
 */
#include "testkit/EngineFixture.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"

// The gap at 2 is deliberate: a plain enum field takes only its listed values, so 2 is refused
// although it lies between 0 and 3.
enum class HolderMode { Plain = 0, Fast = 1, Last = 3 };
// Bit 1 belongs to no axis. So 10 (X 2 + Z 8) is a valid combination without a name of its own,
// while 3 (2 + 1) is refused for its stray bit.
enum class HolderAxes { None = 0, X = 2, Y = 4, Z = 8, All = 14 };
// A specialisation has to stand in a namespace enclosing engine, so this and the two enums stay
// outside the unnamed namespace. It must also come before Holder's field table, which depends on
// it to treat axes as a set of bits.
template <> struct engine::IsFlagSet<HolderAxes> : std::true_type {};

namespace {

class Holder final : public engine::Behaviour {
public:
    HolderMode mode = HolderMode::Plain;
    HolderAxes axes = HolderAxes::None;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vec3 offset{};
    std::vector<float> times;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> spots;
    engine::Ref<Holder> peer;
    // Adds count so that the result also shows which object the operation ran on.
    int Add(int a, int b) { return a + b + count; }
    // These strings are the keys accepted in JSON and the names shown in error messages. A member
    // left out of the table would be refused as an unknown field, and changing a name here breaks
    // the scene texts and expected messages below.
    static inline const engine::TypeInfo<Holder> type{"TestHolder",
                                                      engine::Fields{{"count", &Holder::count},
                                                                     {"speed", &Holder::speed},
                                                                     {"label", &Holder::label},
                                                                     {"offset", &Holder::offset},
                                                                     {"times", &Holder::times},
                                                                     {"target", &Holder::target},
                                                                     {"spots", &Holder::spots},
                                                                     {"peer", &Holder::peer},
                                                                     {"mode", &Holder::mode},
                                                                     {"axes", &Holder::axes}},
                                                      engine::Operations{{"Add", &Holder::Add}}};
};

class ContentTest : public testkit::EngineTest {};

TEST_F(ContentTest, LoadsObjectsFieldsAndReferences) {
    // Root refers to Other, which comes later in the file, so references can only be resolved once
    // the whole file's objects are known. Paths start at the file's top level, not at the object
    // that holds them.
    LoadSceneText(R"({"objects": [
        {"name": "Root", "tag": "Finish", "layer": "Water", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
         "components": [{"type": "TestHolder", "count": 3, "speed": 2.5, "label": "hi", "offset": [1, 0, 0],
                         "mode": 3, "axes": 10,
                         "times": [10, 20.5], "target": "Root/Spot/Inner", "spots": ["Root/Spot", "Other"],
                         "peer": "Other"}],
         "children": [{"name": "Spot", "active": false, "children": [{"name": "Inner"}]}]},
        {"name": "Other", "components": [{"type": "TestHolder", "enabled": false}]}
    ]})");
    auto& root = Find("/Root");
    EXPECT_EQ(root.tag(), "Finish");
    // The layer was given by name; Water is number 4.
    EXPECT_EQ(root.layer(), 4);
    EXPECT_FLOAT_EQ(root.transform().position().z, 3);
    auto* h = root.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->mode, HolderMode::Last);
    EXPECT_EQ(h->axes, static_cast<HolderAxes>(10)) << "any combination of a flag set's bits";
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->times, (std::vector<float>{10, 20.5f}));
    // Compares addresses: the reference must lead to the very object in the scene. Inner sits
    // under the inactive Spot, so being inactive does not hide an object from references.
    EXPECT_EQ(&h->target.get(), &Find("/Root/Spot/Inner"));
    ASSERT_EQ(h->spots.size(), 2u);
    // A component reference is also written as an object's path, and resolves to the Holder on
    // that object.
    EXPECT_EQ(h->peer.getOrNull(), Find("/Other").GetComponent<Holder>());
    EXPECT_FALSE(Find("/Root/Spot").activeSelf());
    EXPECT_FALSE(Find("/Other").GetComponent<Holder>()->enabled);
    // Arguments travel as a JSON array and the result comes back as a JSON value: 1 + 2 + the
    // loaded count of 3 = 6.
    EXPECT_EQ(h->typeInfo().FindOperation("Add")->Call(*h, engine::Value::array({1, 2})), 6);
}

// Leaving a reference out is no loading error; the failure comes when it is first followed. The
// reference knows its owner's type and field, which is what makes the message useful.
TEST_F(ContentTest, UnsetReferenceNamesTypeAndField) {
    LoadSceneText(R"({"objects": [{"name": "A", "components": [{"type": "TestHolder"}]}]})");
    auto* h = Find("A").GetComponent<Holder>();
    try {
        h->target->name = "x";
        FAIL() << "expected MissingReference";
    } catch (const engine::MissingReference& e) {
        EXPECT_STREQ(e.what(), "TestHolder.target: the GameObject is not set");
    }
}

TEST_F(ContentTest, BadFilesAreRefusedNamingThePlace) {
    struct Case {
        const char* json;
        const char* expected; // the message starts with the file, then this
    };
    // Each text has a single fault. The number cases sit at the edges: 2147483648 is one above the
    // largest int, and 18446744073709551615 would turn into -1 if it were simply cast. 1e39 is a
    // valid double but too large for a float, so the field refuses it and names its place, whereas
    // 1e400 does not even fit a double, so the JSON parser refuses it and there is no path to
    // name.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
         "/objects/0/components/0/type: unknown component type 'NoSuchType'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "cnt": 1}]}]})",
         "/objects/0/components/0/cnt: unknown field of TestHolder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "count": "three"}]}]})",
         "/objects/0/components/0/count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "offset": [1, 2]}]}]})",
         "/objects/0/components/0/offset: expected a list of 3 numbers"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "times": [1, "x"]}]}]})",
         "/objects/0/components/0/times: item 1: expected a number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "TestHolder", "target": "A/C"}]}]}]})",
         "/objects/0/children/0/components/0/target: no object at the path 'A/C' in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "peer": "A/B"}]}, )"
         R"({"name": "Z"}]})",
         "/objects/0/components/0/peer: no object at the path 'A/B' in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "peer": "Z"}]}, {"name": "Z"}]})",
         "/objects/0/components/0/peer: the object at 'Z' has no TestHolder"},
        // Numbers that do not fit the field, instead of wrapping or becoming infinite.
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "count": 2147483648}]}]})",
         "/count: expected a whole number from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "count": -2147483649}]}]})",
         "/count: expected a whole number from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "count": 18446744073709551615}]}]})",
         "/count: expected a whole number from"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "count": 1e300}]}]})",
         "/count: expected a whole number from"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "speed": 1e39}]}]})",
         "/speed: expected a finite number no larger than 3.4e38"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "speed": -1e400}]}]})",
         "not valid JSON ([json.exception.out_of_range.406] number overflow"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "offset": [0, 1e39, 0]}]}]})",
         "/offset: item 1: expected a finite number"},
        {R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0, 0]}}]})",
         "/objects/0/transform/position: item 0: expected a finite number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "times": [1, 1e39]}]}]})",
         "/times: item 1: expected a finite number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "mode": 1002}]}]})",
         "/mode: expected one of 0, 1, 3, not 1002"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "mode": 2}]}]})",
         "/mode: expected one of 0, 1, 3, not 2"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "axes": 3}]}]})",
         "/axes: expected one of combinations of 2, 4, 8, not 3"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour: unknown key"},
        {R"({"objects": [{"name": "A", "layer": "NoLayer"}]})", "/objects/0/layer: unknown layer 'NoLayer'"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: layer 40 is outside 0..31"},
        {R"({"objects": [{"tag": "x"}]})", "/objects/0/name: expected the object's name"},
        {R"({"objects": [{"prefab": "no/such"}]})", "/objects/0/prefab: no/such: no such resource"},
        {R"({"objects": [{"prefab": "../etc/passwd"}]})",
         "/objects/0/prefab: ../etc/passwd: not a valid resource name"},
        {R"({"things": []})", "/things: unknown key"},
        {R"({"objects": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Taken afresh for each case, so an object left by one bad file is blamed on that file.
        const std::size_t before = engine->objectCount();
        try {
            // Validation happens as the text is added, before anything is instantiated from it.
            engine::Resources::AddFromText("bad", c.json);
            ADD_FAILURE() << "the file was accepted";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the very start, so the message
            // has to begin with the document's name in angle brackets.
            EXPECT_EQ(what.rfind("<bad>", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
        EXPECT_EQ(engine->objectCount(), before) << "a refused file leaves no objects behind";
    }
}

TEST_F(ContentTest, PrefabsInstantiateUnderAParentAndNestInFiles) {
    // Stored under a plain name, which both the prefab key in a file and Resources::Load look up.
    engine::Resources::AddFromText(
        "Coin",
        R"({"objects": [{"name": "Coin", "tag": "Coin", "components": [{"type": "TestHolder", "count": 5}]}]})");
    // The js delimiter is needed because the text contains a closing bracket followed by a quote,
    // in "Coin (1)", which would end a plain raw string there. The name and transform beside the
    // prefab key replace the prefab's own, while its tag and components carry over.
    LoadSceneText(R"js({"objects": [{"name": "Track", "children": [
        {"prefab": "Coin", "name": "Coin (1)", "transform": {"position": [0, 1, 0]}}]}]})js");
    auto& placed = Find("/Track/Coin (1)");
    EXPECT_EQ(placed.tag(), "Coin");
    EXPECT_EQ(placed.GetComponent<Holder>()->count, 5);
    auto& copy = engine::Instantiate(engine::Resources::Load("Coin"), &Find("Track").transform());
    EXPECT_EQ(copy.transform().parent(), &Find("Track").transform());
    EXPECT_TRUE(copy.activeInHierarchy());
}

TEST_F(ContentTest, SceneLoadHappensAtEndOfFrameAndKeepsKeptObjects) {
    LoadSceneText(R"({"objects": [{"name": "First"}]})", "one");
    LoadSceneText(R"({"objects": [{"name": "Second"}]})", "two");
    // Loading both texts makes both scene names known; loading the first again makes it the
    // current scene, so that the change to "two" has something to remove.
    LoadSceneText(R"({"objects": [{"name": "First"}]})", "one");
    auto& kept = engine->Create("Kept");
    engine->DontDestroyOnLoad(kept);
    engine->scenes().LoadScene("two");
    EXPECT_NE(engine->FindPath("First"), nullptr) << "the load waits for the end of the frame";
    Step();
    EXPECT_EQ(engine->FindPath("First"), nullptr);
    EXPECT_NE(engine->FindPath("Second"), nullptr);
    EXPECT_NE(engine->FindPath("Kept"), nullptr);
    EXPECT_EQ(engine->scenes().activeSceneName(), "two");

    // An asynchronous load is spread over several steps: after one it has made progress but is not
    // done, and after three more the scene is in place.
    auto op = engine->scenes().LoadSceneAsync("one");
    Step();
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, 0.0f);
    Step(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine->FindPath("First"), nullptr);
    // An unknown scene name fails at the call itself, not later at the end of the frame.
    EXPECT_THROW(engine->scenes().LoadScene("nowhere"), std::invalid_argument);
}

// A session that visits every level keeps a bounded amount of content parsed; a document still
// in use outlives its place in the cache.
TEST_F(ContentTest, TheCacheKeepsABoundedAmountOfContent) {
    // Forty documents with 200 KiB names come to about 8000 KiB. If kCacheBytes were raised well
    // past that, big0 would stay cached and the test would need more documents.
    const std::string name(200 * 1024, 'n');
    // Holding this handle keeps the parsed document alive after the cache has dropped it, which
    // the read after the loop depends on.
    const engine::Prefab first =
        engine::Resources::AddFromText("big0", R"({"objects": [{"name": ")" + name + R"("}]})");
    for (int i = 1; i < 40; ++i) {
        engine::Resources::AddFromText("big" + std::to_string(i),
                                       R"({"objects": [{"name": ")" + name + R"("}]})");
        // Checked after every addition, as the limit has to hold at each step and not just at the
        // end.
        EXPECT_LE(engine::Resources::cachedBytes(), engine::Resources::kCacheBytes);
    }
    EXPECT_EQ(first->value["objects"][0]["name"].get<std::string>().size(), name.size());
    // TryLoad answers null for a name it cannot supply, and this document came from text, with no
    // file to read it from again.
    EXPECT_EQ(engine::Resources::TryLoad("big0"), nullptr) << "the oldest was dropped";
    EXPECT_NE(engine::Resources::TryLoad("big39"), nullptr);
}

} // namespace
