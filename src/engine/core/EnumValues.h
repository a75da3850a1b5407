#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Which numbers an enumeration declares, found at compile time, so content and automation can
// refuse a number that names no value (a collider shape 1002) instead of storing it.
namespace engine {

// Enumerators are looked for among 0 .. kEnumScanLimit - 1.
inline constexpr int kEnumScanLimit = 128;

// An enumeration whose values are bits that combine (a set of axes): any combination of its
// declared bits is a value. Specialise it to true beside such an enumeration.
template <class E> struct IsFlagSet : std::false_type {};

namespace enum_detail {

// GCC and Clang print a template argument that is a declared enumerator by its name, and any other
// value of the enumeration as a cast: "V = Shape::Box" against "V = (Shape)1002".
template <auto V> constexpr bool IsNamed() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr auto at = signature.rfind("V = ");
    return at != std::string_view::npos && signature[at + 4] != '(';
}

template <class E, int... I> constexpr std::array<bool, sizeof...(I)> NamedTable(std::integer_sequence<int, I...>) {
    return {IsNamed<static_cast<E>(I)>()...};
}

template <class E>
inline constexpr std::array<bool, kEnumScanLimit> kNamed =
    NamedTable<E>(std::make_integer_sequence<int, kEnumScanLimit>{});

template <class E> constexpr long long DeclaredBits() {
    long long bits = 0;
    for (int i = 0; i < kEnumScanLimit; ++i)
        if (kNamed<E>[static_cast<std::size_t>(i)]) bits |= i;
    return bits;
}

} // namespace enum_detail

template <class E> constexpr bool IsEnumValue(long long n) {
    if constexpr (IsFlagSet<E>::value) {
        return n >= 0 && (n & ~enum_detail::DeclaredBits<E>()) == 0;
    } else {
        return n >= 0 && n < kEnumScanLimit && enum_detail::kNamed<E>[static_cast<std::size_t>(n)];
    }
}

// "0, 1, 2, 5" (or "combinations of 2, 4, 8" for a flag set), for error messages.
template <class E> std::string DescribeEnumValues() {
    std::string out = IsFlagSet<E>::value ? "combinations of " : "";
    bool first = true;
    for (int i = 0; i < kEnumScanLimit; ++i) {
        if (!enum_detail::kNamed<E>[static_cast<std::size_t>(i)]) continue;
        if (IsFlagSet<E>::value && (i == 0 || (i & (i - 1)) != 0)) continue;
        out += (first ? "" : ", ") + std::to_string(i);
        first = false;
    }
    return out;
}

} // namespace engine
