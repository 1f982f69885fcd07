#pragma once
// Writing a whole file so that it is either all there or not changed at all.

#include "ModelWriter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Why a save must not go to path, or an empty text when it may: path must lead
// (through links) to a regular file or to nothing yet. A save puts a new file
// in the old one's place, which would replace a device, a named pipe or a
// socket with a plain file, and cannot replace a folder.
QString SaveTargetRefusal(const QString &path);

// Writes to a temporary file beside path what produce hands to its sink, and
// renames it over path. Returns an empty text on success, else the reason; the
// file at path is then byte for byte what it was. An exception from produce
// passes on, and leaves the file as it was too.
//
// A file saved over keeps its permission bits, but not set-user-ID and
// set-group-ID, and its owner and group as far as the saving user may give
// them (root always; others keep the group when they belong to it).
QString SaveAtomically(const QString &path, const std::function<void(const TByteSink &)> &produce);

// The same for bytes already in memory.
QString SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes);
