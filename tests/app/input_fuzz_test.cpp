// Seeded fuzzing of what comes from outside: automation request lines and content files. A fixed
// seed and count keep each run the same and a few seconds long. Every input must get an answer
// (automation) or a ContentError (content), never a crash or another exception; inputs made bad on
// purpose must be refused.
#include "app/automation/Automation.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "testkit/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

namespace {

using nlohmann::json;

class FuzzProbe final : public engine::Behaviour {
public:
    int count = 0;
    float speed = 1;
    std::vector<int> levels;
    engine::Ref<engine::GameObject> other;
    std::vector<engine::Ref<engine::GameObject>> many;

    float Scale(float to) { return speed = to; }
    int Add(int a, int b) { return a + b; }

    static inline const engine::TypeInfo<FuzzProbe> type{
        "FuzzProbe",
        engine::Fields{{"count", &FuzzProbe::count},
                       {"speed", &FuzzProbe::speed},
                       {"levels", &FuzzProbe::levels},
                       {"other", &FuzzProbe::other},
                       {"many", &FuzzProbe::many}},
        engine::Operations{{"Scale", &FuzzProbe::Scale}, {"Add", &FuzzProbe::Add}}};
};

// Numbers that no float field can take (nor an int one), and numbers only an int field cannot.
const char* const kBadForFloats[] = {"1e39", "-1e39", "1e400", "-1e400", "1.5e308"};
const char* const kBadForInts[] = {"2147483648", "-2147483649", "18446744073709551615", "9223372036854775808",
                                   "2.5"};

const std::string kValidRequests[] = {
    R"({"op":"hello"})",
    R"({"op":"store.set","key":"Coins","type":"int","value":250})",
    R"({"op":"store.set","key":"Vol","type":"float","value":0.5})",
    R"({"op":"store.get","key":"Coins","type":"int"})",
    R"({"op":"set","target":"FuzzProbe","field":"count","value":3})",
    R"({"op":"set","target":"FuzzProbe","field":"speed","value":2.5})",
    R"({"op":"set","target":"FuzzProbe","field":"levels","value":[1,2,3]})",
    R"({"op":"set","target":"FuzzProbe","field":"many","value":["Target","Target"]})",
    R"({"op":"get","target":"FuzzProbe","field":"many"})",
    R"({"op":"call","target":"FuzzProbe","method":"Scale","args":[2]})",
    R"({"op":"call","target":"FuzzProbe","method":"Add","args":[2,3]})",
    R"({"op":"find","path":"/Probe"})",
    R"({"op":"step","frames":1})",
    R"({"op":"statics"})",
};

// The same request with its last number replaced by one out of every range.
std::string WithBadNumber(const std::string& request, std::mt19937& random) {
    const auto end = request.find_last_of("0123456789");
    if (end == std::string::npos) return {};
    auto begin = end;
    while (begin > 0 && std::string_view("0123456789.-").find(request[begin - 1]) != std::string_view::npos)
        --begin;
    const bool takesFloat = request.find("Vol") != std::string::npos || request.find("speed") != std::string::npos ||
                            request.find("Scale") != std::string::npos;
    const char* bad = takesFloat || random() % 2 ? kBadForFloats[random() % std::size(kBadForFloats)]
                                                 : kBadForInts[random() % std::size(kBadForInts)];
    return request.substr(0, begin) + bad + request.substr(end + 1);
}

std::string Flipped(std::string line, std::mt19937& random) {
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips && !line.empty(); ++i) {
        const std::size_t at = random() % line.size();
        switch (random() % 4) {
        case 0:
            line[at] = static_cast<char>(random() & 0xff);
            break;
        case 1:
            line.erase(at, 1);
            break;
        case 2:
            line.insert(at, 1, "{}[]\",:0e-\\"[random() % 11]);
            break;
        default:
            line.resize(at);
        }
    }
    return line;
}

class InputFuzz : public testkit::EngineTest {
protected:
    InputFuzz() {
        LoadSceneText(R"({"objects": [
            {"name": "Probe", "components": [{"type": "FuzzProbe", "other": "Target"}]},
            {"name": "Target"}
        ]})");
        automation = std::make_unique<app::Automation>(*engine, *store, frameTime, 7);
    }

    // Every line gets one JSON object back that says whether it was done.
    json Answer(const std::string& line) {
        const app::Automation::Answer answer = automation->Handle(line);
        json parsed;
        try {
            parsed = json::parse(answer.line);
        } catch (const std::exception&) {
            ADD_FAILURE() << "answer is not JSON: " << answer.line << " for " << line;
            return json::object();
        }
        EXPECT_TRUE(parsed.is_object() && parsed["ok"].is_boolean()) << answer.line;
        EXPECT_EQ(parsed.value("ok", !answer.ok), answer.ok);
        return parsed;
    }

    std::unique_ptr<app::Automation> automation;
};

