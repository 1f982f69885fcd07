// Coverage-guided fuzzing of the picture decoder (libFuzzer): the bytes a paste
// or quillo-tool create reads, with the MIME type they came under.
//
// The first byte picks the MIME type, the rest are the picture. Every input
// must give either a corner of at most 160 x 140 pixels, which reduces to a
// drawing, or an EPictureError; anything else (a crash, a sanitizer report, an
// allocation beyond -malloc_limit_mb, a run beyond -timeout) is a fault.

#include "PictureCorner.h"
#include "PictureImage.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

const char *const MimeTypes[] = {
    "image/png",    "image/bmp", "image/gif",    "image/jpeg", "image/x-portable-pixmap",
    "image/x-icon", "",          "image/svg+xml"};

[[noreturn]] void wrong(const char *what) {
    std::fprintf(stderr, "picture decoder: %s\n", what);
    std::abort();
}

} // namespace

// Qt's readers warn about every damaged picture; the fuzzer's output is for faults.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QString mimeType = QString::fromLatin1(MimeTypes[data[0] % std::size(MimeTypes)]);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QImage corner;
    try {
        corner = DecodePictureCorner(bytes, mimeType);
    } catch (const EPictureError &) {
        return 0;
    }
    if (corner.isNull() || corner.width() < 1 || corner.height() < 1)
        wrong("an empty corner instead of an error");
    if (corner.width() > 160 || corner.height() > 140)
        wrong("a corner larger than a drawing");
    (void)ImageToPicture(corner);
    return 0;
}
