#include "Commands.h"

#include <array>

namespace {

// Every verb, in the order the help lists them.
const std::array<const Command *, 5> commands = {&DumpCommand, &InfoCommand, &ConvertCommand, &ExportCommand,
                                                 &CreateCommand};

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
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// "  name    description", the description wrapped in its column.
QString row(const QString &name, const QString &description) {
    const QString indent(DescriptionColumn, QLatin1Char(' '));
    QString text = QLatin1String("  ") + name;
    if (text.size() < DescriptionColumn - 1)
        text += QString(DescriptionColumn - text.size(), QLatin1Char(' '));
    else
        text += QLatin1Char('\n') + indent;
    text += wrapped(description, HelpWidth - DescriptionColumn).join(QLatin1Char('\n') + indent);
    return text + QLatin1Char('\n');
}

} // namespace

const Command *FindCommand(QStringView name) {
    for (const Command *command : commands)
        if (name == QLatin1String(command->name))
            return command;
    return nullptr;
}

QString HelpText(const QList<QCommandLineOption> &options) {
    QString help = QStringLiteral("Usage: quillo-tool COMMAND [OPTION...] FILE...\n"
                                  "Reads, converts and writes Quillo model files.\n"
                                  "\nCommands:\n");
    for (const Command *command : commands)
        help += row(QLatin1String(command->usage), QString::fromUtf8(command->summary));
    help += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString name = names.join(QLatin1String(", "));
        if (!option.valueName().isEmpty())
            name += QLatin1Char(' ') + option.valueName();
        help += row(name, option.description());
    }
    help += QStringLiteral("\nExit status: 0 done, 1 a file could not be read or written, 2 a wrong call.\n");
    return help;
}

QString VerbsThat(bool (*takes)(const Command &), const QString &lastJoin) {
    QStringList names;
    for (const Command *command : commands)
        if (takes(*command))
            names += QLatin1String(command->name);
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return names.isEmpty()
               ? last
               : names.join(QLatin1String(", ")) + QLatin1Char(' ') + lastJoin + QLatin1Char(' ') + last;
}
