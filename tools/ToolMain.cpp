// quillo-tool: the editor's work from the command line.
//
//   quillo-tool dump FILE   the store's state after loading FILE, as JSON
//   quillo-tool info FILE   the counts of entries, drawings, notes and pictures
//   quillo-tool convert IN OUT [--kind K]
//                           IN written anew as OUT, as the editor saves it
//   quillo-tool export FILE DIR [--force]
//                           every drawing as a PNG and every note as a text file
//   quillo-tool create OUT [--kind K] ITEM...
//                           a new model file from pictures, text files and export folders
//
// Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a wrong call.

#include "Ansi.h"
#include "AtomicSave.h"
#include "BuiltInDatabases.h"
#include "ItemFiles.h"
#include "ModelJson.h"
#include "ModelWriter.h"
#include "QuilloCmp.h"
#include "RegularFiles.h"
#include "TextFiles.h"
#include "ToolOutput.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <array>
#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

int usage(const QCommandLineParser &parser) {
    std::fputs(parser.helpText().toLocal8Bit().constData(), stderr);
    return 2;
}

// The first argument that is not a UTF-8 text, shown with its odd bytes as
// \xHH, or empty. Qt reads arguments as UTF-8 and puts U+FFFD in place of
// anything else, so such a file name would be opened, or written, under
// another name.
std::string argumentNotUtf8(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (FirstNonUtf8Byte(argument) < 0)
            continue;
        std::string shown;
        for (const char c : argument) {
            const auto byte = static_cast<unsigned char>(c);
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += byte < 0x20 || byte >= 0x7F ? std::string(escape) : std::string(1, c);
        }
        return shown;
    }
    return {};
}

