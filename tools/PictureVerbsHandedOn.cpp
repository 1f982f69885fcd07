// export and create in quillo-tool: handed, with the call as it was given, to
// quillo-tool-pictures, which does every verb the same way but links the
// picture code and Qt Gui. Loading those costs each call of the tool more
// than reading a file of notes takes, so only the verbs that need them pay.

#include "Commands.h"
#include "ToolOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// Beside this program (a build folder), else where an install puts it, found
// from this program's own folder.
QString pictureToolPath() {
    const QString name = QStringLiteral("quillo-tool-pictures");
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + QLatin1Char('/') + name;
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(folder + QStringLiteral("/" QUILLO_PICTURE_TOOL_FROM_BIN "/") + name);
}

int runPictureTool(const CommandCall &call) {
    const QString path = pictureToolPath();
    const QByteArray encoded = QFile::encodeName(path);
    std::vector<char *> arguments;
    for (const std::string &argument : call.commandLine)
        arguments.push_back(const_cast<char *>(argument.c_str()));
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(encoded.constData(), arguments.data());
    fail(QStringLiteral("Cannot run %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

} // namespace

int RunExport(const CommandCall &call) {
    return runPictureTool(call);
}

int RunCreate(const CommandCall &call) {
    return runPictureTool(call);
}
