// get, set and call on components through their published tables; the object itself answers
// as {"path": .., "component": "GameObject"}.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "app/automation/Targets.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <vector>

namespace app {
namespace {

// Joins the names in one of a type's lists, picked by member pointer so that fields and operations
// share the code. The walk starts at the type itself and climbs its bases, so inherited names come
// last: a type listing a and b over a base listing c gives "a, b, c", and a chain with no names
// gives "none".
template <class Item>
std::string Listed(const engine::TypeInfoBase& type, std::vector<Item> engine::TypeInfoBase::*list) {
    std::string out;
    for (const engine::TypeInfoBase* t = &type; t; t = t->base)
        for (const auto& item : t->*list)
            out += (out.empty() ? "" : ", ") + std::string(item.name);
    return out.empty() ? "none" : out;
}

// Throws instead of returning null, so callers can use the reference at once. The refusal names
// inherited fields too, because Listed climbs the bases.
const engine::Field& FieldOf(const engine::Component& c, const std::string& name) {
    const engine::Field* field = c.typeInfo().FindField(name);
    if (!field)
        throw RequestError(std::string(c.typeInfo().name) + " has no field '" + name +
                           "' (fields: " + Listed(c.typeInfo(), &engine::TypeInfoBase::fields) + ")");
    return *field;
}

// A reference answers as `find` does for its object; a list of references as a list of those.
engine::Value Written(engine::Engine& engine, const engine::Field& field, const engine::Component& c) {
    engine::Value value = field.write(c);
    // A label marks the field as a reference; without one the written value is already the answer.
    if (!field.label) return value;
    const auto describe = [&engine](const engine::Value& path) -> engine::Value {
        // An entry that is not a string, or a path that finds no object, answers null. In a list
        // the null is kept, so the positions still match those in the field.
        if (!path.is_string()) return nullptr;
        const engine::GameObject* object = engine.FindPath(path.get<std::string>());
        return object ? Describe(*object) : engine::Value(nullptr);
    };
    if (!value.is_array()) return describe(value);
    engine::Value list = engine::Value::array();
    for (const auto& item : value)
        list.push_back(describe(item));
    return list;
}

// Paths in a `set` value resolve against the running scene, as content paths do in a file.
class SceneContext final : public engine::LoadContext {
public:
    explicit SceneContext(engine::Engine& engine) : engine_(engine) {}
    // Held until Finish, so the work runs after the field's read has returned, in the order it was
    // handed in.
    void Defer(std::function<void()> resolve) override { deferred_.push_back(std::move(resolve)); }
    engine::GameObject& ResolveObject(const std::string& path) override {
        engine::GameObject* object = engine_.FindPath(path);
        // Thrown as BadValue because Set catches that type and puts the target and field in front
        // of the message.
        if (!object) throw engine::BadValue("no object at '" + path + "'");
        return *object;
    }
    void Finish() {
        for (auto& resolve : deferred_)
            resolve();
    }

private:
    engine::Engine& engine_;
    std::vector<std::function<void()>> deferred_;
};

engine::Value ObjectField(engine::GameObject& object, const std::string& field) {
    // The readable names are the keys of Describe's answer, so a key added there can be read here
    // with no change. What can be set is a separate list in SetObjectField.
    engine::Value d = Describe(object);
    if (!d.contains(field)) {
        std::string names;
        for (const auto& [key, value] : d.items())
            names += (names.empty() ? "" : ", ") + key;
        throw RequestError("GameObject has no field '" + field + "' (fields: " + names + ")");
    }
    return d[field];
}

engine::Value Get(Automation& a, const Args& args) {
    const Target t = ResolveTarget(a.engine(), args.Get("target"));
    const std::string field = args.String("field");
    if (!t.component) return {{"value", ObjectField(*t.object, field)}};
    return {{"value", Written(a.engine(), FieldOf(*t.component, field), *t.component)}};
}

void SetObjectField(engine::GameObject& object, const std::string& field, const engine::Value& value) {
    if (field == "activeSelf")
        object.SetActive(engine::Decode<bool>(value));
    else if (field == "tag")
        object.SetTag(engine::Decode<std::string>(value));
    else if (field == "position")
        object.transform().SetPosition(engine::Decode<engine::Vec3>(value));
    else if (field == "rotation")
        object.transform().SetRotation(engine::Decode<engine::Quat>(value));
    else
        throw RequestError("GameObject field '" + field +
                           "' cannot be set (settable: activeSelf, tag, position, rotation)");
}

engine::Value Set(Automation& a, const Args& args) {
    const Target t = ResolveTarget(a.engine(), args.Get("target"));
    const std::string field = args.String("field");
    const engine::Value& value = args.Get("value");
    try {
        if (!t.component) {
            SetObjectField(*t.object, field, value);
            // Read back from the object, not echoed from the request, so the answer shows what it
            // holds after the change.
            return {{"value", ObjectField(*t.object, field)}};
        }
        const engine::Field& f = FieldOf(*t.component, field);
        SceneContext context(a.engine());
        f.read(*t.component, value, context);
        // Runs the work the read put off; without this call it would never happen. It comes before
        // the label call and the read-back so that both see the finished field.
        context.Finish();
        if (f.label) f.label(*t.component, t.component->typeInfo().name);
        return {{"value", Written(a.engine(), f, *t.component)}};
    } catch (const engine::BadValue& e) {
        throw RequestError(t.description + "." + field + ": " + e.what());
    }
}

engine::Value Call(Automation& a, const Args& args) {
    const Target t = ResolveTarget(a.engine(), args.Get("target"));
    const std::string method = args.String("method");
    // Missing arguments become null, not an empty list. The conditional makes a value, and binding
    // it to a const reference keeps it alive until the function returns.
    const engine::Value& callArgs = args.Has("args") ? args.Get("args") : engine::Value();
    try {
        if (!t.component) {
            if (method != "SetActive")
                throw RequestError("GameObject has no operation '" + method + "' (operations: SetActive)");
            // Exactly one argument, inside a list: [true] passes, while a bare true, [] and
            // missing arguments are refused. The clause at the end adds the target and method to
            // this message.
            if (!callArgs.is_array() || callArgs.size() != 1)
                throw engine::BadValue("expected 1 argument(s)");
            t.object->SetActive(engine::Decode<bool>(callArgs[0]));
            return {{"result", nullptr}};
        }
        const engine::Operation* op = t.component->typeInfo().FindOperation(method);
        if (!op)
            throw RequestError(
                std::string(t.component->typeInfo().name) + " has no operation '" + method +
                "' (operations: " + Listed(t.component->typeInfo(), &engine::TypeInfoBase::operations) + ")");
        return {{"result", op->Call(*t.component, callArgs)}};
    } catch (const RequestError&) {
        // Keeps refusals already worded for the caller as they are. It must stay ahead of the
        // wider clause below, which would put the target and method in front of them as well.
        throw;
    } catch (const std::exception& e) {
        throw RequestError(t.description + "." + method + ": " + e.what());
    }
}

const OpRegistration kGet{{"get", {"target", "field"}, Get}};
const OpRegistration kSet{{"set", {"target", "field", "value"}, Set}};
const OpRegistration kCall{{"call", {"target", "method", "args"}, Call}};

} // namespace
} // namespace app
