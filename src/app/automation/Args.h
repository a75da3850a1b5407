#pragma once

#include "engine/core/Value.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// A request the driver cannot carry out; the message names the argument, object or operation.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed access to the arguments of one request. Every accessor throws RequestError naming the
// argument when it is missing or has the wrong type.
class Args {
public:
    explicit Args(const engine::Value& request) : request_(request) {}

    bool Has(std::string_view key) const { return request_.contains(key); }
    const engine::Value& Get(std::string_view key) const;

    std::string String(std::string_view key) const;
    bool Bool(std::string_view key) const;
    // A whole number from min to max (a number like 3.0 counts as whole).
    long long Int(std::string_view key, long long min, long long max) const;
    // A finite number from min to max.
    double Number(std::string_view key, double min, double max) const;

    const engine::Value& request() const { return request_; }

private:
    const engine::Value& request_;
};

} // namespace app
