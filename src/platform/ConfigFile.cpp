/*
 * Load parses a file into a root object, and the typed readers then pick single members out of the
 * nodes below it. A node does not know where it sits, so the caller passes its JSON path along,
 * which is used only in error messages. In the readers an absent key is no fault, but a key that
 * is present with the wrong type, null included, ends in Fail, which throws, so the code after a
 * check can rely on the type.
 */
#include "platform/ConfigFile.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFingerprint.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {
// Object returns a reference to this for an absent section, so it has to outlive the call. Reads
// from it find no keys and give their fallbacks.
const nlohmann::json kEmptyObject = nlohmann::json::object();

std::string Join(const std::string& path, const char* key) { return path + "/" + key; }
} // namespace

ConfigFile ConfigFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::ContentError(file.string(), "", "cannot be read");
    // Binary mode keeps the bytes as they are on disk, and the fingerprint and the parser both get
    // this one copy.
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    engine::ContentFingerprint::Note(file, bytes);
    // With exceptions turned off, bad input gives a discarded value, which lets the next line
    // report it with the file's name.
    nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_discarded()) throw engine::ContentError(file.string(), "", "is not valid JSON");
    if (!root.is_object()) throw engine::ContentError(file.string(), "", "must hold a JSON object");
    return ConfigFile(file.string(), std::move(root));
}

void ConfigFile::Fail(const std::string& path, const std::string& message) const {
    throw engine::ContentError(file_, path.empty() ? "/" : path, message);
}

// Checks only the names directly inside this node, so a nested object needs its own call. An
// unknown key "fil" at path "/ads" is reported as "/ads/fil".
void ConfigFile::ExpectObject(const nlohmann::json& node, const std::string& path,
                              std::initializer_list<const char*> allowedKeys) const {
    if (!node.is_object()) Fail(path, "must be an object");
    for (const auto& [key, value] : node.items()) {
        const bool known = std::any_of(allowedKeys.begin(), allowedKeys.end(),
                                       [&](const char* allowed) { return key == allowed; });
        if (!known) Fail(path + "/" + key, "is not a known setting");
    }
}

const nlohmann::json& ConfigFile::Object(const nlohmann::json& node, const std::string& path,
                                         const char* key) const {
    auto found = node.find(key);
    if (found == node.end()) return kEmptyObject;
    if (!found->is_object()) Fail(Join(path, key), "must be an object");
    return *found;
}

bool ConfigFile::Bool(const nlohmann::json& node, const std::string& path, const char* key,
                      bool fallback) const {
    auto found = node.find(key);
    if (found == node.end()) return fallback;
    if (!found->is_boolean()) Fail(Join(path, key), "must be true or false");
    return found->get<bool>();
}

double ConfigFile::Number(const nlohmann::json& node, const std::string& path, const char* key,
                          double fallback, double minimum) const {
    auto found = node.find(key);
    if (found == node.end()) return fallback;
    if (!found->is_number()) Fail(Join(path, key), "must be a number");
    const double value = found->get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, fails
    // too. The minimum itself is accepted.
    if (!(value >= minimum)) Fail(Join(path, key), "must be at least " + std::to_string(minimum));
    return value;
}

int ConfigFile::Integer(const nlohmann::json& node, const std::string& path, const char* key,
                        int fallback) const {
    auto found = node.find(key);
    if (found == node.end()) return fallback;
    // The test is on how the number is stored: 3 passes, while 3.0 is held as floating point and
    // is refused.
    if (!found->is_number_integer()) Fail(Join(path, key), "must be an integer");
    return found->get<int>();
}

std::string ConfigFile::String(const nlohmann::json& node, const std::string& path, const char* key,
                               const std::string& fallback) const {
    auto found = node.find(key);
    if (found == node.end()) return fallback;
    if (!found->is_string()) Fail(Join(path, key), "must be a string");
    return found->get<std::string>();
}

std::vector<std::string> ConfigFile::Strings(const nlohmann::json& node, const std::string& path,
                                             const char* key) const {
    std::vector<std::string> out;
    auto found = node.find(key);
    if (found == node.end()) return out;
    if (!found->is_array()) Fail(Join(path, key), "must be a list of strings");
    for (std::size_t i = 0; i < found->size(); ++i) {
        // The index, counted from 0, joins the path: a bad third entry of "ids" in "/ads" is
        // reported as "/ads/ids/2".
        if (!(*found)[i].is_string()) Fail(Join(path, key) + "/" + std::to_string(i), "must be a string");
        out.push_back((*found)[i].get<std::string>());
    }
    return out;
}

} // namespace platform
