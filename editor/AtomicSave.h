#pragma once
// Writing a whole file so that it is either all there or not changed at all.

#include "ModelWriter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Writes to a temporary file beside path what produce hands to its sink, and
// renames it over path. Returns an empty text on success, else the reason; the
// file at path is then byte for byte what it was. An exception from produce
// passes on, and leaves the file as it was too.
QString SaveAtomically(const QString &path, const std::function<void(const TByteSink &)> &produce);

// The same for bytes already in memory.
QString SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes);
