#include "ToolOutput.h"

#include "Ansi.h"
#include "ModelWriter.h"
#include "PdbFormat.h"
#include "RegularFiles.h"

#include <cerrno>
#include <cstdio>
#include <vector>

void fail(std::string_view message) {
    std::fprintf(stderr, "quillo-tool: %.*s\n", static_cast<int>(message.size()), message.data());
}

void fail(const QString &message) {
    fail(message.toLocal8Bit().toStdString());
}

int writeOut(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    fail("cannot write to standard output: " + SystemError(errno != 0 ? errno : EIO).toStdString());
    return 1;
}

void listCutNames(const TQuilloDrawingDB &db, TFileKind kind) {
    const std::vector<std::string> cut = NamesCutBy(db, kind);
    if (cut.empty())
        return;
    fail("kind " + std::to_string(kind) + " keeps names of at most " + std::to_string(Pdb::NameFieldLength) +
         " bytes; these were cut:");
    for (const std::string &name : cut)
        std::fprintf(stderr, "  %s -> %s\n", AnsiToUtf8(name).c_str(),
                     AnsiToUtf8(name.substr(0, Pdb::NameFieldLength)).c_str());
}
