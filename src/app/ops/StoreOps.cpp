// store.get, store.set, store.delete, store.dump, store.clear on the player's settings store.
// Changes wait for the store's writer and answer "durable": true once every change made so far is
// synced into the database file itself (it survives a kill, a power cut and damage to the
// write-ahead log), false while the store holds changes it could not write to disk.
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "engine/store/SettingsStore.h"

#include <charconv>
#include <limits>
#include <map>

namespace app {
namespace {

// A float as the shortest decimal that reads back as the same float (0.1f answers 0.1).
engine::Value FloatValue(float f) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    double d = f;
    if (ec == std::errc()) std::from_chars(text, end, d);
    return d;
}

engine::Value Dump(engine::SettingsStore& store) {
    const auto snapshot = store.Dump();
    engine::Value floats = engine::Value::object();
    for (const auto& [key, value] : snapshot.floats)
        floats[key] = FloatValue(value);
    return {{"ints", snapshot.ints}, {"floats", std::move(floats)}, {"strings", snapshot.strings}};
}

// The type a key is stored with, or "" when it is absent.
std::string StoredType(engine::SettingsStore& store, const std::string& key) {
    const auto snapshot = store.Dump();
    if (snapshot.ints.count(key)) return "int";
    if (snapshot.floats.count(key)) return "float";
    if (snapshot.strings.count(key)) return "string";
    return "";
}

std::string TypeArg(const Args& args) {
    std::string type = args.String("type");
    if (type != "int" && type != "float" && type != "string")
        throw RequestError("'type' must be \"int\", \"float\" or \"string\", not \"" + type + "\"");
    return type;
}

std::string KeyArg(const Args& args) {
    std::string key = args.String("key");
    if (key.empty()) throw RequestError("'key' must not be empty");
    return key;
}

engine::Value Read(engine::SettingsStore& store, const std::string& key, const std::string& type) {
    if (type == "int") return store.GetInt(key);
    if (type == "float") return FloatValue(store.GetFloat(key));
    return store.GetString(key);
}

// With a type: the value the game reads with that type (its default when the key holds none).
// Without: whatever the key holds, and its type.
engine::Value Get(Automation& a, const Args& args) {
    const std::string key = KeyArg(args);
    const std::string stored = StoredType(a.store(), key);
    const std::string type = args.Has("type") ? TypeArg(args) : stored;
    engine::Value answer = {{"key", key}, {"stored", !stored.empty() && stored == type}};
    answer["type"] = type.empty() ? engine::Value() : engine::Value(type);
    answer["value"] = type.empty() ? engine::Value() : Read(a.store(), key, type);
    return answer;
}

engine::Value Set(Automation& a, const Args& args) {
    const std::string key = KeyArg(args);
    const std::string type = TypeArg(args);
    if (type == "int")
        a.store().SetInt(key, static_cast<int>(args.Int("value", std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())));
    else if (type == "float")
        a.store().SetFloat(key, static_cast<float>(args.Number("value", -std::numeric_limits<float>::max(),
                                                               std::numeric_limits<float>::max())));
    else
        a.store().SetString(key, args.String("value"));
    return {{"key", key},
            {"type", type},
            {"value", Read(a.store(), key, type)},
            {"durable", a.store().Flush()}};
}

engine::Value Delete(Automation& a, const Args& args) {
    const std::string key = KeyArg(args);
    const bool existed = a.store().HasKey(key);
    a.store().DeleteKey(key);
    return {{"key", key}, {"existed", existed}, {"durable", a.store().Flush()}};
}

engine::Value DumpOp(Automation& a, const Args&) { return Dump(a.store()); }

engine::Value Clear(Automation& a, const Args&) {
    a.store().DeleteAll();
    engine::Value answer = Dump(a.store());
    answer["durable"] = a.store().Flush();
    return answer;
}

const OpRegistration kGet{{"store.get", {"key", "type"}, Get}};
const OpRegistration kSet{{"store.set", {"key", "type", "value"}, Set}};
const OpRegistration kDelete{{"store.delete", {"key"}, Delete}};
const OpRegistration kDump{{"store.dump", {}, DumpOp}};
const OpRegistration kClear{{"store.clear", {}, Clear}};

} // namespace
} // namespace app
