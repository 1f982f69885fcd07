#include "ModelFileSave.h"

#include "AnsiText.h"
#include "AtomicSave.h"
#include "ModelWriter.h"
#include "QuilloErrors.h"

#include <QDateTime>
#include <QFileInfo>

QString SaveModelFile(const TQuilloDrawingDB &db, TFileKind kind, const QString &path) {
    const std::string databaseName = ToAnsi(QFileInfo(path).completeBaseName());
    const std::uint32_t now = PalmSecondsFromUnix(QDateTime::currentSecsSinceEpoch());
    try {
        return SaveAtomically(path, [&db, kind, &databaseName, now](const TByteSink &sink) {
            WriteModel(db, kind, databaseName, now, sink);
        });
    } catch (const EWriteError &error) {
        return QString::fromUtf8(error.what());
    }
}
