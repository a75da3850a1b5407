// The driver's target rules, references and failure answers, in process with test components.
#include "app/automation/Automation.h"
#include "app/automation/Targets.h"
#include "testkit/EngineFixture.h"

#include <stdexcept>

namespace {

using nlohmann::json;

// A component whose fields and operations the tests reach by name through the driver. It can
// compute a result, throw from a call, throw from a frame and use a reference, one for each kind
// of answer examined below.
class AutomationProbe final : public engine::Behaviour {
public:
    int count = 0;
    // Switched on by a set request; from then on every Update throws.
    bool failInUpdate = false;
    engine::Ref<engine::GameObject> other;
    std::vector<engine::Ref<engine::GameObject>> many;

    void Update() override {
        if (failInUpdate) throw std::runtime_error("update went wrong");
    }
    // Leaves the sum in `count` too, so a call that ran by mistake would show in that field.
    int Add(int a, int b) { return count = a + b; }
    void Boom() { throw std::logic_error("boom"); }
    // Uses the reference without testing it, so that a null one raises the engine's own error.
    void Touch() { other->SetActive(false); }

    // The strings are the names that the scene text and the requests use for these members.
    static inline const engine::TypeInfo<AutomationProbe> type{
        "AutomationProbe",
        engine::Fields{{"count", &AutomationProbe::count},
                       {"failInUpdate", &AutomationProbe::failInUpdate},
                       {"other", &AutomationProbe::other},
                       {"many", &AutomationProbe::many}},
        engine::Operations{{"Add", &AutomationProbe::Add},
                           {"Boom", &AutomationProbe::Boom},
                           {"Touch", &AutomationProbe::Touch}}};
};

class AutomationOps : public testkit::EngineTest {
protected:
    // Hidden comes before First but is inactive, so a search by type has to pass over it. The
    // counts 1 and 2 tell which of the two components answered.
    AutomationOps() {
        LoadSceneText(R"({"objects": [
            {"name": "Hidden", "active": false, "components": [{"type": "AutomationProbe", "count": 1}]},
            {"name": "First", "components": [{"type": "AutomationProbe", "count": 2, "other": "Target",
                                              "many": ["Target", "Hidden"]}]},
            {"name": "Target", "transform": {"position": [4, 5, 6]}}
        ]})");
        automation = std::make_unique<app::Automation>(*engine, *store, frameTime, 1234);
    }

    // Sends the request as text, so it passes through the parser like a line from a pipe, and
    // checks that the flag returned beside the line agrees with the "ok" inside it.
    json Ask(const json& request) {
        const auto answer = automation->Handle(request.dump());
        json parsed = json::parse(answer.line);
        EXPECT_EQ(parsed["ok"].get<bool>(), answer.ok);
        return parsed;
    }

    std::unique_ptr<app::Automation> automation;
};

TEST_F(AutomationOps, TypeTargetsFindTheFirstActiveComponentUnlessASingletonIsRegistered) {
    EXPECT_EQ(Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "count"}})["value"], 2);
    auto* hidden = Find("/Hidden").GetComponent<AutomationProbe>();
    // A registered instance wins over the search even though its object is inactive: the count
    // changes from 2 to 1.
    app::RegisterSingleton("AutomationProbe", [hidden] { return hidden; });
    EXPECT_EQ(Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "count"}})["value"], 1);
    // A later registration replaces the earlier one. This also drops the function that holds
    // `hidden`, a raw pointer into this test's scene.
    app::RegisterSingleton("AutomationProbe", [] { return nullptr; });
    EXPECT_EQ(Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "count"}})["value"], 2)
        << "an unset instance falls back to the search";
}

TEST_F(AutomationOps, ReferencesAnswerAsFindDoesAndSetResolvesPaths) {
    const json other = Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "other"}})["value"];
    EXPECT_EQ(other["path"], "/Target");
    EXPECT_EQ(other["position"], json::array({4.0, 5.0, 6.0}));
    // A list answers with one entry per reference, in the order of the scene text, and inactive
    // objects are included.
    const json many = Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "many"}})["value"];
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[1]["path"], "/Hidden");
    EXPECT_FALSE(many[1]["activeSelf"]);

    // A JSON null clears the reference, which sets up the failing call that follows.
    EXPECT_TRUE(
        Ask({{"op", "set"}, {"target", "AutomationProbe"}, {"field", "other"}, {"value", nullptr}})["value"]
            .is_null());
    const json touch = Ask({{"op", "call"}, {"target", "AutomationProbe"}, {"method", "Touch"}});
    EXPECT_FALSE(touch["ok"]);
    EXPECT_NE(touch["error"].get<std::string>().find("AutomationProbe.other"), std::string::npos)
        << "a dead reference names its field: " << touch.dump();

    // A path in the value is resolved to the object, and an inactive object is accepted as well.
    EXPECT_EQ(Ask({{"op", "set"},
                   {"target", "AutomationProbe"},
                   {"field", "other"},
                   {"value", "/Hidden"}})["value"]["path"],
              "/Hidden");
    // The same call that failed on the null reference now succeeds, so the failure left the
    // component usable.
    EXPECT_TRUE(Ask({{"op", "call"}, {"target", "AutomationProbe"}, {"method", "Touch"}})["ok"]);
}

