/*
 * Reads a whole file only when it is a regular file within a size limit. ReadRegularFile checks
 * the name through CheckRegularFile, opens it, checks the descriptor again and passes the open
 * file to readAtMost, which applies the limit once more to the bytes that arrive. The identity it
 * returns comes from the descriptor, so it belongs to the bytes read even if the name has since
 * moved to another file.
 */
#include "RegularFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TFileReason tooLarge(qint64 size, qint64 maxBytes) {
    return {.Code = TFileReasonCode::TooLarge, .Number = size, .Limit = maxBytes};
}

// The mask keeps the file type and drops the permission bits.
TFileReason notRegular(mode_t mode) {
    return {.Code = TFileReasonCode::NotRegular, .FileType = unsigned(mode & S_IFMT)};
}

// The bytes of the open file, up to maxBytes and one more to tell a file that
// has grown past it since its size was taken. Room is taken for the size the
// file had (within the bound) and grows only with what is read.
std::optional<QByteArray> readAtMost(QFile &file, qint64 size, qint64 maxBytes, TFileReason *error) {
    constexpr qint64 Piece = qint64{1} << 20;
    // With maxBytes 100 the loop stops at 101 bytes: 100 are accepted, and the 101st proves the
    // file too large.
    const qint64 most = maxBytes + 1;
    QByteArray bytes;
    try {
        // The extra byte leaves room for the read that finds the end, so a file that has not grown
        // needs no second allocation.
        bytes.reserve(qsizetype(std::min(size, maxBytes) + 1));
        while (bytes.size() < most) {
            const qsizetype at = bytes.size();
            // A buffer full at 3 MiB asks for 6 MiB, one full at 10 bytes for 10 bytes and 1 MiB
            // more; neither asks for more than maxBytes + 1.
            if (at == bytes.capacity()) // the file grew: twice the room, within the bound
                bytes.reserve(qsizetype(std::min(most, std::max(qint64{at} * 2, at + Piece))));
            // read() writes straight into the array, so its size must cover the spare room first.
            bytes.resize(qsizetype(std::min<qint64>(most, bytes.capacity())));
            const qint64 got = file.read(bytes.data() + at, bytes.size() - at);
            if (got < 0) {
                *error = ReportedBy(file);
                return std::nullopt;
            }
            // Cuts off the part that read() did not fill. It comes before the test for the end, or
            // the last round would leave those bytes in the result.
            bytes.resize(at + qsizetype(got));
            if (got == 0)
                break;
        }
    } catch (const std::bad_alloc &) {
        *error = {.Code = TFileReasonCode::NoMemoryToRead, .Number = size};
        return std::nullopt;
    }
    // The loop stops one byte past the limit, so the file is asked for its size again to report a
    // truer number than maxBytes + 1.
    if (bytes.size() > maxBytes) {
        *error = tooLarge(std::max<qint64>(file.size(), bytes.size()), maxBytes);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FileIdentity> CheckRegularFile(const QString &path, TFileReason *error, LastLink lastLink) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    const int found =
        lastLink == LastLink::Follow ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    if (found != 0) {
        *error = SystemReason(errno);
        return std::nullopt;
    }
    // Only lstat reports a link as such; after stat the mode is that of the file it leads to, so
    // this applies to LastLink::Refuse.
    if (S_ISLNK(status.st_mode)) {
        *error = {.Code = TFileReasonCode::IsLink};
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = notRegular(status.st_mode);
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<RegularFile> ReadRegularFile(const QString &path, qint64 maxBytes, TFileReason *error,
                                           LastLink lastLink) {
    if (!CheckRegularFile(path, error, lastLink))
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Non-blocking and checked again once open: the name may lead elsewhere by now.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (lastLink == LastLink::Refuse ? O_NOFOLLOW : 0);
    // O_NONBLOCK keeps a pipe without a writer from holding up the open, and O_NOFOLLOW makes it
    // fail with ELOOP on a link put there after the first check.
    const int descriptor = ::open(name.constData(), flags);
    if (descriptor < 0) {
        *error = errno == ELOOP && lastLink == LastLink::Refuse ? TFileReason{.Code = TFileReasonCode::IsLink}
                                                                : SystemReason(errno);
        return std::nullopt;
    }
    QFile file;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = S_ISREG(status.st_mode) ? SystemReason(errno) : notRegular(status.st_mode);
        ::close(descriptor);
        return std::nullopt;
    }
    // Unbuffered: the bytes go straight into the one buffer that keeps them.
    if (!file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        *error = ReportedBy(file);
        ::close(descriptor);
        return std::nullopt;
    }
    // The QFile now owns the descriptor through AutoCloseHandle, so the returns from here on need
    // no close of their own.
    if (status.st_size > maxBytes) {
        *error = tooLarge(status.st_size, maxBytes);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = readAtMost(file, status.st_size, maxBytes, error);
    if (!bytes)
        return std::nullopt;
    return RegularFile{std::move(*bytes), {status.st_dev, status.st_ino}};
}