TEST_F(InputFuzz, AutomationLinesAreAnsweredAndBadOnesRefusedWithoutChangingAnything) {
    std::mt19937 random(20240522);
    for (int round = 0; round < 20000; ++round) {
        const std::string& valid = kValidRequests[random() % std::size(kValidRequests)];
        switch (round % 4) {
        case 0: { // out-of-range numbers are refused, and the field keeps its value
            const std::string bad = WithBadNumber(valid, random);
            if (bad.empty()) break;
            const json before = Answer(R"({"op":"get","target":"FuzzProbe","field":"count"})");
            const json speedBefore = Answer(R"({"op":"get","target":"FuzzProbe","field":"speed"})");
            const json answer = Answer(bad);
            EXPECT_FALSE(answer["ok"]) << bad << " -> " << answer.dump();
            EXPECT_EQ(Answer(R"({"op":"get","target":"FuzzProbe","field":"count"})"), before) << bad;
            EXPECT_EQ(Answer(R"({"op":"get","target":"FuzzProbe","field":"speed"})"), speedBefore) << bad;
            break;
        }
        case 1: { // a NUL byte anywhere refuses the line
            std::string line = valid;
            line.insert(random() % (line.size() + 1), 1, '\0');
            EXPECT_FALSE(Answer(line)["ok"]) << "NUL in " << valid;
            break;
        }
        case 2: // deep nesting is refused before it can exhaust the stack
            EXPECT_FALSE(Answer(std::string(20 + random() % 20000, '[') + valid)["ok"]);
            break;
        default: // a damaged line is answered; a step is left out, as a flip could make it endless
            if (valid.find("step") == std::string::npos) Answer(Flipped(valid, random));
        }
    }
    EXPECT_EQ(Answer(R"({"op":"get","target":"FuzzProbe","field":"count"})")["value"].is_number_integer(),
              true);
    EXPECT_TRUE(
        std::isfinite(Answer(R"({"op":"get","target":"FuzzProbe","field":"speed"})")["value"].get<double>()));
    TakeErrors(); // errors escaping frames were answered in the "errors" of the step that met them
}

// Every number, string and list in the document, for the mutations to pick from.
void CollectLeaves(json& node, std::vector<json*>& leaves) {
    if (node.is_object() || node.is_array()) {
        for (auto& child : node)
            CollectLeaves(child, leaves);
    } else {
        leaves.push_back(&node);
    }
}

const json kBadLeaves[] = {1e39, -1e39, std::numeric_limits<double>::infinity(), std::nan(""), 2147483648LL,
                           -2147483649LL, 18446744073709551615ULL};

json Mutated(json document, std::mt19937& random) {
    std::vector<json*> leaves;
    CollectLeaves(document, leaves);
    if (leaves.empty()) return document;
    json& leaf = *leaves[random() % leaves.size()];
    switch (random() % 5) {
    case 0:
        leaf = kBadLeaves[random() % std::size(kBadLeaves)];
        break;
    case 1:
        leaf = static_cast<std::int64_t>(random()) - 1000;
        break;
    case 2:
        leaf = "mutated";
        break;
    case 3:
        leaf = json::array({1, "x", nullptr});
        break;
    default:
        leaf = nullptr;
    }
    return document;
}

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

TEST_F(InputFuzz, ContentFilesAreBuiltOrRefusedWithTheirFileNamed) {
    std::vector<json> documents;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(STUNT_CONTENT_DIR) / "prefabs"))
        documents.push_back(ReadJson(entry.path()));
    ASSERT_FALSE(documents.empty());
    std::mt19937 random(977);
    int refused = 0;
    for (int round = 0; round < 8000; ++round) {
        json document = Mutated(documents[random() % documents.size()], random);
        // Out-of-range numbers must be refused wherever they land in a field.
        try {
            for (engine::GameObject* root : engine::ContentLoader::Build(*engine, document, "fuzzed.json"))
                engine->DiscardDetached(*root);
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "fuzzed.json") << e.what();
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

// One case per way a file can be bad on the whole: each is refused with the file named.
TEST_F(InputFuzz, DeepOrSelfPlacingContentIsRefusedBeforeItExhaustsTheStack) {
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 30000; ++i)
        deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 30000; ++i)
        deep += "]}";
    deep += "]}";
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"deep", deep, "nested deeper than"},
        {"nul", std::string(R"({"objects": []})") + '\0' + "garbage", "NUL byte"},
        {"self", R"({"objects": [{"prefab": "FuzzSelf"}]})", "placed inside each other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            engine::Resources::AddFromText(std::string("Fuzz") + (c.name[0] == 's' ? "Self" : c.name),
                                           c.text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("<Fuzz"), std::string::npos) << e.what();
        }
    }
}

} // namespace
