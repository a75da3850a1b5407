#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that was refused: names the file, the JSON path inside it and the fault.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, const std::string& message)
        : std::runtime_error(file + (jsonPath.empty() ? "" : ": " + jsonPath) + ": " + message),
          file_(std::move(file)), jsonPath_(std::move(jsonPath)) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }

private:
    std::string file_;
    std::string jsonPath_;
};

} // namespace engine
