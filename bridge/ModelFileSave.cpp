/*
 * Names and dates the database, then lets WriteModel stream the document's bytes into the sink
 * SaveAtomically provides.
 */
#include "ModelFileSave.h"

#include "AnsiText.h"
#include "AtomicSave.h"
#include "ModelWriter.h"

#include <QDateTime>
#include <QFileInfo>

std::optional<TFileReason> SaveModelFile(const TQuilloDrawingDB &db, TFileKind kind, const QString &path) {
    // Only the last extension is dropped: "a.b.pdb" gives "a.b".
    const std::string databaseName = ToAnsi(QFileInfo(path).completeBaseName());
    const std::uint32_t now = PalmSecondsFromUnix(QDateTime::currentSecsSinceEpoch());
    return SaveAtomically(path, [&db, kind, &databaseName, now](const TByteSink &sink) {
        WriteModel(db, kind, databaseName, now, sink);
    });
}
