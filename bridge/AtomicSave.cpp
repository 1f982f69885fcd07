#include "AtomicSave.h"

#include "RegularFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("SaveAtomically", text);
}

// The temporary file is the saving user's; the saved one stays its owner's.
// Only root may give a file away, and others may pass it only to a group they
// belong to: where the system refuses, the saver's owner or group stays, as
// any editor's save leaves it.
void keepOwner(int descriptor, const struct stat &existing) {
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) == 0 || errno != EPERM)
        return;
    static_cast<void>(::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid));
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

} // namespace

QString SaveTargetRefusal(const QString &path) {
    struct stat existing {};
    if (::stat(QFile::encodeName(path).constData(), &existing) != 0 || S_ISREG(existing.st_mode))
        return {};
    return tr("it is %1, not a regular file, and is left as it is").arg(NotRegularFile(existing.st_mode));
}

QString SaveAtomically(const QString &path, const std::function<void(const TByteSink &)> &produce) {
    const QString refusal = SaveTargetRefusal(path);
    if (!refusal.isEmpty())
        return refusal;
    struct stat existing {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &existing) == 0;

    QSaveFile file(path);
    // Unbuffered: each piece goes to the system at once, so a failure keeps its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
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
        return file.errorString();
    // A write cut short by a file-size limit can go unreported until the rename,
    // which would then put half a file in place of the old one.
    if (file.size() != size) {
        const qint64 written = file.size();
        file.cancelWriting();
        return tr("only %1 of %2 bytes could be written; the disk may be full").arg(written).arg(size);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes) {
    return SaveAtomically(path, [&bytes](const TByteSink &sink) { sink(bytes.data(), bytes.size()); });
}
