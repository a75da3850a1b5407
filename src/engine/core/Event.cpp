/*
 * Turns bindings written in content into resolved calls, runs them, and writes them back. Reading
 * has two stages: the method name, operation and argument count are checked at once, while target
 * paths wait in the load context's deferred work. The finished list replaces the event's own only
 * after its targets have resolved. Each call looks its target up again, since the object or
 * component may have gone in the meantime.
 */
#include "engine/core/Event.h"

#include "engine/core/Engine.h"

#include <memory>

namespace engine {

void Binding::Call(const Value* dynamic) const {
    GameObject* object = target.getOrNull();
    if (!object || object->destroyRequested()) return; // as the engine's own events do
    if (!type) {
        // A written argument wins; the event's value is used only when args is empty.
        object->SetActive(Decode<bool>(args.empty() && dynamic ? *dynamic : args.at(0)));
        return;
    }
    Component* component = object->GetComponent(*type);
    // The component was there at load but may have been removed since. The throw ends this binding
    // alone, because Event::Invoke catches it and goes on with the next.
    if (!component) throw MissingReference(PathOf(*object) + " no longer has a " + type->name);
    // Operations take an argument list, so the event's single value is wrapped: 0.5 is passed as
    // [0.5].
    if (args.empty() && operation->arity() == 1 && dynamic)
        operation->Call(*component, Value::array({*dynamic}));
    else
        operation->Call(*component, args);
}

void ReportEventError(const Component& owner, const char* event, const std::string& call,
                      const std::exception& error) {
    if (!Engine::HasCurrent()) return;
    Engine::Current().ReportError(std::string(owner.typeInfo().name) + "." + event + " on " +
                                      PathOf(owner.gameObject()) + ": " + call,
                                  error);
}

namespace {

void ReadOne(Binding& b, const Value& v, bool takesValue) {
    if (!v.is_object())
        throw BadValue("expected {\"target\": path, \"method\": \"Type.Operation\", \"args\": [..]}");
    // Refusing other keys makes a misspelt "arg" an error instead of a binding that quietly lacks
    // its arguments.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "args")
            throw BadValue("unknown key '" + it.key() + "'");
    if (!v.contains("target") || !v["target"].is_string())
        throw BadValue("expected \"target\": the path of an object");
    if (!v.contains("method") || !v["method"].is_string())
        throw BadValue("expected \"method\": \"Type.Operation\"");
    b.method = v["method"].get<std::string>();
    const auto dot = b.method.find('.');
    // The split is at the first dot, so "Pause", ".Pause" and "GameManager." are all refused here.
    if (dot == std::string::npos || dot == 0 || dot + 1 == b.method.size())
        throw BadValue("method '" + b.method + "' is not written as Type.Operation");
    const std::string typeName = b.method.substr(0, dot);
    const std::string opName = b.method.substr(dot + 1);

    b.args = Value::array();
    if (v.contains("args")) {
        // A lone value is shorthand for a list of one: "args": false is kept as [false].
        if (v["args"].is_array())
            b.args = v["args"];
        else
            b.args.push_back(v["args"]);
    }
    const std::size_t given = b.args.size();
    // Holds for GameObject.SetActive; the component branch replaces it with the operation's own
    // count.
    int arity = 1;
    if (typeName == "GameObject") {
        if (opName != "SetActive") throw BadValue("GameObject has no bindable operation '" + opName + "'");
        b.type = nullptr;
        b.operation = nullptr;
        // The result is dropped: decoding here makes a value it refuses fail at load, not when the
        // event fires.
        if (given == 1) Decode<bool>(b.args[0]);
    } else {
        b.type = TypeRegistry::Global().Find(typeName);
        if (!b.type) throw BadValue("unknown component type '" + typeName + "'");
        b.operation = b.type->FindOperation(opName);
        if (!b.operation) throw BadValue(typeName + " has no operation '" + opName + "'");
        arity = b.operation->arity();
    }
    // Zero arguments pass only where the event can supply the one that is missing; zero against an
    // arity of 2 is still refused.
    const bool dynamicValue = takesValue && given == 0 && arity == 1;
    if (static_cast<int>(given) != arity && !dynamicValue)
        throw BadValue(b.method + " takes " + std::to_string(arity) + " argument(s), the binding gives " +
                       std::to_string(given));
}

} // namespace

void ReadBindings(std::vector<Binding>& out, const Value& v, LoadContext& ctx, bool takesValue) {
    if (!v.is_array()) throw BadValue("expected a list of bindings");
    // Read into a list of its own that replaces `out` once every binding has resolved, so a refused
    // list changes nothing. Sized first: deferred resolutions keep pointers into it.
    auto read = std::make_shared<std::vector<Binding>>(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        Binding& b = (*read)[i];
        try {
            ReadOne(b, v[i], takesValue);
        } catch (const BadValue& e) {
            throw BadValue("binding " + std::to_string(i) + ": " + e.what());
        }
        const std::string path = v[i]["target"].get<std::string>();
        ctx.Defer([&b, i, path, &ctx] {
            GameObject& object = ctx.ResolveObject(path);
            // A null type means GameObject.SetActive, which needs no component on the target.
            if (b.type && !object.GetComponent(*b.type))
                throw BadValue("binding " + std::to_string(i) + ": the object at '" + path + "' has no " +
                               b.type->name);
            b.target = &object;
        });
    }
    // Queued after the target lookups, and its copy of `read` keeps the bindings they refer to
    // alive. `out` is held by reference, so the event must outlive the deferred work.
    ctx.Defer([&out, read] { out = std::move(*read); });
}

Value WriteBindings(const std::vector<Binding>& bindings) {
    Value list = Value::array();
    for (const Binding& b : bindings) {
        GameObject* object = b.target.getOrNull();
        list.push_back({{"target", object ? Value(PathOf(*object)) : Value(nullptr)},
                        {"method", b.method},
                        {"args", b.args}});
    }
    return list;
}

} // namespace engine
