#include "testkit/EngineFixture.h"
#include "testkit/TempDir.h"

#include "engine/content/CompactCache.h"
#include "engine/content/CompactContent.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFingerprint.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace compact = engine::compact;

// Every kind of value JSON text holds, nested, with strings repeated (they share one table entry).
const engine::Value& EveryKind() {
    static const engine::Value doc = engine::Value::parse(R"({
        "objects": [
            {"name": "A", "active": false, "layer": -3, "big": 18446744073709551615, "ratio": -0.125,
             "none": null, "empty": {}, "list": [], "text": "a string longer than fifteen chars",
             "unicode": "Stra\u00dfe \ud83d\ude97", "blank": "",
             "children": [{"name": "A", "nested": [[1, 2], [true, {"deep": [3.5e38]}]]}]},
            {"name": "text", "text": "A"}
        ]
    })");
    return doc;
}

constexpr compact::SourceStamp kStamp{1234, 0xfeedfacecafebeefull};

TEST(CompactContent, ReadsBackEveryKindOfValueAsItWasWritten) {
    const std::string bytes = compact::Encode(EveryKind(), kStamp);
    EXPECT_EQ(compact::Decode(bytes, kStamp, engine::ContentLoader::kMaxDepth), EveryKind());
}

// A copy cut anywhere, with any single byte changed, or made from other JSON bytes is refused as a
// whole (never read past its end, never taken for the document); the only bytes that may change
// unnoticed are the header's reserved ones.
TEST(CompactContent, RefusesCopiesCutShortDamagedOrOfOtherBytes) {
    const std::string bytes = compact::Encode(EveryKind(), kStamp);
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(compact::Decode(bytes.substr(0, length), kStamp, 256), compact::Refused) << length;
    EXPECT_THROW(compact::Decode(bytes + "x", kStamp, 256), compact::Refused);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        if (at >= 12 && at < 16) continue; // reserved
        EXPECT_THROW(compact::Decode(damaged, kStamp, 256), compact::Refused) << "byte " << at;
    }
    EXPECT_THROW(compact::Decode(bytes, {kStamp.size + 1, kStamp.hash}, 256), compact::Refused);
    EXPECT_THROW(compact::Decode(bytes, {kStamp.size, kStamp.hash ^ 1}, 256), compact::Refused);
    EXPECT_THROW(compact::Decode(bytes, kStamp, 4), compact::Refused) << "nested deeper than allowed";
}

// The cache as the game uses it: files of a content folder, copies in a folder of their own.
class CompactCacheTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetContentRoot(content.path());
        engine::CompactCache::SetFolder(copies.path());
    }
    void TearDown() override {
        engine::CompactCache::SetFolder({});
        engine::Resources::SetContentRoot(STUNT_CONTENT_DIR);
        EngineTest::TearDown();
    }
    // A scene large enough to get a copy: its root is named `name`.
    static std::string Scene(const std::string& name, const std::string& extra = "") {
        const std::string padding(engine::CompactCache::kMinSourceBytes, 'p');
        return R"({"objects": [{"name": ")" + name + R"(", "children": [{"name": ")" + padding + R"("}])" +
               extra + "}]}";
    }
    engine::Prefab LoadAfresh() {
        engine::Resources::ClearCache();
        return engine::Resources::LoadFile("scenes/big.json");
    }
    std::filesystem::path Source() const { return content / "scenes/big.json"; }
    std::filesystem::path Copy() const { return copies / "scenes/big.json.bin"; }
    static compact::SourceStamp StampOf(const std::string& text) {
        return {text.size(), engine::ContentFingerprint::Hash(text)};
    }

    testkit::TempDir content, copies;
};

// The first read writes the copy and the next one uses it; a copy that is damaged or stale (the
// JSON changed) is passed over for the JSON and made again, so the JSON always wins.
TEST_F(CompactCacheTest, TheCopyServesLaterReadsAndNeverOutlivesItsJson) {
    std::filesystem::create_directories(content / "scenes");
    testkit::WriteBytes(Source(), Scene("First"));
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "First");
    const std::string made = testkit::ReadBytes(Copy());
    ASSERT_FALSE(made.empty());

    // The copy is what the second read takes: a copy naming another root, made for the very same
    // JSON bytes, shows through.
    engine::Value other = engine::Value::parse(Scene("FromCopy"));
    testkit::WriteBytes(Copy(), compact::Encode(other, StampOf(Scene("First"))));
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "FromCopy");

    std::string damaged = made;
    damaged[damaged.size() / 2] ^= 0x01;
    testkit::WriteBytes(Copy(), damaged);
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "First");
    EXPECT_EQ(testkit::ReadBytes(Copy()), made) << "made again from the JSON";

    testkit::WriteBytes(Copy(), made.substr(0, made.size() - 7));
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "First");

    testkit::WriteBytes(Source(), Scene("Second"));
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "Second") << "a stale copy is never read";
    EXPECT_NE(testkit::ReadBytes(Copy()), made);
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "Second");
}

// A document read from a copy is validated as its JSON is, and refused naming the JSON file and
// the place; a JSON file that is refused gets no copy.
TEST_F(CompactCacheTest, CopiesAreValidatedAsTheirJsonAndRefusedFilesGetNone) {
    std::filesystem::create_directories(content / "scenes");
    const std::string bad = Scene("Bad", R"(, "components": [{"type": "NoSuchType"}])");
    testkit::WriteBytes(Source(), bad);
    try {
        LoadAfresh();
        ADD_FAILURE() << "an unknown type was accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/big.json");
        EXPECT_EQ(e.jsonPath(), "/objects/0/components/0/type");
    }
    EXPECT_FALSE(std::filesystem::exists(Copy()));

    const std::string good = Scene("Good");
    testkit::WriteBytes(Source(), good);
    std::filesystem::create_directories(Copy().parent_path());
    testkit::WriteBytes(Copy(), compact::Encode(engine::Value::parse(bad), StampOf(good)));
    try {
        LoadAfresh();
        ADD_FAILURE() << "a copy holding an unknown type was accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/big.json");
        EXPECT_EQ(e.jsonPath(), "/objects/0/components/0/type");
    }
}

// Small files are read from their JSON alone; a folder that cannot take the copy costs nothing.
TEST_F(CompactCacheTest, SmallFilesAndUnwritableFoldersGoWithoutCopies) {
    std::filesystem::create_directories(content / "scenes");
    testkit::WriteBytes(content / "scenes/small.json", R"({"objects": [{"name": "Small"}]})");
    EXPECT_EQ(engine::Resources::LoadFile("scenes/small.json")->value["objects"][0]["name"], "Small");
    EXPECT_FALSE(std::filesystem::exists(copies / "scenes/small.json.bin"));

    testkit::WriteBytes(copies / "blocked", "a file where the folder would be");
    engine::CompactCache::SetFolder(copies / "blocked");
    testkit::WriteBytes(Source(), Scene("Kept"));
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "Kept");
    EXPECT_EQ(LoadAfresh()->value["objects"][0]["name"], "Kept");
}

} // namespace
