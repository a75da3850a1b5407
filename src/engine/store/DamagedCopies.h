#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

// Damaged database files are kept for inspection under numbered names beside the original.
namespace engine::store {

// How many copies of one file are kept; making a new one removes the oldest beyond this.
inline constexpr int kKeptDamagedCopies = 5;

// Moves `file` and its companion files (`file` + each suffix, such as "-wal") to
// "<file>.corrupt-<n>", n one past the highest copy already there, so no earlier copy is
// overwritten. The companions move too: a stale write-ahead log left behind would be replayed into
// the fresh database. Then removes the oldest copies beyond kKeptDamagedCopies. Returns "" on
// success, else why the move failed; `copy` names the new copy.
std::string MoveAsideNumbered(const std::filesystem::path& file, std::initializer_list<const char*> suffixes,
                              std::filesystem::path& copy);

} // namespace engine::store
