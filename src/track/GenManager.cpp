/*
 * Converts the spawn-set list between content values and GenManager records. Reading validates the
 * shape, fills a private list whose object references may resolve later, and hands the result over
 * in a deferred step. Writing produces the same shape, so its output can be read back.
 */
#include "track/GenManager.h"

#include <memory>

namespace track {

void ReadContentField(std::vector<GenManager>& list, const engine::Value& v, engine::LoadContext& ctx) {
    if (!v.is_array()) throw engine::BadValue("expected a list of spawn sets");
    // Read into a list of its own that replaces the field once every path has resolved, so a
    // refused list changes nothing. Sized first: deferred resolutions keep pointers into it.
    auto read = std::make_shared<std::vector<GenManager>>(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Missing keys are allowed and leave the member empty; a key of the wrong type throws, and
        // the index in the message tells which set is at fault.
        const engine::Value& item = v[i];
        if (!item.is_object())
            throw engine::BadValue("spawn set " + std::to_string(i) + ": expected an object");
        GenManager& set = (*read)[i];
        if (item.contains("name")) set.name = engine::Decode<std::string>(item["name"]);
        for (const char* key : {"path", "genPoints"}) {
            if (!item.contains(key)) continue;
            const engine::Value& refs = item[key];
            if (!refs.is_array())
                throw engine::BadValue("spawn set " + std::to_string(i) + ": " + key +
                                       " must be a list of object paths");
            if (std::string_view(key) == "path") {
                // The inner lists follow the same rule as the outer one: full size before the
                // first ReadRef, because growing later would move references still waiting to be
                // resolved.
                set.path.resize(refs.size());
                for (std::size_t k = 0; k < refs.size(); ++k)
                    engine::ReadRef(set.path[k], refs[k], ctx);
            } else {
                set.genPoints.resize(refs.size());
                for (std::size_t k = 0; k < refs.size(); ++k)
                    engine::ReadRef(set.genPoints[k], refs[k], ctx);
            }
        }
    }
    // The captured shared_ptr keeps the records alive after this function returns. The target is
    // captured by reference, so its owner must still exist when the deferred step runs.
    ctx.Defer([&list, read] { list = std::move(*read); });
}

engine::Value WriteContentField(const std::vector<GenManager>& list) {
    engine::Value out = engine::Value::array();
    for (const GenManager& set : list) {
        engine::Value paths = engine::Value::array(), points = engine::Value::array();
        for (const auto& p : set.path)
            paths.push_back(engine::WriteRef(p));
        for (const auto& p : set.genPoints)
            points.push_back(engine::WriteRef(p));
        out.push_back(engine::Value{{"name", set.name}, {"path", paths}, {"genPoints", points}});
    }
    return out;
}

} // namespace track
