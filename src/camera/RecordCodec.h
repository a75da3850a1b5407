#pragma once

#include "engine/core/Value.h"

#include <string>
#include <tuple>

namespace camera {

// Plain tuning records (a camera's follow settings, say) read and written as JSON objects, so
// content and the automation driver can set them like any other field. A record lists its
// members once: `static constexpr auto kMembers = std::tuple{Member{"distance", &R::distance}, ...}`.
template <class R, class V> struct Member {
    const char* name;
    V R::*member;
};

template <class R> struct RecordCodec {
    // Keys not named keep their defaults; an unknown key is a content fault.
    static R Decode(const engine::Value& v) {
        if (!v.is_object()) throw engine::BadValue("expected an object");
        R record{};
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            std::apply(
                [&](const auto&... m) { ((known = known || Read(record, m, it.key(), it.value())), ...); },
                R::kMembers);
            if (!known) throw engine::BadValue("unknown field '" + it.key() + "'");
        }
        return record;
    }
    static engine::Value Encode(const R& record) {
        engine::Value out = engine::Value::object();
        std::apply([&](const auto&... m) { ((out[m.name] = engine::Encode(record.*(m.member))), ...); },
                   R::kMembers);
        return out;
    }

private:
    template <class V>
    static bool Read(R& record, const Member<R, V>& m, const std::string& key, const engine::Value& value) {
        if (key != m.name) return false;
        try {
            record.*(m.member) = engine::Decode<V>(value);
        } catch (const engine::BadValue& e) {
            throw engine::BadValue(key + ": " + e.what());
        }
        return true;
    }
};

} // namespace camera
