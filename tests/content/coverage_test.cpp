// What is built is in the game: every component type the game registers is placed by some
// scene, prefab, level or vehicle of content/ (or listed here with the reason it is not), every
// tag the player's trigger dispatcher reacts to is met in some level, and every operation that
// only a button press reaches is bound by a button.
#include "engine/core/TypeInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = STUNT_CONTENT_DIR;
const fs::path kSources = kContent.parent_path() / "src";

// Registered types that no content places, and why.
const std::map<std::string, std::string> kNotPlaced = {
    {"Collider", "the base of the collider shapes"},
    {"Graphic", "the base of the pictures and texts"},
    {"TagRecorder", "the level validator's own, added to the player's vehicle while the autopilot drives"},
    {"VehicleNitro", "the keyboard boost of VehicleNitro1's desktop path again: the vehicles carry that one, and "
                     "both on one vehicle would push twice for one key"},
};

// What content places, read from the files as the loader sees them.
struct ContentIndex {
    std::map<std::string, std::set<std::string>> typesBy;  // component type -> files
    std::map<std::string, std::set<std::string>> levelTags; // tag -> level files
    std::set<std::string> boundMethods;                      // "Type.Operation" of every binding
};

void Bindings(const Json& value, ContentIndex& index) {
    if (value.is_object()) {
        if (value.contains("method") && value["method"].is_string())
            index.boundMethods.insert(value["method"].get<std::string>());
        for (const auto& [key, item] : value.items())
            Bindings(item, index);
    } else if (value.is_array()) {
        for (const Json& item : value)
            Bindings(item, index);
    }
}

void Walk(const Json& object, const std::string& file, bool level, ContentIndex& index) {
    if (level && object.contains("tag")) index.levelTags[object["tag"].get<std::string>()].insert(file);
    if (object.contains("components"))
        for (const Json& c : object["components"]) {
            index.typesBy[c["type"].get<std::string>()].insert(file);
            Bindings(c, index);
        }
    if (object.contains("children"))
        for (const Json& child : object["children"])
            Walk(child, file, level, index);
}

