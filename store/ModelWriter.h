#pragma once
// Writing the store as a model file (PdbFormat.h), in memory.
//
// The store does no file work here: the caller saves the returned bytes in one
// piece (the editor and quillo-tool replace the file atomically), so a failed
// save never leaves half a file behind.
//
// Which kind a file can be: notes cannot go into kind 1 or 2, drawings cannot
// go into kind 4. Kinds 2 to 4 keep a name in a 16-byte field, so a longer name
// loses its end there; kind 1 keeps names of any length. Only kind 1 keeps
// HeaderValue. Names and texts are written as their bytes up to the first zero
// byte, if any (the reader stops there too).

#include "QuilloCmp.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The kind a save writes: the document's own FileKind when that kind can hold
// every entry (kind 2 only when no name is longer than 16 bytes), otherwise
// kind 3, which holds drawings and notes alike. fkUnknown gives kind 3.
TFileKind WriteKindFor(const TQuilloDrawingDB &db);

// Whether every entry can go into a file of that kind. Never for fkUnknown.
bool KindCanHold(const TQuilloDrawingDB &db, TFileKind kind);

// The names, in entry order, that a file of that kind would cut to 16 bytes.
// Empty for kind 1.
std::vector<std::string> NamesCutBy(const TQuilloDrawingDB &db, TFileKind kind);

// The model file holding the store's Entries in order, in that kind's layout:
// Reading it (TQuilloDrawingDB::LoadBuffer) gives back every entry's name (cut to 16 bytes in kinds 2-4),
// text, drawing-ness and picture, and in kind 1 its HeaderValue. A drawing's
// picture is DrawingImages[ImageNumber - 1], white when there is no such picture.
//
// The header carries databaseName (up to its first zero byte, cut to 31 bytes;
// Windows-1252 bytes as given), palmSeconds as creation and modification date
// (see PalmSecondsFromUnix), the kind's type and creator codes and the record
// count; records get distinct non-zero unique IDs, and the seed is the last ID
// handed out, so records the handheld adds later get new ones. The same store,
// name and date always give the same bytes.
//
// Throws EWriteError when there are more than 65 535
// entries, when the kind cannot hold an entry (or is fkUnknown), or when the
// database name is empty: the handheld installs no database without a name.
std::vector<std::uint8_t> WriteModel(const TQuilloDrawingDB &db, TFileKind kind,
                                     std::string_view databaseName, std::uint32_t palmSeconds);

// Receives a model file's bytes in order, a piece at a time.
using TByteSink = std::function<void(const std::uint8_t *data, std::size_t size)>;

// The same file handed to sink in pieces of at most 64 KiB (a longer text in
// one piece), so that a large file is never held whole in memory. Every check
// that can throw is made before the first byte goes to the sink.
void WriteModel(const TQuilloDrawingDB &db, TFileKind kind, std::string_view databaseName,
                std::uint32_t palmSeconds, const TByteSink &sink);

// A time in seconds since 1970-01-01 UTC as seconds since 1904-01-01, the
// handheld's dates; times outside what 32 bits hold (before 1904, after
// 2040-02-06) give the nearest end.
std::uint32_t PalmSecondsFromUnix(std::int64_t unixSeconds);
