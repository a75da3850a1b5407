#pragma once

#include "engine/core/Component.h"
#include "engine/core/Value.h"

#include <utility>

namespace engine {

// A published physics value that the world must act on when it changes (a new shape, new body
// flags). It reads like the plain value; assigning a different value tells the owning component,
// so `collider->isTrigger = false` works at any time, from code, content or automation.
template <class T> class Setting {
public:
    using Changed = void (*)(Component& owner);

    Setting(Component& owner, Changed changed, T initial)
        : owner_(owner), changed_(changed), value_(std::move(initial)) {}
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting& other) { return *this = other.value_; }
    Setting& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            changed_(owner_);
        }
        return *this;
    }

    operator const T&() const { return value_; } // NOLINT(google-explicit-constructor): reads as the value
    const T& get() const { return value_; }

private:
    Component& owner_;
    Changed changed_;
    T value_;
};

// Content reads and reports a setting as its plain value.
class LoadContext;
template <class T> void ReadContentField(Setting<T>& field, const Value& v, LoadContext&) {
    field = Codec<T>::Decode(v);
}
template <class T> Value WriteContentField(const Setting<T>& field) { return Codec<T>::Encode(field.get()); }

} // namespace engine