const ContentIndex& Index() {
    static const ContentIndex index = [] {
        ContentIndex out;
        for (const char* folder : {"scenes", "prefabs", "levels", "vehicles"})
            for (const auto& entry : fs::directory_iterator(kContent / folder)) {
                if (entry.path().extension() != ".json") continue;
                std::ifstream in(entry.path());
                const Json doc = Json::parse(in);
                const std::string file = std::string(folder) + "/" + entry.path().filename().string();
                for (const Json& object : doc["objects"])
                    Walk(object, file, std::string(folder) == "levels", out);
            }
        return out;
    }();
    return index;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tags the dispatcher compares a contact against: the literal ones in its sources, and the
// level volumes' tags it keeps in its text fields (their values as a fresh dispatcher has them).
std::set<std::string> DispatcherTags() {
    std::set<std::string> tags;
    const std::regex literal(R"re((?:tag == |CompareTag\()"([A-Za-z0-9_]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSources))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("moneyadd", 0) == 0) {
            const std::string text = ReadAll(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
                tags.insert((*m)[1].str());
        }
    const engine::TypeInfoBase* dispatcher = engine::TypeRegistry::Global().Find("moneyadd");
    if (dispatcher) {
        const auto fresh = dispatcher->Create();
        for (const engine::Field& field : dispatcher->fields) {
            const engine::Value v = field.write(*fresh);
            if (v.is_string() && !v.get<std::string>().empty()) tags.insert(v.get<std::string>());
        }
    }
    // Recognised and meant to change nothing: speed-camera volumes and walls.
    tags.insert("SpeedCheck");
    tags.insert("wall");
    return tags;
}

// Tags the dispatcher knows that belong to other things than level objects.
const std::map<std::string, std::string> kTagsNotInLevels = {};

// Operations that only a player's press reaches (no code calls them): each must be bound by a
// button, a touch or a pointer event somewhere in content.
const char* const kPressedOperations[] = {
    "GameManager.Pause",         "GameManager.Resume",       "GameManager.Homep",
    "GameManager.Restartp",      "GameManager.Next",         "GameManager.Home",
    "GameManager.Restart",       "GameManager.DoubleReward", "GameManager.OnThanks",
    "GameManager.Gargrbnt",      "GameManager.SkipLevelFailAd",
    "GameManager.OKbtn",         "GameManager.rateus",       "GameManager.rateuslater",
    "GameManager.rateusno",      "GameManager.Radiobtn",     "GameManager.resetbtn",
    "GameManager.reset",         "GameManager.CutsceneSkip", "GameManager.Nothanks1",
    "GameManager.AD1",           "GameManager.Mp_NextScene", "GameManager.BuyCoinPack1",
    "GameManager.TurroeialSkipFnt",
    "watchadtocontiou.WatchADtoContiou",  "watchadtocontiou1.WatchADtoContiou",
    "MainMenu.Play",             "MainMenu.ModeNo",          "MainMenu.SelectMode",
    "MainMenu.BackFromMode",     "MainMenu.BackFromMenu",    "MainMenu.OpenBikesPanel",
    "MainMenu.SkySelectionBack", "MainMenu.OpenSettings",    "MainMenu.CloseSettings",
    "MainMenu.RateUs",           "MainMenu.MoreGame",        "MainMenu.AD1",
    "MainMenu.AD2",              "MainMenu.privacypolicybtn", "MainMenu.privacypolicyaccept",
    "MainMenu.EXIT",             "CheckInternet.Retry",
};

// What the game did not yet reach on the day this test was written; each entry goes when its
// piece is placed, and an entry that is placed already fails the test so the list stays true.
const std::set<std::string> kTypeGaps = {};
const std::set<std::string> kTagGaps = {};
const std::set<std::string> kBindingGaps = {};

TEST(ContentCoverage, EveryRegisteredComponentTypeIsPlaced) {
    const ContentIndex& index = Index();
    std::set<std::string> missing, stale;
    for (const engine::TypeInfoBase* type : engine::TypeRegistry::Global().All()) {
        const std::string name = type->name;
        const bool placed = index.typesBy.count(name) > 0;
        if (kNotPlaced.count(name)) continue;
        if (kTypeGaps.count(name)) {
            if (placed) stale.insert(name);
            continue;
        }
        if (!placed) missing.insert(name);
    }
    for (const std::string& name : missing)
        ADD_FAILURE() << name << " is registered but no scene, prefab, level or vehicle places it";
    for (const std::string& name : stale)
        ADD_FAILURE() << name << " is placed now: take it off the gap list";
    for (const auto& [name, reason] : kNotPlaced)
        EXPECT_NE(engine::TypeRegistry::Global().Find(name), nullptr) << name << " is listed but not registered";
}

TEST(ContentCoverage, EveryDispatcherTagIsMetInALevel) {
    const ContentIndex& index = Index();
    const std::set<std::string> tags = DispatcherTags();
    ASSERT_GT(tags.size(), 20u) << "the dispatcher's sources were not found under " << kSources;
    for (const std::string& tag : tags) {
        if (kTagsNotInLevels.count(tag)) continue;
        const bool met = index.levelTags.count(tag) > 0;
        if (kTagGaps.count(tag))
            EXPECT_FALSE(met) << tag << " is in a level now: take it off the gap list";
        else
            EXPECT_TRUE(met) << "no level places an object tagged \"" << tag << "\"";
    }
}

TEST(ContentCoverage, EveryPressedOperationIsBoundAndEveryBindingExists) {
    const ContentIndex& index = Index();
    for (const char* method : kPressedOperations) {
        const bool bound = index.boundMethods.count(method) > 0;
        if (kBindingGaps.count(method))
            EXPECT_FALSE(bound) << method << " is bound now: take it off the gap list";
        else
            EXPECT_TRUE(bound) << "no button binds " << method;
    }
    for (const std::string& method : index.boundMethods) {
        const auto dot = method.find('.');
        ASSERT_NE(dot, std::string::npos) << method;
        const std::string typeName = method.substr(0, dot);
        if (typeName == "GameObject") continue; // the engine's own SetActive
        const engine::TypeInfoBase* type = engine::TypeRegistry::Global().Find(typeName);
        ASSERT_NE(type, nullptr) << method << ": no such component type";
        EXPECT_NE(type->FindOperation(method.substr(dot + 1)), nullptr) << method << ": no such operation";
    }
}

} // namespace
