// quillo-tool: the editor's work from the command line.
//
// Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a
// wrong call (after the help on standard error, or, for an option's value it
// does not know, the values it takes). Each verb is a Command
// (Commands.h); main reads the call, checks it against the verb's Command and
// hands it over.

#include "Commands.h"
#include "QuilloCmp.h"
#include "TextFiles.h"
#include "ToolOutput.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <string>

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
    parser.setApplicationDescription(QStringLiteral("Reads and converts Quillo model files.\n\n"
                                                    "Commands:\n") +
                                     CommandsHelp());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption kindOption(
        QStringLiteral("kind"),
        VerbsThat([](const Command &c) { return c.lowestKind != 0; }).join(QLatin1String(", ")) +
            QStringLiteral(": the kind to write, 1 (drawings, convert only), 2 (drawing "
                           "models), 3 (mixed models) or 4 (note models)"),
        QStringLiteral("kind"));
    parser.addOption(kindOption);
    const QCommandLineOption forceOption(
        QStringLiteral("force"),
        VerbsThat([](const Command &c) { return c.takesForce; }).join(QLatin1String(", ")) +
            QStringLiteral(": replace files already in DIR"));
    parser.addOption(forceOption);
    const QString pictureVerbs =
        VerbsThat([](const Command &c) { return c.takesPictureChoice; }).join(QLatin1String(", "));
    const QCommandLineOption fitOption(
        QStringLiteral("fit"),
        pictureVerbs + QStringLiteral(": where a picture goes in the drawing: corner (the default: the "
                                      "top-left 160 x 140 pixels, unscaled), inside (scaled to fit, white "
                                      "margins) or fill (scaled to cover, the overflow cut off evenly)"),
        QStringLiteral("fit"));
    parser.addOption(fitOption);
    const QCommandLineOption ditherOption(
        QStringLiteral("dither"),
        pictureVerbs + QStringLiteral(": how grey becomes black and white: threshold (the default: black "
                                      "below half), bayer4 or bayer8 (ordered patterns), floyd "
                                      "(Floyd-Steinberg) or atkinson"),
        QStringLiteral("method"));
    parser.addOption(ditherOption);
    QStringList verbs = VerbsThat([](const Command &) { return true; });
    const QString lastVerb = verbs.takeLast();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 verbs.join(QLatin1String(", ")) + QLatin1String(" or ") + lastVerb);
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
    const Command *command = FindCommand(args.value(0));
    if (command == nullptr)
        return usage(parser);
    CommandCall call{args.mid(1), 0, parser.isSet(forceOption), {}};
    const qsizetype count = call.arguments.size();
    const bool countFits = count >= command->leastArguments &&
                           (command->mostArguments == Command::AnyNumber || count <= command->mostArguments);
    // Each option belongs to its commands; anywhere else it is a wrong call.
    const bool pictureChoice = parser.isSet(fitOption) || parser.isSet(ditherOption);
    if (!countFits || (parser.isSet(kindOption) && command->lowestKind == 0) ||
        (call.force && !command->takesForce) || (pictureChoice && !command->takesPictureChoice))
        return usage(parser);
    // A value these options do not know is refused with its reason alone: the
    // whole usage would bury the one line that matters.
    if (parser.isSet(fitOption) && !PlacementFromName(parser.value(fitOption), call.picture.placement)) {
        fail(QStringLiteral("--fit takes corner, inside or fill, not \"%1\"").arg(parser.value(fitOption)));
        return 2;
    }
    if (parser.isSet(ditherOption) && !MethodFromName(parser.value(ditherOption), call.picture.method)) {
        fail(QStringLiteral("--dither takes threshold, bayer4, bayer8, floyd or atkinson, not \"%1\"")
                 .arg(parser.value(ditherOption)));
        return 2;
    }
    if (parser.isSet(kindOption)) {
        bool ok = false;
        call.kind = parser.value(kindOption).toInt(&ok);
        if (!ok || call.kind < command->lowestKind || call.kind > fkNoteModels)
            return usage(parser);
    }
    return command->run(call);
}
