#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Every component type publishes a table of its fields and operations by name. Content loading,
// button bindings, delayed calls by name and the automation driver all work from these tables.
namespace engine {

// What content loading offers a field while it reads a file: paths to other objects are resolved
// once the whole tree exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Runs `resolve` after every object of the file exists; BadValue thrown there names the field.
    virtual void Defer(std::function<void()> resolve) = 0;
    // The object at a path relative to the file's roots ("Root/Child"); BadValue when absent.
    virtual GameObject& ResolveObject(const std::string& path) = 0;
};

template <class X> struct IsRef : std::false_type {};
template <class X> struct IsRef<Ref<X>> : std::true_type { using Target = X; };

template <class X> struct IsRefList : std::false_type {};
template <class X> struct IsRefList<std::vector<Ref<X>>> : std::true_type {};

template <class X> void ResolveRefInto(Ref<X>& ref, GameObject& object, const std::string& path) {
    if constexpr (std::is_same_v<X, GameObject>) {
        ref = &object;
    } else if constexpr (std::is_same_v<X, Transform>) {
        ref = &object.transform();
    } else {
        X* component = object.GetComponent<X>();
        if (!component) throw BadValue("the object at '" + path + "' has no " + X::type.name);
        ref = component;
    }
}

template <class X> void ReadRef(Ref<X>& ref, const Value& v, LoadContext& ctx) {
    if (v.is_null()) {
        ref = nullptr;
        return;
    }
    std::string path;
    if (v.is_string())
        path = v.get<std::string>();
    else if (v.is_object() && v.contains("path") && v["path"].is_string())
        path = v["path"].get<std::string>();
    else
        throw BadValue("expected the path of an object");
    ctx.Defer([&ref, path, &ctx] { ResolveRefInto(ref, ctx.ResolveObject(path), path); });
}

template <class X> Value WriteRef(const Ref<X>& ref) {
    auto* target = ref.getOrNull();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<X, GameObject>)
        return PathOf(*target);
    else
        return PathOf(target->gameObject());
}

// A field type that holds object paths of its own (a list of button bindings, say) reads itself
// with the file's context: it provides ReadContentField and WriteContentField, found by ADL.
template <class V>
concept ReadsWithContext = requires(V& field, const V& constField, const Value& v, LoadContext& ctx) {
    ReadContentField(field, v, ctx);
    { WriteContentField(constField) } -> std::convertible_to<Value>;
};

// One published field: how to read it from content and how to report it.
class Field {
public:
    template <class T, class V> Field(const char* fieldName, V T::*member) : name(fieldName) {
        if constexpr (ReadsWithContext<V>) {
            read = [member](Component& c, const Value& v, LoadContext& ctx) {
                ReadContentField(static_cast<T&>(c).*member, v, ctx);
            };
            write = [member](const Component& c) -> Value {
                return WriteContentField(static_cast<const T&>(c).*member);
            };
        } else if constexpr (IsRef<V>::value) {
            read = [member](Component& c, const Value& v, LoadContext& ctx) {
                ReadRef(static_cast<T&>(c).*member, v, ctx);
            };
            write = [member](const Component& c) { return WriteRef(static_cast<const T&>(c).*member); };
            label = [member, fieldName](Component& c, const char* owner) {
                (static_cast<T&>(c).*member).Label(owner, fieldName);
            };
        } else if constexpr (IsRefList<V>::value) {
            read = [member, fieldName](Component& c, const Value& v, LoadContext& ctx) {
                if (!v.is_array()) throw BadValue("expected a list of object paths");
                // Read into a list of its own that replaces the field only once every item has
                // resolved, so a refused list leaves the field as it was. Sized first: deferred
                // resolutions keep pointers into it.
                auto read = std::make_shared<V>(v.size());
                for (std::size_t i = 0; i < v.size(); ++i) {
                    try {
                        ReadRef((*read)[i], v[i], ctx);
                    } catch (const BadValue& e) {
                        throw BadValue("item " + std::to_string(i) + ": " + e.what());
                    }
                }
                ctx.Defer([&c, member, fieldName, read] {
                    T& owner = static_cast<T&>(c);
                    owner.*member = std::move(*read);
                    for (auto& r : owner.*member)
                        r.Label(owner.typeInfo().name, fieldName);
                });
            };
            write = [member](const Component& c) {
                Value a = Value::array();
                for (const auto& r : static_cast<const T&>(c).*member)
                    a.push_back(WriteRef(r));
                return a;
            };
            label = [member, fieldName](Component& c, const char* owner) {
                for (auto& r : static_cast<T&>(c).*member)
                    r.Label(owner, fieldName);
            };
        } else {
            read = [member](Component& c, const Value& v, LoadContext&) {
                static_cast<T&>(c).*member = Decode<V>(v);
            };
            write = [member](const Component& c) { return Encode(static_cast<const T&>(c).*member); };
        }
    }

