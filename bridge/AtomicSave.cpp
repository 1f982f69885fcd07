#include "AtomicSave.h"

#include "RegularFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file is the saving user's; the saved one stays its owner's.
// Only root may give a file away, and others may pass it only to a group they
// belong to: where the system refuses, the saver's owner or group stays, as
// any editor's save leaves it.
void keepOwner(int descriptor, const struct stat &existing) {
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) == 0 || errno != EPERM)
        return;
    if (::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid) != 0)
        return; // the saver's group stays
}

// Writes everything or fails with the system's reason. A write the disk cuts
// short is tried again for the rest, so that the reason (a full disk) is
// reported instead of a short count without one.
bool writeAll(QSaveFile &file, const char *data, qint64 length) {
    while (length > 0) {
        const qint64 n = file.write(data, length);
        if (n <= 0)
            return false;
        data += n;
        length -= n;
    }
    return true;
}

// The folder's entries on the disk: a rename is durable only once the folder
// that holds the new name is. File systems that cannot sync a folder say so
// with EINVAL; their entries go to the disk with the files.
// Returns the errno of what failed, or 0.
int syncFolderEntries(const QByteArray &folder) {
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (result != 0 && error != EINVAL)
        return error;
    return 0;
}

QByteArray folderOf(const QString &path) {
    return QFile::encodeName(QFileInfo(path).absolutePath());
}

// Writes all of bytes, or fails with errno set.
bool writeAllTo(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside target, created empty with the permission a new file gets
// (0666 less the umask), under a name no other file has: target followed by a
// dot and a random number.
int createBeside(const QByteArray &target, QByteArray &name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
}

// A new file in folder that has no name yet, or -1 where the file system
// cannot make one.
int createUnnamed(const QByteArray &folder) {
#ifdef O_TMPFILE
    return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    static_cast<void>(folder);
    return -1;
#endif
}

// Gives a file createUnnamed made the name target, unless target is taken.
bool nameUnnamed(int descriptor, const QByteArray &target) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(descriptor);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// SaveAtomicallyUnsynced through a temporary name beside path, renamed over it.
std::optional<TFileReason> replaceUnsynced(const QString &path, std::span<const std::uint8_t> bytes) {
    if (std::optional<TFileReason> refusal = SaveTargetRefusal(path))
        return refusal;
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool replacing = ::stat(target.constData(), &existing) == 0;

    QByteArray temporary;
    const int descriptor = createBeside(target, temporary);
    if (descriptor < 0)
        return SystemReason(errno);
    bool written = true;
    if (replacing) {
        keepOwner(descriptor, existing);
        written = ::fchmod(descriptor, existing.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID}) == 0;
    }
    written = written && writeAllTo(descriptor, bytes);
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        if (written)
            error = errno;
        ::unlink(temporary.constData());
        return SystemReason(error);
    }
    return std::nullopt;
}

} // namespace

std::optional<TFileReason> SaveTargetRefusal(const QString &path) {
    struct stat existing {};
    if (::stat(QFile::encodeName(path).constData(), &existing) != 0 || S_ISREG(existing.st_mode))
        return std::nullopt;
    return TFileReason{.Code = TFileReasonCode::NotReplaced, .FileType = unsigned(existing.st_mode & S_IFMT)};
}

std::optional<TFileReason> SaveAtomically(const QString &path,
                                          const std::function<void(const TByteSink &)> &produce) {
    if (std::optional<TFileReason> refusal = SaveTargetRefusal(path))
        return refusal;
    struct stat existing {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &existing) == 0;

    QSaveFile file(path);
    // Unbuffered: each piece goes to the system at once, so a failure keeps its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ReportedBy(file);
    if (replacing)
        keepOwner(file.handle(), existing);
    qint64 size = 0;
    bool failed = false;
    produce([&file, &size, &failed](const std::uint8_t *data, std::size_t length) {
        const auto n = static_cast<qint64>(length);
        size += n;
        if (!failed && !writeAll(file, reinterpret_cast<const char *>(data), n))
            failed = true;
    });
    if (failed || !file.flush())
        return ReportedBy(file);
    // A write cut short by a file-size limit can go unreported until the rename,
    // which would then put half a file in place of the old one.
    if (file.size() != size) {
        const qint64 written = file.size();
        file.cancelWriting();
        return TFileReason{.Code = TFileReasonCode::ShortWrite, .Number = written, .Limit = size};
    }
    if (!file.commit())
        return ReportedBy(file);
    if (const int folderFailure = syncFolderEntries(folderOf(path)); folderFailure != 0)
        return TFileReason{.Code = TFileReasonCode::FolderNotSynced, .SystemError = folderFailure};
    return std::nullopt;
}

std::optional<TFileReason> SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes) {
    return SaveAtomically(path, [&bytes](const TByteSink &sink) { sink(bytes.data(), bytes.size()); });
}

std::optional<TFileReason> SaveAtomicallyUnsynced(const QString &path, std::span<const std::uint8_t> bytes) {
    // Mostly a new file: made without a name, written, and then named, so that
    // no other name is looked up in a large folder and none is left behind.
    // A name that is taken (a file to replace) goes the longer way.
    const QByteArray target = QFile::encodeName(path);
    const int unnamed = createUnnamed(folderOf(path));
    if (unnamed >= 0) {
        if (!writeAllTo(unnamed, bytes)) {
            const int error = errno;
            ::close(unnamed);
            return SystemReason(error);
        }
        const bool named = nameUnnamed(unnamed, target);
        if (::close(unnamed) != 0 && named) {
            const int error = errno;
            ::unlink(target.constData());
            return SystemReason(error);
        }
        if (named)
            return std::nullopt;
    }
    return replaceUnsynced(path, bytes);
}

std::optional<TFileReason> SyncFolder(const QString &folder) {
    const QByteArray name = QFile::encodeName(folder);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return SystemReason(errno);
#ifdef __linux__
    // One pass over the whole file system: far fewer waits for the disk than
    // one per file saved.
    const int result = ::syncfs(descriptor);
#else
    ::sync();
    const int result = 0;
#endif
    const int error = errno;
    ::close(descriptor);
    if (result != 0)
        return SystemReason(error);
    if (const int entries = syncFolderEntries(name); entries != 0)
        return SystemReason(entries);
    return std::nullopt;
}
