// Coverage-guided fuzzing of the text quillo-tool reads from outside
// (libFuzzer): note files and the index.json of an export folder.
//
// The first byte picks which. A note file must be taken whole or refused:
// what is taken holds no NUL, and when its bytes are UTF-8 (no byte order
// mark) it is exactly what a strict UTF-8 decoder gives. An index must give
// items whose files are plain names in the folder, and no NUL in a name or
// text, or be refused.

#include "ExportIndex.h"
#include "TextFiles.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void wrong(const char *what) {
    std::fprintf(stderr, "text reader: %s\n", what);
    std::abort();
}

// Neither a note's text nor an index is refused with words from outside: a
// reason still Reported afterwards is one that was never given.

void checkNote(const QByteArray &bytes) {
    TFileReason error{.Code = TFileReasonCode::Reported};
    const std::optional<QString> text = DecodeNoteFile(bytes, &error);
    if (!text) {
        if (error.Code == TFileReasonCode::Reported)
            wrong("a refusal without a reason");
        return;
    }
    if (text->contains(QChar(0)))
        wrong("a NUL taken into a note");
    const bool bom =
        bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!bom) {
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString expected = strict.decode(bytes);
        if (strict.hasError() || expected != *text)
            wrong("UTF-8 taken other than a strict decoder takes it");
    }
}

void checkIndex(const QByteArray &bytes) {
    TFileReason error{.Code = TFileReasonCode::Reported};
    const auto items = ParseExportIndex(bytes, 0, &error);
    if (!items) {
        if (error.Code == TFileReasonCode::Reported)
            wrong("a refusal without a reason");
        return;
    }
    for (const TIndexItem &item : *items)
        if (item.file.isEmpty() || item.file.startsWith(QLatin1Char('.')) ||
            item.file.contains(QLatin1Char('/')) || item.file.contains(QLatin1Char('\\')))
            wrong("an index item that is not a plain file of its folder");
    for (const TIndexItem &item : *items)
        if (item.name.contains(QChar(0)) || item.file.contains(QChar(0)) ||
            (item.exactText && item.exactText->contains(QChar(0))))
            wrong("a NUL taken into an index item");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] & 1)
        checkIndex(bytes);
    else
        checkNote(bytes);
    return 0;
}
