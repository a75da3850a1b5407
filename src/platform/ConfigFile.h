#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

// Typed reads from a JSON settings file. Every fault throws engine::ContentError naming the file and
// the JSON path, and keys the reader does not know are refused, so a typo cannot silently fall back
// to a default.
class ConfigFile {
public:
    static ConfigFile Load(const std::filesystem::path& file);
    ConfigFile(std::string file, nlohmann::json root) : file_(std::move(file)), root_(std::move(root)) {}

    const nlohmann::json& root() const { return root_; }
    const std::string& file() const { return file_; }

    // `node` is the object at `path`; each reader takes the member `key`, or `fallback` when absent.
    void ExpectObject(const nlohmann::json& node, const std::string& path,
                      std::initializer_list<const char*> allowedKeys) const;
    const nlohmann::json& Object(const nlohmann::json& node, const std::string& path, const char* key) const;
    bool Bool(const nlohmann::json& node, const std::string& path, const char* key, bool fallback) const;
    double Number(const nlohmann::json& node, const std::string& path, const char* key, double fallback,
                  double minimum) const;
    int Integer(const nlohmann::json& node, const std::string& path, const char* key, int fallback) const;
    std::string String(const nlohmann::json& node, const std::string& path, const char* key,
                       const std::string& fallback) const;
    std::vector<std::string> Strings(const nlohmann::json& node, const std::string& path,
                                     const char* key) const;
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const;

private:
    std::string file_;
    nlohmann::json root_;
};

} // namespace platform
