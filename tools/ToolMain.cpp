// quillo-tool: the editor's work from the command line.
//
//   quillo-tool dump FILE   the store's state after loading FILE, as JSON
//   quillo-tool info FILE   the counts of entries, drawings, notes and pictures
//
// Exit status: 0 on success, 1 when the file cannot be read, 2 for a wrong call.

#include "ModelJson.h"
#include "QuilloCmp.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <string>

namespace {

int usage(const QCommandLineParser &parser) {
    std::fputs(parser.helpText().toLocal8Bit().constData(), stderr);
    return 2;
}

void writeOut(const std::string &text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillo-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads Quillo model files.\n\n"
                       "Commands:\n"
                       "  dump FILE  everything the file holds, as JSON\n"
                       "  info FILE  how many entries, drawings, notes and pictures"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("dump or info"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("a Quillo model file"));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "quillo-tool: %s\n", parser.errorText().toLocal8Bit().constData());
        return usage(parser);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        writeOut(parser.helpText().toStdString());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeOut("quillo-tool " QUILLO_VERSION "\n");
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    const bool known =
        !args.isEmpty() && (args[0] == QLatin1String("dump") || args[0] == QLatin1String("info"));
    if (!known || args.size() != 2)
        return usage(parser);

    TQuilloDrawingDB db;
    db.SetInputFile(args[1].toStdString());
    try {
        db.LoadFile();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quillo-tool: %s\n", error.what());
        return 1;
    }
    writeOut(args[0] == QLatin1String("dump") ? DumpJson(db) : InfoJson(db));
    return 0;
}
