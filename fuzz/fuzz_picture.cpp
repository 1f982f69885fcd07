// Coverage-guided fuzzing of the picture decoder (libFuzzer): the bytes a paste
// or quillo-tool create reads, with the MIME type they came under.
//
// The first byte picks the MIME type, the rest are the picture. Every input
// must give either a corner of at most 160 x 140 pixels, which reduces to a
// drawing, or an EPictureError; and likewise the whole picture, as Import
// Picture and quillo-tool create --fit read it, which is then placed, scaled
// and converted. Anything else (a crash, a sanitizer report, an allocation
// beyond -malloc_limit_mb, a run beyond -timeout) is a fault.

#include "PictureConvert.h"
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
    try {
        const QImage corner = DecodePictureCorner(bytes, mimeType);
        if (corner.isNull() || corner.width() < 1 || corner.height() < 1)
            wrong("an empty corner instead of an error");
        if (corner.width() > 160 || corner.height() > 140)
            wrong("a corner larger than a drawing");
        (void)ImageToPicture(corner);
    } catch (const EPictureError &) {
    }

    // The whole picture, needed at a drawing's size (so a large JPEG decodes
    // reduced, as the dialog asks for it), placed by the first byte's other
    // bits and converted by one method of five: each input stays quick.
    const QSize drawing(160, 140);
    QImage whole;
    try {
        whole = DecodeWholePicture(bytes, mimeType, drawing);
    } catch (const EPictureError &) {
        return 0;
    }
    if (whole.isNull() || whole.width() < 1 || whole.height() < 1)
        wrong("an empty picture instead of an error");
    // Placing works the same on any size; on a picture of millions of pixels
    // it would only slow the search for inputs that reach new code.
    if (qint64(whole.width()) * whole.height() > 1024 * 1024)
        return 0;
    TPrepareSettings prepare;
    prepare.Placement = (data[0] >> 3) % 2 ? TPlacement::Fill : TPlacement::Inside;
    TConvertSettings settings;
    settings.Method = TDitherMethod((data[0] >> 4) % 5);
    const PictureOps::TPixelBlock block = ConvertPicture(TPreparedPicture(whole, prepare), settings);
    if (block.Width != drawing.width() || block.Height != drawing.height())
        wrong("a conversion of another size than the drawing");
    return 0;
}
