#pragma once
// Writing a whole file so that it is either all there or not changed at all.

#include "FileErrors.h"
#include "ModelWriter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// Why a save must not go to path, or nothing when it may: path must lead
// (through links) to a regular file or to nothing yet. A save puts a new file
// in the old one's place, which would replace a device, a named pipe or a
// socket with a plain file, and cannot replace a folder.
std::optional<TFileReason> SaveTargetRefusal(const QString &path);

// Writes to a temporary file beside path what produce hands to its sink, waits
// until it is on the disk, renames it over path and waits until the folder's
// new entry is on the disk too. Returns nothing on success, else the reason;
// when the file could not be written, the file at path is then byte
// for byte what it was (only a failure to put the folder on the disk comes
// after the file is in place). An exception from produce passes on, and leaves
// the file as it was too.
//
// A file saved over keeps its permission bits, but not set-user-ID and
// set-group-ID, and its owner and group as far as the saving user may give
// them (root always; others keep the group when they belong to it).
std::optional<TFileReason> SaveAtomically(const QString &path,
                                          const std::function<void(const TByteSink &)> &produce);

// The same for bytes already in memory.
std::optional<TFileReason> SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes);

// The same for one of many files saved together, without waiting for the disk:
// the file is whole or not there at all, as with SaveAtomically, but a crash
// before SyncFolder returns may lose it. For a folder of many small files,
// where waiting for the disk after each one would take most of the time.
std::optional<TFileReason> SaveAtomicallyUnsynced(const QString &path, std::span<const std::uint8_t> bytes);

// Waits until everything written to the file system that holds folder (the
// files saved by SaveAtomicallyUnsynced among it) and folder's own entries
// are on the disk. Returns nothing on success, else the reason.
std::optional<TFileReason> SyncFolder(const QString &folder);