// kind: 0 to choose as the editor does. Returns the exit status.
int convert(const QString &in, const QString &out, int kind) {
    if (IsBuiltInDatabase(out.toStdString())) {
        fail(QFileInfo(out).fileName().toStdString() +
             " is the name of one of the handheld's own databases; choose another name");
        return 1;
    }
    const QString refusal = SaveTargetRefusal(out);
    if (!refusal.isEmpty()) {
        fail("cannot write " + out.toStdString() + ": " + refusal.toStdString());
        return 1;
    }
    const std::optional<FileIdentity> input = IdentityOf(in);
    if (input && IdentityOf(out) == input) {
        fail("cannot write " + out.toStdString() + ": it is the same file as " + in.toStdString() +
             ", which convert reads");
        return 1;
    }
    TQuilloDrawingDB db;
    db.SetInputFile(in.toStdString());
    std::vector<std::uint8_t> bytes;
    TFileKind written = fkUnknown;
    try {
        db.LoadFile();
        written = kind == 0 ? WriteKindFor(db) : static_cast<TFileKind>(kind);
        if (!KindCanHold(db, written)) {
            fail("kind " + std::to_string(written) + " cannot hold every entry of " + in.toStdString() +
                 ": kinds 1 and 2 hold only drawings, kind 4 only notes");
            return 1;
        }
        const std::string databaseName = Utf8ToAnsi(QFileInfo(out).completeBaseName().toStdString());
        bytes =
            WriteModel(db, written, databaseName, PalmSecondsFromUnix(QDateTime::currentSecsSinceEpoch()));
    } catch (const std::exception &error) {
        fail(error.what());
        return 1;
    }

    const QString failure = SaveAtomically(out, bytes);
    if (!failure.isEmpty()) {
        fail("cannot write " + out.toStdString() + ": " + failure.toStdString());
        return 1;
    }

    listCutNames(db, written);
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    // A reader that goes away must not end the tool with no word: the failed
    // write says so and the exit status is 1.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string notUtf8 = argumentNotUtf8(argc, argv);
    if (!notUtf8.empty()) {
        fail("\"" + notUtf8 +
             "\" is not UTF-8; quillo-tool takes file names in UTF-8 only, so that a file "
             "is never read or written under another name");
        return 1;
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillo-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads and converts Quillo model files.\n\n"
        "Commands:\n"
        "  dump FILE         everything the file holds, as JSON\n"
        "  info FILE         how many entries, drawings, notes and pictures\n"
        "  convert IN OUT    writes IN's entries to OUT as the editor saves them: in IN's own\n"
        "                    kind when it can hold them, otherwise kind 3, or in the kind\n"
        "                    --kind names. Names that kinds 2-4 cut to 16 bytes are listed.\n"
        "                    OUT's name without extension becomes the database name.\n"
        "  export FILE DIR   writes every drawing of FILE to DIR as a 160 x 140 one-bit PNG and\n"
        "                    every note as a UTF-8 text file, named NNN-name.png / NNN-name.txt\n"
        "                    (NNN: the item's position), and lists them in DIR/index.json.\n"
        "                    Files already there are kept unless --force is given.\n"
        "  create OUT ITEM...\n"
        "                    writes a new model file OUT (kind 3, or the kind --kind names)\n"
        "                    holding the ITEMs in order: a .txt file becomes a note (UTF-8, or\n"
        "                    UTF-16 with a byte order mark),\n"
        "                    any other file a drawing (a picture, cut to 160 x 140 and made\n"
        "                    black and white), named by its file name cut to 15 characters.\n"
        "                    A folder written by export gives back its items and names."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption kindOption(
        QStringLiteral("kind"),
        QStringLiteral("convert, create: the kind to write, 1 (drawings, convert only), 2 (drawing "
                       "models), 3 (mixed models) or 4 (note models)"),
        QStringLiteral("kind"));
    parser.addOption(kindOption);
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("export: replace files already in DIR"));
    parser.addOption(forceOption);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("dump, info, convert, export or create"));
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("a Quillo model file (convert: IN OUT; export: FILE DIR; create: OUT ITEM...)"));
    if (!parser.parse(QCoreApplication::arguments())) {
        fail(parser.errorText());
        return usage(parser);
    }
    if (parser.isSet(QStringLiteral("help")))
        return writeOut(parser.helpText().toStdString());
    if (parser.isSet(QStringLiteral("version")))
        return writeOut("quillo-tool " QUILLO_VERSION "\n");

    const QStringList args = parser.positionalArguments();
    const QString verb = args.value(0);
    // Each option belongs to its commands; anywhere else it is a wrong call.
    const bool kindFits = verb == QLatin1String("convert") || verb == QLatin1String("create");
    if ((parser.isSet(kindOption) && !kindFits) ||
        (parser.isSet(forceOption) && verb != QLatin1String("export")))
        return usage(parser);
    int kind = 0;
    if (parser.isSet(kindOption)) {
        bool ok = false;
        kind = parser.value(kindOption).toInt(&ok);
        const int lowest = verb == QLatin1String("create") ? fkDrawingModels : fkDrawings;
        if (!ok || kind < lowest || kind > fkNoteModels)
            return usage(parser);
    }
    if (verb == QLatin1String("convert")) {
        if (args.size() != 3)
            return usage(parser);
        return convert(args[1], args[2], kind);
    }
    if (verb == QLatin1String("export")) {
        if (args.size() != 3)
            return usage(parser);
        return ExportModel(args[1], args[2], parser.isSet(forceOption));
    }
    if (verb == QLatin1String("create")) {
        if (args.size() < 3)
            return usage(parser);
        // A new document in the editor is kind 3 too.
        return CreateModel(args[1], args.mid(2), kind == 0 ? int(fkModels) : kind);
    }
    const bool known = verb == QLatin1String("dump") || verb == QLatin1String("info");
    if (!known || args.size() != 2)
        return usage(parser);

    TQuilloDrawingDB db;
    db.SetInputFile(args[1].toStdString());
    try {
        db.LoadFile();
    } catch (const std::exception &error) {
        fail(error.what());
        return 1;
    }
    // A file that ends early is read as far as it goes, and said so.
    if (const TLoadShortfall &shortfall = db.LoadShortfall(); shortfall.Any())
        fail(args[1].toStdString() + " ends early: " + std::to_string(shortfall.Incomplete) +
             " item(s) incomplete, " + std::to_string(shortfall.Missing) + " missing");
    return writeOut(args[0] == QLatin1String("dump") ? DumpJson(db) : InfoJson(db));
}
