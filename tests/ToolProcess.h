#pragma once
// Running quillo-tool as scripts do, and reading back what a command wrote.

#include "QuilloCmp.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1; // -1 when the tool did not exit normally
    QByteArray out;
    QByteArray err;
};

inline ToolRun RunTool(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The store that reading the file gives; throws the reader's error.
inline TQuilloDrawingDB LoadModel(const QString &path) {
    TQuilloDrawingDB db;
    db.SetInputFile(path.toStdString());
    db.LoadFile();
    return db;
}
