#pragma once

#include "engine/core/Value.h"

#include <algorithm>

namespace engine {

// A number kept within 0..1 (fill amounts, volumes): every assignment clamps, including values
// read from content, so no reader ever sees 1.2 or -0.1.
class Fraction {
public:
    Fraction(float value = 0)
        : value_(Clamp(value)) {} // NOLINT(google-explicit-constructor): reads like a float
    Fraction& operator=(float value) {
        value_ = Clamp(value);
        return *this;
    }
    Fraction& operator+=(float delta) { return *this = value_ + delta; }
    Fraction& operator-=(float delta) { return *this = value_ - delta; }
    operator float() const { return value_; } // NOLINT(google-explicit-constructor)

private:
    static float Clamp(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; } // NaN becomes 0
    float value_;
};

template <> struct Codec<Fraction> {
    static Fraction Decode(const Value& v) { return Codec<float>::Decode(v); }
    static Value Encode(const Fraction& f) { return static_cast<float>(f); }
};

} // namespace engine
