// Coverage-guided fuzzing of the picture decoder (libFuzzer): the bytes a paste
// or quillo-tool create reads, with the MIME type they came under.
//
// The first byte picks the MIME type, the rest are the picture. Every input
// must give either a corner of at most 160 x 140 pixels, which reduces to a
// drawing, or an EPictureError; and likewise the whole picture, as Import
// Picture and quillo-tool create --fit read it, which is then placed, scaled
// and converted. Anything else (a crash, a sanitizer report, an allocation
// beyond -malloc_limit_mb, a run beyond -timeout) is a fault. A PNG's chunk
// checksums are mended after each mutation (LLVMFuzzerCustomMutator).

#include "PictureConvert.h"
#include "PictureDecode.h"
#include "PictureImage.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <zlib.h>

namespace {

const char *const MimeTypes[] = {
    "image/png",    "image/bmp", "image/gif",    "image/jpeg", "image/x-portable-pixmap",
    "image/x-icon", "",          "image/svg+xml"};

[[noreturn]] void wrong(const char *what) {
    std::fprintf(stderr, "picture decoder: %s\n", what);
    std::abort();
}

// Mutated at random, a PNG's chunks almost never keep the checksum that ends
// each of them, and libpng refuses such a chunk before its contents reach the
// code behind it. After each mutation every whole chunk of a PNG gets a
// matching checksum again, except in one mutation of eight, which keeps the
// refusal of a wrong checksum in reach.
void mendPngChecksums(std::uint8_t *png, std::size_t size) {
    static const std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < sizeof Signature || std::memcmp(png, Signature, sizeof Signature) != 0)
        return;
    // Each chunk: its data's length (4 bytes, big-endian), type (4), data, checksum (4).
    constexpr std::size_t LengthBytes = 4, TypeBytes = 4, ChecksumBytes = 4;
    for (std::size_t at = sizeof Signature; size - at >= LengthBytes + TypeBytes + ChecksumBytes;) {
        const std::uint32_t length = std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
                                     std::uint32_t(png[at + 2]) << 8 | std::uint32_t(png[at + 3]);
        const std::size_t typed = at + LengthBytes;
        if (length > size - typed - TypeBytes - ChecksumBytes)
            return; // a chunk cut off by the end
        const std::size_t end = typed + TypeBytes + length;
        const uLong checksum = crc32(crc32(0, Z_NULL, 0), png + typed, uInt(TypeBytes + length));
        for (int i = 0; i < 4; ++i)
            png[end + std::size_t(i)] = std::uint8_t(checksum >> (24 - 8 * i));
        at = end + ChecksumBytes;
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
    // The first byte picks the MIME type; the picture follows.
    if (mutated > 1 && seed % 8 != 0)
        mendPngChecksums(data + 1, mutated - 1);
    return mutated;
}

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
