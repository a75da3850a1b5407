#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Where the game's content folder is, in the order it is looked for:
//   1. the folder given with --content-dir (taken as it is, even when it holds no content, so the
//      loader names the missing file);
//   2. share/stuntgame/content beside the binary's bin/ folder: an installed tree that was moved
//      elsewhere still finds its own content;
//   3. the install prefix's data folder, for a binary copied away from its tree;
//   4. the source tree the binary was built from.
// A candidate counts when it holds config/scenes.json. With none found the build's folder is
// returned, so the error names a path a developer recognises.
std::filesystem::path FindContentDir(const std::string& given, const std::filesystem::path& executable);

// The candidates after --content-dir for a binary at `executable`, in search order.
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& executable);

// The running binary's own path (empty when the system does not say).
std::filesystem::path RunningExecutable();

} // namespace app
