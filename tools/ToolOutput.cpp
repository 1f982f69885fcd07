#include "ToolOutput.h"

#include "AnsiText.h"
#include "ItemNames.h"
#include "ModelFileSave.h"
#include "ModelWriter.h"
#include "PdbFormat.h"
#include "QuilloErrors.h"
#include "RegularFiles.h"
#include "StorePaths.h"
#include "TextFiles.h"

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

QString quoted(std::string_view bytes) {
    return QLatin1Char('"') + EscapedBytes(QByteArrayView(bytes.data(), qsizetype(bytes.size()))) +
           QLatin1Char('"');
}

} // namespace

QString ReadFailure(const std::exception &error) {
    const auto *open = dynamic_cast<const EFOpenError *>(&error);
    if (open == nullptr || open->Path().empty())
        return FromStorePath(error.what());
    const QString path = FromStorePath(open->Path());
    if (open->IsNotAQuilloFile()) {
        const std::string &header = open->HeaderBytes();
        QString why;
        if (header.size() >= Pdb::TypeOffset + Pdb::CodeLength)
            why = QStringLiteral("type and creator at offset %1 read %2")
                      .arg(Pdb::TypeOffset)
                      .arg(quoted(std::string_view(header).substr(Pdb::TypeOffset, Pdb::CodeLength)));
        else if (header.empty())
            why = QStringLiteral("the file is empty");
        else
            why = QStringLiteral(
                      "the file is only %1 long, too short to hold the type and creator at offset %2")
                      .arg(header.size() == 1 ? QStringLiteral("1 byte")
                                              : QStringLiteral("%1 bytes").arg(header.size()))
                      .arg(Pdb::TypeOffset);
        return QStringLiteral("%1 is not a Quillo model file (%2)").arg(path, why);
    }
    QString why;
    if (open->SystemError() != 0)
        why = SystemError(open->SystemError());
    else if (open->FileType() != 0)
        why = NotRegularReason(static_cast<mode_t>(open->FileType()));
    return why.isEmpty() ? FromStorePath(error.what())
                         : FromStorePath(error.what()) + QStringLiteral(": ") + why;
}

namespace {

// Empty when text went out whole, else why not.
std::string writeStandardOutput(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return {};
    return "Cannot write to standard output: " + SystemError(errno != 0 ? errno : EIO).toStdString();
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

void listCutNames(const QString &heading, const std::vector<TCutName> &names) {
    if (names.empty())
        return;
    fail(heading);
    for (const TCutName &name : names)
        std::fprintf(stderr, "  \"%s\" -> \"%s\"\n", NameInMessage(name.whole).toLocal8Bit().constData(),
                     NameInMessage(name.kept).toLocal8Bit().constData());
}

void listCutNames(const TQuilloDrawingDB &db, TFileKind kind) {
    std::vector<TCutName> names;
    for (const std::string &name : NamesCutBy(db, kind))
        names.push_back({FromAnsi(name), FromAnsi(std::string_view(name).substr(0, Pdb::NameFieldLength))});
    listCutNames(QStringLiteral("Kind %1 keeps names of at most %2 bytes; these were cut:")
                     .arg(int(kind))
                     .arg(Pdb::NameFieldLength),
                 names);
}

int saveModel(const TQuilloDrawingDB &db, TFileKind kind, const QString &out) {
    const QString failure = SaveModelFile(db, kind, out);
    if (!failure.isEmpty()) {
        fail(QStringLiteral("Cannot write %1: %2").arg(out, failure));
        return 1;
    }
    listCutNames(db, kind);
    return 0;
}
