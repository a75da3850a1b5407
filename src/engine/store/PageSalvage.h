#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Reading rows straight from the pages of a damaged SQLite file, for the rows SQLite itself can no
// longer reach because a page on the way to them (in the middle of the tree, or past the end of a
// truncated file) is gone.
namespace engine::store {

// One column as stored: `storage` is SQLite's type code (SQLITE_INTEGER, SQLITE_FLOAT,
// SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL).
struct RawColumn {
    int storage = 0;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text; // into the file's bytes
};

// A row of three columns whose first two are text: the shape of a settings row.
struct RawRow {
    RawColumn key, type, value;
};

// Every such row on every intact index leaf page of `file` (the bytes of the whole file). Rows
// too long for one page are skipped. A page that was freed may still hold rows from before, so
// these only fill in keys that SQLite could not read at all.
std::vector<RawRow> ReadLeafRows(std::string_view file);

} // namespace engine::store
