// quillo-tool: the editor's work from the command line. This main() is both
// programs': quillo-tool's and quillo-tool-pictures'.
//
// Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a
// wrong call, which is told in one line on standard error (what was wrong, and
// where the help is). Each verb is a Command (Commands.h); main reads the
// call, checks it against the verb's Command and hands it over.

#include "Commands.h"
#include "QuilloCmp.h"
#include "TextFiles.h"
#include "ToolOutput.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// A wrong call: what was wrong, in one line that points to the help.
int wrongCall(const QString &what) {
    fail(what + QStringLiteral(" Try \"quillo-tool --help\"."));
    return 2;
}

// A wrong number of arguments for command, or nothing when they fit.
QString countProblem(const Command &command, const QStringList &arguments) {
    const qsizetype count = arguments.size();
    const QStringList wanted = QString::fromLatin1(command.usage).split(QLatin1Char(' ')).mid(1);
    if (count < command.leastArguments)
        return QStringLiteral("%1 takes %2; %3 is missing.")
            .arg(QLatin1String(command.name), wanted.join(QLatin1Char(' ')),
                 QString(wanted.value(count)).remove(QStringLiteral("...")));
    if (command.mostArguments != Command::AnyNumber && count > command.mostArguments)
        return QStringLiteral("%1 takes %2 only, not \"%3\" too.")
            .arg(QLatin1String(command.name), wanted.join(QLatin1Char(' ')),
                 arguments.at(command.mostArguments));
    return {};
}

// The first argument that is not a UTF-8 text, shown with its odd bytes as
// \xHH, or empty. Qt reads arguments as UTF-8 and puts U+FFFD in place of
// anything else, so such a file name would be opened, or written, under
// another name.
QString argumentNotUtf8(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (FirstNonUtf8Byte(argument) >= 0)
            return EscapedBytes(argument);
    }
    return {};
}

} // namespace

int main(int argc, char *argv[]) {
    // A reader that goes away must not end the tool with no word: the failed
    // write says so and the exit status is 1.
    std::signal(SIGPIPE, SIG_IGN);
    const QString notUtf8 = argumentNotUtf8(argc, argv);
    if (!notUtf8.isEmpty()) {
        fail(QStringLiteral("\"%1\" is not UTF-8; quillo-tool takes file names in UTF-8 only, so that a file "
                            "is never read or written under another name")
                 .arg(notUtf8));
        return 1;
    }
    // As given, before Qt reads them: export and create hand them on.
    std::vector<std::string> commandLine(argv, argv + argc);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillo-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));

    const auto takesKind = [](const Command &c) { return c.lowestKind != 0; };
    const auto takesForce = [](const Command &c) { return c.takesForce; };
    const auto takesPictureChoice = [](const Command &c) { return c.takesPictureChoice; };
    const QString and_ = QStringLiteral("and");
    const QCommandLineOption kindOption(
        QStringLiteral("kind"),
        QStringLiteral("Writes kind K: 1 (drawings; convert only), 2 (drawing models), 3 (mixed models) or 4 "
                       "(note models). For %1.")
            .arg(VerbsThat(takesKind, and_)),
        QStringLiteral("K"));
    const QCommandLineOption forceOption(
        QStringLiteral("force"),
        QStringLiteral("Replaces files already in DIR. For %1.").arg(VerbsThat(takesForce, and_)));
    const QString pictureVerbs = VerbsThat(takesPictureChoice, and_);
    const QCommandLineOption fitOption(
        QStringLiteral("fit"),
        QStringLiteral("Places a picture in the drawing: corner (the default: its top-left 160 x 140 pixels, "
                       "unscaled), inside (scaled to fit, white margins) or fill (scaled to cover, the "
                       "overflow cut off evenly). For %1.")
            .arg(pictureVerbs),
        QStringLiteral("PLACE"));
    const QCommandLineOption ditherOption(
        QStringLiteral("dither"),
        QStringLiteral("Turns grey into black and white by threshold (the default: black below half), bayer4 "
                       "or bayer8 (ordered patterns), floyd (Floyd-Steinberg) or atkinson. For %1.")
            .arg(pictureVerbs),
        QStringLiteral("METHOD"));
    // Qt's own --help-all would list options a command-line tool has no use for.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Shows this help."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Shows the version."));
    const QList<QCommandLineOption> options{kindOption,   forceOption, fitOption,
                                            ditherOption, helpOption,  versionOption};
    QCommandLineParser parser;
    // "-kind" is --kind, never the letters k, i, n and d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(QCoreApplication::arguments()))
        return wrongCall(parser.errorText());
    if (parser.isSet(helpOption))
        return writeOut(HelpText(options).toStdString());
    if (parser.isSet(versionOption))
        return writeOut("quillo-tool " QUILLO_VERSION "\n");

    const QStringList args = parser.positionalArguments();
    const QString allVerbs = VerbsThat([](const Command &) { return true; }, and_);
    if (args.isEmpty())
        return wrongCall(QStringLiteral("No command given; the commands are %1.").arg(allVerbs));
    const Command *command = FindCommand(args.value(0));
    if (command == nullptr)
        return wrongCall(
            QStringLiteral("Unknown command \"%1\"; the commands are %2.").arg(args.value(0), allVerbs));
    CommandCall call{
        .arguments = args.mid(1), .force = parser.isSet(forceOption), .commandLine = std::move(commandLine)};
    const QString countWrong = countProblem(*command, call.arguments);
    if (!countWrong.isEmpty())
        return wrongCall(countWrong);
    // Each option belongs to its commands; anywhere else it is a wrong call.
    const QString verb = QLatin1String(command->name);
    const auto notFor = [&verb](const QString &option, const QString &verbs) {
        return wrongCall(QStringLiteral("%1 is for %2, not %3.").arg(option, verbs, verb));
    };
    if (parser.isSet(kindOption) && !takesKind(*command))
        return notFor(QStringLiteral("--kind"), VerbsThat(takesKind, and_));
    if (call.force && !takesForce(*command))
        return notFor(QStringLiteral("--force"), VerbsThat(takesForce, and_));
    for (const QCommandLineOption *option : {&fitOption, &ditherOption})
        if (parser.isSet(*option) && !takesPictureChoice(*command))
            return notFor(QLatin1String("--") + option->names().constFirst(), pictureVerbs);
    if (parser.isSet(fitOption) && !PlacementFromName(parser.value(fitOption), call.picture.placement))
        return wrongCall(
            QStringLiteral("--fit takes corner, inside or fill, not \"%1\".").arg(parser.value(fitOption)));
    if (parser.isSet(ditherOption) && !MethodFromName(parser.value(ditherOption), call.picture.method))
        return wrongCall(
            QStringLiteral("--dither takes threshold, bayer4, bayer8, floyd or atkinson, not \"%1\".")
                .arg(parser.value(ditherOption)));
    if (parser.isSet(kindOption)) {
        bool ok = false;
        call.kind = parser.value(kindOption).toInt(&ok);
        if (!ok || call.kind < command->lowestKind || call.kind > fkNoteModels) {
            QStringList kinds;
            for (int k = command->lowestKind; k < fkNoteModels; ++k)
                kinds << QString::number(k);
            return wrongCall(QStringLiteral("--kind takes %1 or %2 for %3, not \"%4\".")
                                 .arg(kinds.join(QLatin1String(", ")), QString::number(fkNoteModels), verb,
                                      parser.value(kindOption)));
        }
    }
    return command->run(call);
}
