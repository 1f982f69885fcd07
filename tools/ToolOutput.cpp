#include "ToolOutput.h"

#include "Ansi.h"
#include "ModelWriter.h"
#include "PdbFormat.h"
#include "RegularFiles.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <vector>

void fail(std::string_view message) {
    std::fprintf(stderr, "quillo-tool: %.*s\n", static_cast<int>(message.size()), message.data());
}

void fail(const QString &message) {
    fail(message.toLocal8Bit().toStdString());
}

namespace {

// Empty when text went out whole, else why not.
std::string writeStandardOutput(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return {};
    return "cannot write to standard output: " + SystemError(errno != 0 ? errno : EIO).toStdString();
}

constexpr std::size_t OutputPiece = std::size_t{64} * 1024;

} // namespace

int writeOut(std::string_view text) {
    const std::string failure = writeStandardOutput(text);
    if (failure.empty())
        return 0;
    fail(failure);
    return 1;
}

void TToolOut::Flush(bool all) {
    if (m_buffer.empty() || (!all && m_buffer.size() < OutputPiece))
        return;
    const std::string failure = writeStandardOutput(m_buffer);
    m_buffer.clear();
    if (!failure.empty())
        throw std::runtime_error(failure);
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
