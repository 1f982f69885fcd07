// dump and info, which both programs run alike: what a model file holds, as
// JSON on standard output. Both read the file record by record and keep none
// of its pictures.

#include "Commands.h"
#include "ModelJson.h"
#include "ModelRecords.h"
#include "ToolOutput.h"

#include <exception>
#include <string>

namespace {

// A file that ends early is read as far as it goes, and said so.
void reportShortfall(const QString &file, const TLoadShortfall &shortfall) {
    if (shortfall.Any())
        fail(file.toStdString() + " ends early: " + std::to_string(shortfall.Incomplete) +
             " item(s) incomplete, " + std::to_string(shortfall.Missing) + " missing");
}

} // namespace

// The dump goes out as it is made: a file that cannot be read to its end
// leaves a part of it on standard output, and the exit status 1 says so.
int RunDump(const CommandCall &call) {
    const QString &file = call.arguments[0];
    TToolOut out;
    try {
        TModelFile model(file.toStdString());
        reportShortfall(file, WriteDumpJson(model, out));
        out.Flush(true);
    } catch (const std::exception &error) {
        fail(ErrorLine(error));
        return 1;
    }
    return 0;
}

int RunInfo(const CommandCall &call) {
    const QString &file = call.arguments[0];
    std::string json;
    try {
        TModelFile model(file.toStdString());
        TLoadShortfall shortfall;
        json = InfoJson(model, shortfall);
        reportShortfall(file, shortfall);
    } catch (const std::exception &error) {
        fail(ErrorLine(error));
        return 1;
    }
    return writeOut(json);
}
