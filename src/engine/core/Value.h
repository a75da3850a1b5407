/*
 * Converts between JSON values and C++ types through a Codec specialization per type or family of
 * types. Decode checks the JSON's shape and range and throws BadValue on a mismatch; Encode makes
 * no such checks. Composite codecs call the codecs of their parts, so a list of Vec3 goes through
 * the list codec, VecCodec and the float codec in turn. The free Decode and Encode at the end pick
 * the codec from the type.
 */
#pragma once

#include "engine/core/EnumValues.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Values exchanged with content files, button bindings and the automation driver are JSON.
namespace engine {

using Value = nlohmann::json;

// A value of the wrong shape; the message says what was expected. Callers add the place.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Declared but not defined, so using a type without a codec fails at compile time. Enable lets one
// specialization cover a whole family of types through enable_if.
template <class V, class Enable = void> struct Codec; // Decode(const Value&) -> V, Encode(const V&) -> Value

template <> struct Codec<bool> {
    static bool Decode(const Value& v) {
        if (!v.is_boolean()) throw BadValue("expected true or false");
        return v.get<bool>();
    }
    static Value Encode(bool b) { return b; }
};

// Whole numbers must fit the field's type: a value that would wrap is refused.
template <class I> struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static I Decode(const Value& v) {
        // Unsigned is tested first because is_number_integer is true for unsigned numbers too, and
        // reading one above the int64 range as signed would change it.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (std::in_range<I>(u)) return static_cast<I>(u);
        } else if (v.is_number_integer()) {
            const auto s = v.get<std::int64_t>();
            if (std::in_range<I>(s)) return static_cast<I>(s);
        } else if (v.is_number_float()) {
            // Whole doubles within ±2^53 are exact; beyond that a double no longer names one integer.
            const double d = v.get<double>();
            // The magnitude test must come before the cast to int64, since converting an
            // out-of-range double to an integer is undefined. 3.0 is read as 3, while 3.5 and 1e20
            // are refused.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0 &&
                std::in_range<I>(static_cast<std::int64_t>(d)))
                return static_cast<I>(d);
        } else {
            throw BadValue("expected a whole number");
        }
        // Reached only by numbers that failed their check: 300 for an 8-bit unsigned field gives
        // "from 0 to 255".
        throw BadValue("expected a whole number from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                       std::to_string(std::numeric_limits<I>::max()));
    }
    static Value Encode(I i) { return i; }
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Decode(const Value& v) {
        // Read as long long so the number is checked before the cast; casting first would turn 257
        // into 1 for an enum stored in 8 unsigned bits.
        const long long n = Codec<long long>::Decode(v);
        if (!IsEnumValue<E>(n))
            throw BadValue("expected one of " + DescribeEnumValues<E>() + ", not " + std::to_string(n));
        return static_cast<E>(n);
    }
    static Value Encode(E e) { return static_cast<long long>(e); }
};

// Finite and within the type's range: a float field never receives an infinity or NaN.
template <class F> struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static F Decode(const Value& v) {
        if (!v.is_number()) throw BadValue("expected a number");
        const double d = v.get<double>();
        // Compared as double before narrowing: 1e39 is finite as a double but beyond float's
        // maximum, so it is refused.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
            throw BadValue(sizeof(F) == sizeof(float) ? "expected a finite number no larger than 3.4e38"
                                                      : "expected a finite number");
        return static_cast<F>(d);
    }
    static Value Encode(F f) { return f; }
};

template <> struct Codec<std::string> {
    static std::string Decode(const Value& v) {
        if (!v.is_string()) throw BadValue("expected a string");
        return v.get<std::string>();
    }
    static Value Encode(const std::string& s) { return s; }
};

template <int N> struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static V Decode(const Value& v) {
        if (!v.is_array() || v.size() != N)
            throw BadValue("expected a list of " + std::to_string(N) + " numbers");
        V out;
        for (int i = 0; i < N; ++i) {
            try {
                out[i] = Codec<float>::Decode(v[i]);
            } catch (const BadValue& e) {
                // Nested lists chain these prefixes: a bad first number in the third Vec3 of a
                // list reads "item 2: item 0: expected a number".
                throw BadValue("item " + std::to_string(i) + ": " + e.what());
            }
        }
        return out;
    }
    static Value Encode(const V& vec) {
        Value a = Value::array();
        for (int i = 0; i < N; ++i)
            a.push_back(vec[i]);
        return a;
    }
};
template <> struct Codec<Vec2> : VecCodec<2> {};
template <> struct Codec<Vec3> : VecCodec<3> {};
template <> struct Codec<Vec4> : VecCodec<4> {};

// Rotations are written as Euler degrees.
template <> struct Codec<Quat> {
    static Quat Decode(const Value& v) { return EulerToQuat(Codec<Vec3>::Decode(v)); }
    // Only the quaternion is kept, so the angles written are derived from it and may differ from
    // those read: a yaw of -90 comes back as about 270.
    static Value Encode(const Quat& q) { return Codec<Vec3>::Encode(QuatToEuler(q)); }
};

template <class X> struct Codec<std::vector<X>, std::enable_if_t<!std::is_same_v<X, bool>>> {
    static std::vector<X> Decode(const Value& v) {
        if (!v.is_array()) throw BadValue("expected a list");
        std::vector<X> out;
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                out.push_back(Codec<X>::Decode(v[i]));
            } catch (const BadValue& e) {
                throw BadValue("item " + std::to_string(i) + ": " + e.what());
            }
        }
        return out;
    }
    static Value Encode(const std::vector<X>& list) {
        Value a = Value::array();
        for (const auto& x : list)
            a.push_back(Codec<X>::Encode(x));
        return a;
    }
};

// The caller must name V, as in Decode<float>(v), because it can't be deduced from the argument.
// decay_t strips const and references before the codec is chosen.
template <class V> V Decode(const Value& v) { return Codec<std::decay_t<V>>::Decode(v); }
template <class V> Value Encode(const V& v) { return Codec<std::decay_t<V>>::Encode(v); }

} // namespace engine
