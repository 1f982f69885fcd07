#include "AtomicSave.h"

#include <QCoreApplication>
#include <QSaveFile>

QString SaveAtomically(const QString &path, const std::vector<std::uint8_t> &bytes) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(bytes.data()), size) != size || !file.flush())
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
