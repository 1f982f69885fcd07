#include "Commands.h"

#include <array>

namespace {

// Every verb, in the order the help lists them.
const std::array<const Command *, 5> commands = {&DumpCommand, &InfoCommand, &ConvertCommand, &ExportCommand,
                                                 &CreateCommand};

} // namespace

const Command *FindCommand(QStringView name) {
    for (const Command *command : commands)
        if (name == QLatin1String(command->name))
            return command;
    return nullptr;
}

QString CommandsHelp() {
    // Where every summary line begins; a longer usage gets a line of its own.
    constexpr qsizetype SummaryColumn = 20;
    const QString indent(SummaryColumn, QLatin1Char(' '));
    QString help;
    for (const Command *command : commands) {
        if (!help.isEmpty())
            help += QLatin1Char('\n');
        QString usage = QLatin1String("  ") + QLatin1String(command->usage);
        usage += usage.size() < SummaryColumn ? QString(SummaryColumn - usage.size(), QLatin1Char(' '))
                                              : QLatin1Char('\n') + indent;
        help += usage +
                QString::fromUtf8(command->summary).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
    }
    return help;
}

QStringList VerbsThat(bool (*takes)(const Command &)) {
    QStringList names;
    for (const Command *command : commands)
        if (takes(*command))
            names += QLatin1String(command->name);
    return names;
}