    const char* name;
    std::function<void(Component&, const Value&, LoadContext&)> read;
    std::function<Value(const Component&)> write;
    std::function<void(Component&, const char* owner)> label; // set for references only
};

// One published operation: a member function callable by name with JSON arguments.
class Operation {
public:
    template <class T, class R, class... A>
    Operation(const char* opName, R (T::*method)(A...)) : name(opName) {
        Bind<T, R, A...>(method);
    }
    template <class T, class R, class... A>
    Operation(const char* opName, R (T::*method)(A...) const) : name(opName) {
        Bind<T, R, A...>(method);
    }

    // Calls the operation; `args` is a list (or null when it takes none). Throws BadValue.
    Value Call(Component& target, const Value& args) const { return call_(target, args); }
    int arity() const { return arity_; }
    template <class M> bool Is(M method) const {
        if (sizeof(M) > key_.size() || sizeof(M) != keySize_) return false;
        return std::memcmp(key_.data(), &method, sizeof(M)) == 0;
    }

    const char* name;

private:
    template <class T, class R, class... A, class M> void Bind(M method) {
        arity_ = sizeof...(A);
        static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
        keySize_ = sizeof(M);
        std::memcpy(key_.data(), &method, sizeof(M));
        call_ = [method](Component& c, const Value& args) -> Value {
            const std::size_t given = args.is_null() ? 0 : (args.is_array() ? args.size() : 1);
            if (given != sizeof...(A))
                throw BadValue("expected " + std::to_string(sizeof...(A)) + " argument(s), got " +
                               std::to_string(given));
            return Invoke<T, R, A...>(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
        };
    }
    template <class T, class R, class... A, class M, std::size_t... I>
    static Value Invoke(T& self, M method, const Value& args, std::index_sequence<I...>) {
        auto arg = [&args](std::size_t i) -> const Value& { return args.is_array() ? args[i] : args; };
        if constexpr (std::is_void_v<R>) {
            (self.*method)(Decode<std::decay_t<A>>(arg(I))...);
            return nullptr;
        } else {
            return Encode((self.*method)(Decode<std::decay_t<A>>(arg(I))...));
        }
    }

    std::function<Value(Component&, const Value&)> call_;
    int arity_ = 0;
    std::array<unsigned char, 16> key_{};
    std::size_t keySize_ = 0;
};

using Fields = std::vector<Field>;
using Operations = std::vector<Operation>;

class TypeInfoBase {
public:
    TypeInfoBase(const char* typeName, Fields fieldList, Operations operationList,
                 const TypeInfoBase* baseType);
    virtual ~TypeInfoBase() = default;
    TypeInfoBase(const TypeInfoBase&) = delete;
    TypeInfoBase& operator=(const TypeInfoBase&) = delete;

    virtual std::unique_ptr<Component> Create() const = 0;
    virtual bool creatable() const = 0;

    // Searched through the base types too.
    const Field* FindField(std::string_view fieldName) const;
    const Operation* FindOperation(std::string_view operationName) const;
    bool IsA(const TypeInfoBase& other) const;
    void LabelReferences(Component& component) const;

    const char* name;
    Fields fields;
    Operations operations;
    const TypeInfoBase* base;
};

template <class T> class TypeInfo final : public TypeInfoBase {
public:
    TypeInfo(const char* typeName, Fields fieldList = {}, Operations operationList = {},
             const TypeInfoBase* baseType = nullptr)
        : TypeInfoBase(typeName, std::move(fieldList), std::move(operationList), baseType) {}

    std::unique_ptr<Component> Create() const override {
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
            return nullptr;
        else
            return std::make_unique<T>();
    }
    bool creatable() const override { return !std::is_abstract_v<T> && std::is_default_constructible_v<T>; }
};

// Every component type by name.
class TypeRegistry {
public:
    static TypeRegistry& Global();
    void Add(const TypeInfoBase& type);
    const TypeInfoBase* Find(std::string_view typeName) const;
    std::vector<const TypeInfoBase*> All() const;

private:
    std::vector<const TypeInfoBase*> types_;                               // in the order added
    std::unordered_map<std::string_view, const TypeInfoBase*> byName_; // content names hundreds of them
};

template <class T> void Component::Invoke(void (T::*method)(), float seconds) {
    Invoke(OperationFor(method).name, seconds);
}
template <class T> void Component::CancelInvoke(void (T::*method)()) {
    CancelInvoke(OperationFor(method).name);
}
template <class T> bool Component::IsInvoking(void (T::*method)()) const {
    return IsInvoking(OperationFor(method).name);
}
template <class T> const Operation& Component::OperationFor(void (T::*method)()) const {
    for (const TypeInfoBase* t = &T::type; t; t = t->base)
        for (const Operation& op : t->operations)
            if (op.Is(method)) return op;
    throw BadValue(std::string("a delayed call needs the method in the operation table of ") + T::type.name);
}

} // namespace engine
