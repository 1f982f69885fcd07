// dump and info: what a model file holds, as JSON on standard output.

#include "Commands.h"
#include "ModelJson.h"
#include "QuilloCmp.h"
#include "ToolOutput.h"

#include <exception>
#include <string>

namespace {

// Loads file and prints what print makes of the store; a file that ends early
// is read as far as it goes, and said so.
int printLoaded(const QString &file, std::string (*print)(const TQuilloDrawingDB &)) {
    TQuilloDrawingDB db;
    db.SetInputFile(file.toStdString());
    try {
        db.LoadFile();
    } catch (const std::exception &error) {
        fail(error.what());
        return 1;
    }
    if (const TLoadShortfall &shortfall = db.LoadShortfall(); shortfall.Any())
        fail(file.toStdString() + " ends early: " + std::to_string(shortfall.Incomplete) +
             " item(s) incomplete, " + std::to_string(shortfall.Missing) + " missing");
    return writeOut(print(db));
}

int runDump(const CommandCall &call) {
    return printLoaded(call.arguments[0], DumpJson);
}

int runInfo(const CommandCall &call) {
    return printLoaded(call.arguments[0], InfoJson);
}

} // namespace

const Command DumpCommand{
    "dump", "dump FILE", "everything the file holds, as JSON", 1, 1, 0, false, runDump,
};

const Command InfoCommand{
    "info", "info FILE", "how many entries, drawings, notes and pictures", 1, 1, 0, false, runInfo,
};
