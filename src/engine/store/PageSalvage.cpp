/*
 * Walks a SQLite file page by page, without following the tree, and decodes the cells of index
 * leaf pages into rows. ReadLeafRows finds the pages and cell offsets, ReadCell splits a cell into
 * its header and columns, and ReadColumn decodes one value. Any byte may be damaged, so a cell
 * that does not fit the expected shape is dropped and the scan goes on with the next.
 */
#include "engine/store/PageSalvage.h"

#include <sqlite3.h>

#include <bit>

namespace engine::store {
namespace {

constexpr unsigned char kIndexLeafPage = 0x0A; // a WITHOUT ROWID table's rows live on these

// The caller must keep the range inside `bytes`; a size above 8 would push out the leading bytes.
std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// SQLite's variable-length integer: up to eight bytes of 7 bits, then one of 8.
bool ReadVarint(std::string_view bytes, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= bytes.size()) return false;
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        if (i == 8) {
            value = (value << 8) | byte;
            return true;
        }
        // The high bit says that another byte follows: 0x81 0x01 gives (1 << 7) | 1 = 129.
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return true;
    }
    return true;
}

// One column of a record body, by its serial type.
bool ReadColumn(std::uint64_t serial, std::string_view record, std::size_t& at, RawColumn& column) {
    static constexpr std::size_t kIntegerSizes[] = {0, 1, 2, 3, 4, 6, 8};
    // These two serial types are reserved by SQLite, so they count as damage here.
    if (serial == 10 || serial == 11) return false;
    std::size_t size = 0;
    if (serial <= 6)
        size = kIntegerSizes[serial];
    else if (serial == 7)
        size = 8;
    else if (serial >= 12)
        size = static_cast<std::size_t>((serial - 12) / 2);
    if (at + size > record.size()) return false;
    if (serial == 0) {
        column.storage = SQLITE_NULL;
    } else if (serial <= 6) {
        column.storage = SQLITE_INTEGER;
        const std::uint64_t raw = BigEndian(record, at, size);
        const unsigned shift = static_cast<unsigned>(64 - 8 * size);
        // The value's top bit is moved to bit 63 and back, so a single byte 0xFF shifts by 56 and
        // becomes -1.
        column.integer = static_cast<std::int64_t>(raw << shift) >> shift; // sign-extended
    } else if (serial == 7) {
        column.storage = SQLITE_FLOAT;
        column.real = std::bit_cast<double>(BigEndian(record, at, 8));
    } else if (serial == 8 || serial == 9) {
        column.storage = SQLITE_INTEGER;
        column.integer = serial == 9 ? 1 : 0;
    } else {
        column.storage = serial % 2 ? SQLITE_TEXT : SQLITE_BLOB;
        column.text = record.substr(at, size);
    }
    at += size;
    return true;
}

bool ReadCell(std::string_view page, std::size_t usable, std::size_t at, RawRow& row) {
    std::uint64_t payload = 0;
    if (!ReadVarint(page, at, payload)) return false;
    if (usable < 35 || payload > usable - 35 || at + payload > usable) return false; // spills to other pages
    const std::string_view record = page.substr(at, static_cast<std::size_t>(payload));
    std::size_t header = 0;
    std::uint64_t headerSize = 0;
    // The header size includes its own varint, so the serial types run from here up to headerSize
    // and the column data starts there.
    if (!ReadVarint(record, header, headerSize) || headerSize > record.size()) return false;
    std::uint64_t serials[3] = {};
    int columns = 0;
    while (header < headerSize && columns < 3)
        if (!ReadVarint(record, header, serials[columns++])) return false;
    // Rejects records with fewer or more than three columns, and a last serial type that runs past
    // the header.
    if (columns != 3 || header != headerSize) return false;
    std::size_t body = static_cast<std::size_t>(headerSize);
    // The order matters: each call moves `body` on to the start of the next column.
    return ReadColumn(serials[0], record, body, row.key) && ReadColumn(serials[1], record, body, row.type) &&
           ReadColumn(serials[2], record, body, row.value) && row.key.storage == SQLITE_TEXT &&
           row.type.storage == SQLITE_TEXT;
}

} // namespace

// The rows' texts point into `file`, so its bytes must outlive the result.
std::vector<RawRow> ReadLeafRows(std::string_view file) {
    std::vector<RawRow> rows;
    if (file.size() < 100) return rows;
    std::size_t pageSize = static_cast<std::size_t>(BigEndian(file, 16, 2));
    // 65536 does not fit the two-byte field, so SQLite stores it as 1.
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) pageSize = 4096; // a damaged header
    const std::size_t reserved = static_cast<unsigned char>(file[20]);
    const std::size_t usable = reserved < pageSize ? pageSize - reserved : pageSize;
    // Page 1 holds the file header and the schema, never settings.
    for (std::size_t start = pageSize; start + pageSize <= file.size(); start += pageSize) {
        const std::string_view page = file.substr(start, pageSize);
        if (static_cast<unsigned char>(page[0]) != kIndexLeafPage) continue;
        const std::size_t cells = static_cast<std::size_t>(BigEndian(page, 3, 2));
        // The 8-byte page header and the two-byte cell offsets must fit the page, or the cell
        // count is damaged.
        if (8 + 2 * cells > usable) continue;
        for (std::size_t i = 0; i < cells; ++i) {
            RawRow row;
            if (ReadCell(page, usable, static_cast<std::size_t>(BigEndian(page, 8 + 2 * i, 2)), row))
                rows.push_back(row);
        }
    }
    return rows;
}

} // namespace engine::store