// A refused value changes nothing: a list keeps every item it had, a number its value.
TEST_F(AutomationOps, RefusedSetsLeaveTheFieldAsItWas) {
    using namespace std::string_literals;
    // The lists start with a valid item, so filling the field while reading would leave a list of
    // one. The numbers lie just outside int: 2147483648 is one above its maximum and -2147483649
    // one below its minimum, while 18446744073709551615 would turn into -1 if it were narrowed
    // without a check. The s suffix makes a std::string, which keeps the NUL and the text after
    // it.
    const struct {
        std::string line;
        const char* error;
    } cases[] = {
        {R"({"op":"set","target":"AutomationProbe","field":"many","value":["Target","/Nowhere"]})",
         "no object at '/Nowhere'"},
        {R"({"op":"set","target":"AutomationProbe","field":"many","value":["Target",5]})", "item 1"},
        {R"({"op":"set","target":"AutomationProbe","field":"count","value":2147483648})",
         "expected a whole number from"},
        {R"({"op":"set","target":"AutomationProbe","field":"count","value":18446744073709551615})",
         "expected a whole number from"},
        {R"({"op":"call","target":"AutomationProbe","method":"Add","args":[-2147483649,1]})",
         "expected a whole number from"},
        // The parser would stop at the NUL and run the first request only.
        {R"({"op":"set","target":"AutomationProbe","field":"count","value":9})"s + '\0' + "trailing",
         "NUL byte"},
    };
    // The whole answers are kept, so a changed order or a lost item shows as well as a changed
    // count of items.
    const json before = Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "many"}});
    const json countBefore = Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "count"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Goes past Ask because these are raw lines, and one of them is not valid JSON.
        const json answer = json::parse(automation->Handle(c.line).line);
        EXPECT_FALSE(answer["ok"]);
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer.dump();
        EXPECT_EQ(Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "many"}}), before);
        EXPECT_EQ(Ask({{"op", "get"}, {"target", "AutomationProbe"}, {"field", "count"}}), countBefore);
    }
}

// Covers the three outcomes of a call: a result, an exception from the method, and arguments that
// do not fit its parameters.
TEST_F(AutomationOps, CallsAnswerTheirResultOrWhatWentWrong) {
    const json added =
        Ask({{"op", "call"}, {"target", "AutomationProbe"}, {"method", "Add"}, {"args", {2, 3}}});
    EXPECT_EQ(added["result"], 5);
    const json boom = Ask({{"id", 4},
                           {"op", "call"},
                           {"target", {{"path", "/First"}, {"component", "AutomationProbe"}}},
                           {"method", "Boom"}});
    EXPECT_EQ(boom["id"], 4);
    // The text is built from the operation, the target with its object's path, the method and the
    // exception's own message, in that order.
    EXPECT_EQ(boom["error"], "call: AutomationProbe on /First.Boom: boom");
    const json wrong =
        Ask({{"op", "call"}, {"target", "AutomationProbe"}, {"method", "Add"}, {"args", {2, "x"}}});
    EXPECT_NE(wrong["error"].get<std::string>().find("expected a whole number"), std::string::npos)
        << wrong.dump();
    EXPECT_TRUE(Ask({{"op", "hello"}})["ok"]) << "the driver keeps serving after a throwing call";
}

TEST_F(AutomationOps, ErrorsEscapingCallbacksDuringAStepAreListedInItsAnswer) {
    // The target is a bare type name, so the search picks First, and that is the object the errors
    // name.
    Ask({{"op", "set"}, {"target", "AutomationProbe"}, {"field", "failInUpdate"}, {"value", true}});
    const json step = Ask({{"op", "step"}, {"frames", 2}});
    EXPECT_TRUE(step["ok"]);
    // Two frames give two entries: the component goes on being updated after its first exception,
    // and the step itself still counts as a success.
    ASSERT_EQ(step["errors"].size(), 2u);
    EXPECT_NE(
        step["errors"][0].get<std::string>().find("AutomationProbe.Update on /First: update went wrong"),
        std::string::npos);
    // A step of 0 frames runs no Update, so any entry here would be left over from the step
    // before.
    EXPECT_FALSE(Ask({{"op", "step"}, {"frames", 0}}).contains("errors")) << "each error is reported once";
}

} // namespace
