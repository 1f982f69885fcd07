/*
 * Sends the tool's results to standard output and its complaints to standard error. Whole texts
 * and buffered pieces share one checked write; a failure becomes exit status 1 for the first and
 * an exception for the second. Saving a model folds a returned reason and a thrown write error
 * into one message, and lists cut names only after success.
 */
#include "ToolOutput.h"

#include "AnsiText.h"
#include "ErrorText.h"
#include "FileErrors.h"
#include "ItemNames.h"
#include "ModelFileSave.h"
#include "ModelWriter.h"
#include "PdbFormat.h"
#include "QuilloErrors.h"
#include "StorePaths.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

void fail(std::string_view message) {
    // The precision bounds the print, since a string_view need not end in a null byte.
    std::fprintf(stderr, "quillo-tool: %.*s\n", static_cast<int>(message.size()), message.data());
}

void fail(const QString &message) {
    fail(message.toLocal8Bit().toStdString());
}

QString ErrorLine(const std::exception &error) {
    if (const auto *store = dynamic_cast<const EStoreError *>(&error))
        return ToolLine(store->Info());
    if (const auto *file = dynamic_cast<const EFileError *>(&error))
        return ToolLine(file->Info());
    return FromStorePath(error.what());
}

namespace {

// Empty when text went out whole, else why not.
std::string writeStandardOutput(std::string_view text) {
    // Cleared so that an older error is not reported; if the failed write sets none, EIO stands
    // in.
    errno = 0;
    // fwrite may only fill stdio's buffer, so a full disk can first show at fflush.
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
    // Without all, 65535 bytes wait and 65536 go out.
    if (m_buffer.empty() || (!all && m_buffer.size() < OutputPiece))
        return;
    const std::string failure = writeStandardOutput(m_buffer);
    // Emptied before the throw, so a later Flush cannot repeat text that partly went out.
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
    // Cut as bytes before conversion, because the limit counts bytes, not QString characters.
    for (const std::string &name : NamesCutBy(db, kind))
        names.push_back({FromAnsi(name), FromAnsi(std::string_view(name).substr(0, Pdb::NameFieldLength))});
    listCutNames(QStringLiteral("Kind %1 keeps names of at most %2 bytes; these were cut:")
                     .arg(int(kind))
                     .arg(Pdb::NameFieldLength),
                 names);
}

int saveModel(const TQuilloDrawingDB &db, TFileKind kind, const QString &out) {
    std::optional<TFileReason> failure;
    try {
        failure = SaveModelFile(db, kind, out);
    } catch (const EWriteError &error) {
        failure = TFileReason{.Code = TFileReasonCode::Store, .Store = error.Info()};
    }
    if (failure) {
        fail(ToolLine(
            TFileError{.Code = TFileErrorCode::CannotSave, .Path = out, .Reason = std::move(*failure)}));
        return 1;
    }
    // Cut names are only reported; the status stays 0.
    listCutNames(db, kind);
    return 0;
}
