#include "RegularFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The context of the reasons' texts in the window's translations.
struct RegularFiles {
    Q_DECLARE_TR_FUNCTIONS(RegularFiles)
};

QString notRegularReason(mode_t mode) {
    return RegularFiles::tr("it is %1, not a regular file").arg(NotRegularFile(mode));
}

} // namespace

QString NotRegularFile(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return RegularFiles::tr("a folder");
    if (S_ISFIFO(mode))
        return RegularFiles::tr("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return RegularFiles::tr("a device");
    if (S_ISSOCK(mode))
        return RegularFiles::tr("a socket");
    return RegularFiles::tr("a special file");
}

std::optional<FileIdentity> IdentityOf(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

QString SystemError(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

std::optional<FileIdentity> CheckRegularFile(const QString &path, QString *error, LastLink lastLink) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    const int found =
        lastLink == LastLink::Follow ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    if (found != 0) {
        *error = SystemError(errno);
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
        *error = RegularFiles::tr("it is a link");
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = notRegularReason(status.st_mode);
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<RegularFile> ReadRegularFile(const QString &path, QString *error, LastLink lastLink) {
    if (!CheckRegularFile(path, error, lastLink))
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Non-blocking and checked again once open: the name may lead elsewhere by now.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (lastLink == LastLink::Refuse ? O_NOFOLLOW : 0);
    const int descriptor = ::open(name.constData(), flags);
    if (descriptor < 0) {
        *error = errno == ELOOP && lastLink == LastLink::Refuse ? RegularFiles::tr("it is a link")
                                                                : SystemError(errno);
        return std::nullopt;
    }
    QFile file;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = S_ISREG(status.st_mode) ? SystemError(errno) : notRegularReason(status.st_mode);
        ::close(descriptor);
        return std::nullopt;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString();
        ::close(descriptor);
        return std::nullopt;
    }
    RegularFile result{file.readAll(), {status.st_dev, status.st_ino}};
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return result;
}
