#pragma once
// The geometry of a Quillo model file: a Palm OS database (PDB) file.
//
// Numbers are big-endian. n is the number of records.
//
//   offset        size    field
//   0             32      database name, zero-terminated
//   32            2       attributes
//   34            2       version
//   36            4       creation date (seconds since 1904-01-01)
//   40            4       modification date
//   44            4       last backup date
//   48            4       modification number
//   52            4       offset of the application info block (0: none)
//   56            4       offset of the sort info block (0: none)
//   60            4       database type   } read together as one 8-character code,
//   64            4       creator         } e.g. "G015G201"
//   68            4       unique ID seed
//   72            4       next record list ID
//   76            2       number of records n, unsigned
//   78            8 * n   record list: 4-byte data offset, 1 byte attributes, 3-byte unique ID
//   78 + 8n       2       two bytes that close the record list
//   80 + 8n       ...     the records' data, back to back, record 1 first
//
// The reader takes the code and the count from the header and then reads the
// records in sequence from 80 + 8n. Only when the header declares an
// application info or sort info block, which comes before the records, does
// it take the first record's offset from the record list.
//
// Records, fields back to back:
//   kind 1 (drawing database)  14-byte header (bytes 0-3 signed header value, byte 4 zero,
//                              byte 5 picture flag), name ending in a zero byte, then a
//                              picture when the flag is not 0
//   kind 2 (drawing models)    16-byte name field, picture
//   kind 3 (mixed models)      1-byte item flag (1: drawing), 16-byte name field, then a
//                              picture for a drawing or a zero-terminated text for a note
//   kind 4 (note models)       16-byte name field, zero-terminated text
//
// A picture is 160 x 140 pixels at one bit each: 140 rows of 20 bytes, top row first,
// the most significant bit of a byte the leftmost pixel, a set bit black.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Pdb {

inline constexpr std::size_t DatabaseNameLength = 32;
inline constexpr std::size_t HeaderLength = DatabaseNameLength + 2 + 2 + (10 * 4) + 2; // 78
inline constexpr std::size_t AppInfoOffset = DatabaseNameLength + 2 + 2 + (4 * 4);     // 52
inline constexpr std::size_t SortInfoOffset = AppInfoOffset + 4;                       // 56
inline constexpr std::size_t TypeOffset = SortInfoOffset + 4;                          // 60
inline constexpr std::size_t CodeLength = 4 + 4;                                       // type + creator
inline constexpr std::size_t RecordCountOffset = TypeOffset + CodeLength + 4 + 4;      // 76
inline constexpr std::size_t RecordListEntryLength = 4 + 1 + 3;                        // 8
inline constexpr std::size_t RecordListGap = 2;
static_assert(HeaderLength == 78 && RecordCountOffset + 2 == HeaderLength);

// Where the first record's data starts in a file of n records.
constexpr std::size_t FirstRecordOffset(std::size_t n) {
    return HeaderLength + RecordListEntryLength * n + RecordListGap;
}

inline constexpr std::size_t MaxRecords = 0xFFFF;

inline constexpr std::size_t Kind1HeaderLength = 14;
inline constexpr std::size_t Kind1ZeroByte = 4;
inline constexpr std::size_t Kind1PictureFlag = 5;
inline constexpr std::size_t NameFieldLength = 16;

inline constexpr int PictureWidth = 160;
inline constexpr int PictureHeight = 140;
inline constexpr std::size_t PictureRowBytes = PictureWidth / 8;             // 20
inline constexpr std::size_t PictureBytes = PictureRowBytes * PictureHeight; // 2800

} // namespace Pdb
