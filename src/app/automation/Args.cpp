/*
 * Checks and converts single arguments of a JSON request. The typed accessors fetch the value
 * through Get, which refuses a missing key, and test its JSON type before converting, so a wrong
 * type is reported with the argument's name. Ranges include both ends.
 */
#include "app/automation/Args.h"

#include <cmath>

namespace app {
namespace {
std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

// Whole values lose their decimals, so a limit of 10.0 reads "10" while 0.5 stays "0.5". The 1e15
// bound keeps the cast within long long.
std::string FormatNumber(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    engine::Value j = v;
    return j.dump();
}
} // namespace

const engine::Value& Args::Get(std::string_view key) const {
    const auto it = request_.find(key);
    if (it == request_.end()) throw RequestError("missing argument " + Quoted(key));
    return *it;
}

std::string Args::String(std::string_view key) const {
    const auto& v = Get(key);
    if (!v.is_string()) throw RequestError(Quoted(key) + " must be a string");
    return v.get<std::string>();
}

bool Args::Bool(std::string_view key) const {
    const auto& v = Get(key);
    if (!v.is_boolean()) throw RequestError(Quoted(key) + " must be true or false");
    return v.get<bool>();
}

long long Args::Int(std::string_view key, long long min, long long max) const {
    const auto& v = Get(key);
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    long long out = 0;
    // The JSON parser stores 3 as unsigned, -3 as signed and 3.0 as floating point, hence the
    // three branches.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        // Compared while still unsigned: 18446744073709551615 would turn into -1 in the cast
        // below.
        if (u > static_cast<unsigned long long>(max))
            throw RequestError(Quoted(key) + " must be a whole number" + range);
        out = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        out = v.get<long long>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast, because converting a double that long long cannot
        // hold is undefined. 3.5 fails the floor test.
        if (!(d == std::floor(d)) || d < static_cast<double>(min) || d > static_cast<double>(max))
            throw RequestError(Quoted(key) + " must be a whole number" + range);
        out = static_cast<long long>(d);
    } else {
        throw RequestError(Quoted(key) + " must be a whole number" + range);
    }
    if (out < min || out > max) throw RequestError(Quoted(key) + " must be a whole number" + range);
    return out;
}

double Args::Number(std::string_view key, double min, double max) const {
    const auto& v = Get(key);
    if (!v.is_number()) throw RequestError(Quoted(key) + " must be a number");
    const double d = v.get<double>();
    // NaN compares false with both limits, so only isfinite stops it.
    if (!std::isfinite(d) || d < min || d > max)
        throw RequestError(Quoted(key) + " must be a number from " + FormatNumber(min) + " to " +
                           FormatNumber(max));
    return d;
}

} // namespace app
