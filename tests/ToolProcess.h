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

// A tool still running after timeoutMs (waiting on a named pipe, say) is
// killed, and counts as not having exited normally.
inline ToolRun RunTool(const QStringList &arguments, int timeoutMs = 60000) {
    QProcess process;
    process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
    }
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
