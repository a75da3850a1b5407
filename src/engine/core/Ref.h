#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;

[[noreturn]] void ThrowMissingReference(const char* owner, const char* field, const char* typeName,
                                        bool wasSet);

template <class T> const char* RefTypeName() {
    if constexpr (requires { T::type.name; })
        return T::type.name;
    else
        return "GameObject";
}

// A handle to a scene object or component. It knows when its object was destroyed or never set;
// using a dead handle throws MissingReference naming the owning type and field.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* object) { Reset(object); } // NOLINT(google-explicit-constructor): handles read like pointers

    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }

    bool alive() const { return ptr_ != nullptr && life_->alive; }
    explicit operator bool() const { return alive(); }

    T& get() const {
        if (!alive()) ThrowMissingReference(owner_, field_, RefTypeName<T>(), ptr_ != nullptr);
        return *ptr_;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    // The object, or nullptr when unset or destroyed: for code that tests before use.
    T* getOrNull() const { return alive() ? ptr_ : nullptr; }

    // Names the reference for error messages; set from the owning type's field table.
    void Label(const char* owner, const char* field) {
        owner_ = owner;
        field_ = field;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.getOrNull() == b.getOrNull(); }
    friend bool operator==(const Ref& a, const T* b) { return a.getOrNull() == b; }

private:
    void Reset(T* object) {
        ptr_ = object;
        if (object)
            life_ = object->life();
        else
            life_.reset();
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
    const char* owner_ = nullptr;
    const char* field_ = nullptr;
};

} // namespace engine
