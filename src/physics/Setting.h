#pragma once

#include "engine/core/Component.h"
#include "engine/core/Value.h"

#include <utility>

namespace physics {

// A published physics value that the world must act on when it changes (a new shape, new body
// flags). It reads like the plain value; assigning a different value tells the owning component,
// so `collider->isTrigger = false` works at any time, from code, content or automation.
template <class T> class Setting {
public:
    using Changed = void (*)(engine::Component& owner);

    Setting(engine::Component& owner, Changed changed, T initial)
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
    engine::Component& owner_;
    Changed changed_;
    T value_;
};

// Content reads and reports a setting as its plain value.
template <class T> void ReadContentField(Setting<T>& field, const engine::Value& v, engine::LoadContext&) {
    field = engine::Codec<T>::Decode(v);
}
template <class T> engine::Value WriteContentField(const Setting<T>& field) {
    return engine::Codec<T>::Encode(field.get());
}

} // namespace physics
