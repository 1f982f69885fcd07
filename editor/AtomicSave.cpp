#include "AtomicSave.h"

#include <QCoreApplication>
#include <QSaveFile>

QString SaveAtomically(const QString &path, const std::function<void(const TByteSink &)> &produce) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    qint64 size = 0;
    bool failed = false;
    produce([&file, &size, &failed](const std::uint8_t *data, std::size_t length) {
        const auto n = static_cast<qint64>(length);
        size += n;
        if (!failed && file.write(reinterpret_cast<const char *>(data), n) != n)
            failed = true;
    });
    if (failed || !file.flush())
        return file.errorString();
    // A write cut short by a file-size limit can go unreported until the rename,
    // which would then put half a file in place of the old one.
    if (file.size() != size) {
        const qint64 written = file.size();
        file.cancelWriting();
        return QCoreApplication::translate("SaveAtomically",
                                           "only %1 of %2 bytes could be written; the disk may be full")
            .arg(written)
            .arg(size);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes) {
    return SaveAtomically(path, [&bytes](const TByteSink &sink) { sink(bytes.data(), bytes.size()); });
}
