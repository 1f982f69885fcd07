#pragma once
// Writing a whole file so that it is either all there or not changed at all.

#include <QString>

#include <cstdint>
#include <vector>

// Writes bytes to a temporary file beside path and renames it over path.
// Returns an empty text on success, else the reason; the file at path is then
// byte for byte what it was.
QString SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes);
