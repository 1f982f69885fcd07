// The table of quillo-tool's verbs, and the help made from it.

#include "Commands.h"
#include "FileKind.h"

#include <array>

namespace {

// Every verb, in the order the help lists them.
const std::array<Command, 5> commands = {{
    {.name = "dump",
     .usage = "dump FILE",
     .summary = "Prints everything FILE holds, as JSON.",
     .leastArguments = 1,
     .mostArguments = 1,
     .run = RunDump},
    {.name = "info",
     .usage = "info FILE",
     .summary = "Prints FILE's kind and how many entries, drawings, notes and pictures it holds, as JSON.",
     .leastArguments = 1,
     .mostArguments = 1,
     .run = RunInfo},
    {.name = "convert",
     .usage = "convert IN OUT",
     .summary = "Writes IN's items to OUT as the editor saves them: in IN's own kind when it can hold them, "
                "otherwise in kind 3, or in the kind --kind names. Lists the names that kinds 2-4 cut to 16 "
                "bytes. OUT's name without extension becomes the database name.",
     .leastArguments = 2,
     .mostArguments = 2,
     .lowestKind = fkDrawings,
     .run = RunConvert},
    {.name = "export",
     .usage = "export FILE DIR",
     .summary = "Writes every drawing of FILE to DIR as a 160 x 140 one-bit PNG and every note as a UTF-8 "
                "text file, named NNN-name.png or NNN-name.txt (NNN: the item's position), and lists them in "
                "DIR/index.json. Keeps files already there unless --force is given.",
     .leastArguments = 2,
     .mostArguments = 2,
     .takesForce = true,
     .run = RunExport},
    {.name = "create",
     .usage = "create OUT ITEM...",
     .summary =
         "Writes a new model file OUT (kind 3, or the kind --kind names) holding the ITEMs in order: "
         "a .txt file becomes a note (UTF-8, or UTF-16 with a byte order mark), any other file a "
         "drawing (a picture, cut to 160 x 140 and made black and white, or as --fit and --dither "
         "say), named by its file name cut to 15 characters. A folder written by export gives back its "
         "items and names (cut to 16 characters). Lists the names it cut.",
     .leastArguments = 2,
     .mostArguments = Command::AnyNumber,
     .lowestKind = fkDrawingModels,
     .takesPictureChoice = true,
     .run = RunCreate},
}};

// The help fits a terminal of 80 columns with one to spare, as Qt's own does.
constexpr qsizetype HelpWidth = 79;
// Where every description begins; a longer name gets a line of its own.
constexpr qsizetype DescriptionColumn = 22;

// text broken at spaces into lines of at most width characters (a longer word
// stands alone).
QStringList wrapped(const QString &text, qsizetype width) {
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 counts the space that would join word to line. At width 57, a line of 50 takes a
        // word of 6 (50 + 1 + 6 = 57), but a word of 7 starts the next line. The isEmpty test
        // keeps an overlong first word from leaving an empty line above it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is still pending when the words run out. Empty text gives an empty list, not
    // one empty line.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// "  name    description", the description wrapped in its column.
QString row(const QString &name, const QString &description) {
    const QString indent(DescriptionColumn, QLatin1Char(' '));
    QString text = QLatin1String("  ") + name;
    // Two spaces at least must part name from description. A name of 18 characters, such as
    // "create OUT ITEM...", makes text 20 long and gets 2 spaces to reach column 22; one of 19
    // makes it 21, so the description starts on the next line.
    if (text.size() < DescriptionColumn - 1)
        text += QString(DescriptionColumn - text.size(), QLatin1Char(' '));
    else
        text += QLatin1Char('\n') + indent;
    // Each description line has 79 - 22 = 57 characters. The first already stands at its column,
    // so the indent goes only between lines.
    text += wrapped(description, HelpWidth - DescriptionColumn).join(QLatin1Char('\n') + indent);
    return text + QLatin1Char('\n');
}

} // namespace

// Matches the whole name, case included, so "Dump" finds nothing. The pointer leads into the
// constant table: it stays valid while the program runs, and the caller must not delete it.
const Command *FindCommand(QStringView name) {
    for (const Command &command : commands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

QString HelpText(const QList<QCommandLineOption> &options) {
    QString help = QStringLiteral("Usage: quillo-tool COMMAND [OPTION...] FILE...\n"
                                  "Reads, converts and writes Quillo model files.\n"
                                  "\nCommands:\n");
    // usage is read as Latin-1, one character per byte, which keeps the column count right only
    // while it is plain ASCII; summary may hold any UTF-8.
    for (const Command &command : commands)
        help += row(QLatin1String(command.usage), QString::fromUtf8(command.summary));
    help += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption &option : options) {
        QStringList names;
        // One-letter names take one dash, longer ones two: the names "h" and "help" become "-h,
        // --help".
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString name = names.join(QLatin1String(", "));
        // The value's name stands once, after the last of the option's names; an option without a
        // value has an empty one and adds nothing.
        if (!option.valueName().isEmpty())
            name += QLatin1Char(' ') + option.valueName();
        help += row(name, option.description());
    }
    help += QStringLiteral("\nExit status: 0 done, 1 a file could not be read or written, 2 a wrong call.\n");
    return help;
}

// takes is a plain function pointer, so a lambda passed here cannot capture anything. lastJoin
// comes without spaces around it, as they are added below.
QString VerbsThat(bool (*takes)(const Command &), const QString &lastJoin) {
    QStringList names;
    for (const Command &command : commands)
        if (takes(command))
            names += QLatin1String(command.name);
    // The last name is taken out first, so an empty list below means that at most one verb
    // matched: none gives an empty string, one its bare name. With "convert" and "create" and
    // lastJoin "and", names keeps "convert" and the result is "convert and create".
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return names.isEmpty()
               ? last
               : names.join(QLatin1String(", ")) + QLatin1Char(' ') + lastJoin + QLatin1Char(' ') + last;
}
