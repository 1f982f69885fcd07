#pragma once
// Reading only regular files, and knowing two names for the same file.
//
// A named pipe opened for reading waits for a writer, a device can hand out
// bytes for ever or act on being opened, so what is read from outside is
// checked to be a regular file before it is opened, and the opened descriptor
// is checked again (the name may have been changed between the two).

#include "FileErrors.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

// Which file a name leads to. The same device and inode is the same file,
// whatever links or other names lead there.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The file path leads to now (through links), or nothing when none.
std::optional<FileIdentity> IdentityOf(const QString &path);

enum class LastLink { Follow, Refuse };

struct RegularFile {
    QByteArray bytes;
    FileIdentity identity;
};

// The identity of the regular file path leads to, checked without opening
// it; otherwise nothing, with *error set to why.
// For a file that a library opens by its name: what is read is checked once
// more only by ReadRegularFile.
std::optional<FileIdentity> CheckRegularFile(const QString &path, TFileReason *error,
                                             LastLink lastLink = LastLink::Follow);

// The whole of the regular file path leads to, when it takes at most maxBytes.
// Anything else is refused without being opened, and opening never waits.
// With LastLink::Refuse a path that is itself a link is refused too. A file
// larger than maxBytes is refused by its size before anything is read, and
// one that grows past it while it is read by the byte after maxBytes: no more
// is ever read, and memory is taken for what is read, never more than
// maxBytes + 1. Memory that runs out is a refusal too, not an exception.
// On failure returns nothing and sets *error to the reason.
std::optional<RegularFile> ReadRegularFile(const QString &path, qint64 maxBytes, TFileReason *error,
                                           LastLink lastLink = LastLink::Follow);
