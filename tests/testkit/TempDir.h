#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testkit {

// A fresh folder under the test temp folder (GoogleTest's, so TEST_TMPDIR moves it), removed with
// its contents at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file's bytes exactly as stored ("" when it cannot be read), and a file written to hold exactly these.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace testkit
