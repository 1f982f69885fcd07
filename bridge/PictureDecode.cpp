#include "PictureDecode.h"

#include "ErrorText.h"
#include "PdbFormat.h"
#include "PictureConvert.h"

#include <QBuffer>
#include <QImageReader>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

const QRect Corner(0, 0, Pdb::PictureWidth, Pdb::PictureHeight);

// A picture of width x height pixels, refused for the reason code gives.
EPictureError tooLarge(TFileReasonCode code, qint64 width, qint64 height) {
    return EPictureError({.Code = code, .Number = width, .Other = height});
}

EPictureError refused(TFileReasonCode code) {
    return EPictureError({.Code = code});
}

// A picture decoded whole must fit the allocation limit at 32 bits a pixel,
// whether or not its reader checks the limit itself, and its sides
// MaxDecodedPictureSide: a decoder's time grows with its rows as well as its
// bytes.
void refuseBeyondLimit(qint64 width, qint64 height) {
    if (width > MaxDecodedPictureSide || height > MaxDecodedPictureSide)
        throw tooLarge(TFileReasonCode::PictureSideBeyondDecodeLimit, width, height);
    if (width * height * 4 > qint64(MaxDecodedPictureMegabytes) * 1024 * 1024)
        throw tooLarge(TFileReasonCode::PictureBeyondDecodeLimit, width, height);
}

// ---- PNG, through libpng ----------------------------------------------------
//
// libpng reports errors by longjmp to the setjmp of the function that called
// it. A longjmp skips destructors, so the two functions that set one
// (readPngHeader and readPngRows) keep only plain data of their own, and
// everything with a destructor (the libpng structures' owner, the row buffer,
// the corner image) lives in their caller, which libpng never jumps across.

// The bytes libpng reads, and the message of the error that stopped it.
struct PngInput {
    const unsigned char *data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    char error[160] = {};
};

void readPngInput(png_structp png, png_bytep out, std::size_t length) {
    auto *input = static_cast<PngInput *>(png_get_io_ptr(png));
    if (length > input->size - input->at)
        png_error(png, "the data ends before the picture does");
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto *input = static_cast<PngInput *>(png_get_error_ptr(png));
    std::snprintf(input->error, sizeof input->error, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Owns libpng's structures; destroyed outside any frame libpng may jump to.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    int channels = 0;
};

// Ancillary chunks that libpng would otherwise read and keep (texts, colour
// profiles, palettes for other screens) are skipped; a drawing needs only the
// pixels and their transparency.
const png_byte KeptChunks[] = {'t', 'R', 'N', 'S', '\0'};
// Each chunk libpng keeps in memory, and how many it keeps.
constexpr png_alloc_size_t MaxPngChunkBytes = 1024 * 1024;
constexpr png_uint_32 MaxPngChunks = 64;

// Reads the chunks up to the image data. Returns false (the reason in the
// input's error) when libpng refuses them.
bool readPngHeader(PngReader *reader, PngInput *input, PngHeader *header) {
    png_structp png = reader->png;
    png_infop info = reader->info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Wider rows than a row of MaxPngRowBytes at 4 bytes a pixel are refused at
    // once; the exact bound, which depends on the bit depth, is checked later.
    png_set_user_limits(png, png_uint_32(MaxPngRowBytes / 4), PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, MaxPngChunkBytes);
    png_set_chunk_cache_max(png, MaxPngChunks);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, KeptChunks, 1);
    png_set_read_fn(png, input, readPngInput);
    png_read_info(png, info);
    png_get_IHDR(png, info, &header->width, &header->height, &header->depth, &header->colourType,
                 &header->interlace, nullptr, nullptr);
    header->channels = png_get_channels(png, info);
    return true;
}

// Decodes the corner's rows into `corner` (RGBA, 8 bits a channel, `stride`
// bytes a line, `cornerWidth` x `cornerHeight` pixels), through `row`, which
// holds one whole row of the picture at 4 bytes a pixel. Returns false (the
// reason in the input's error) when the data is damaged or ends too soon.
bool readPngRows(PngReader *reader, const PngHeader *header, unsigned char *row, unsigned char *corner,
                 std::size_t stride, png_uint_32 cornerWidth, png_uint_32 cornerHeight) {
    png_structp png = reader->png;
    png_infop info = reader->info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Every kind of pixel becomes 8-bit RGBA: palettes and grey expanded,
    // transparency made alpha, 16-bit samples scaled.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{header->width} * 4)
        png_error(png, "unexpected row size");

    if (header->interlace == PNG_INTERLACE_NONE) {
        for (png_uint_32 y = 0; y < cornerHeight; ++y) {
            png_read_row(png, row, nullptr);
            std::memcpy(corner + y * stride, row, std::size_t{cornerWidth} * 4);
        }
        return true;
    }
    // Seven passes, each a smaller picture of every 8th, 4th or 2nd pixel;
    // their pixels go to their places in the corner. The last pass holds the
    // odd rows, in order, so it ends as soon as the corner's rows are done.
    for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
        if (PNG_PASS_COLS(header->width, pass) == 0)
            continue; // libpng skips a pass without pixels
        const png_uint_32 rows = PNG_PASS_ROWS(header->height, pass);
        for (png_uint_32 r = 0; r < rows; ++r) {
            const png_uint_32 y = PNG_ROW_FROM_PASS_ROW(r, pass);
            if (y >= cornerHeight && pass == PNG_INTERLACE_ADAM7_PASSES - 1)
                return true;
            png_read_row(png, row, nullptr);
            if (y >= cornerHeight)
                continue;
            for (png_uint_32 c = 0;; ++c) {
                const png_uint_32 x = PNG_COL_FROM_PASS_COL(c, pass);
                if (x >= cornerWidth)
                    break;
                std::memcpy(corner + y * stride + std::size_t{x} * 4, row + std::size_t{c} * 4, 4);
            }
        }
    }
    return true;
}

// The picture's top-left corner, or with `whole` all of it (which must then
// fit the allocation limit that bounds Qt's readers).
QImage pngPicture(const QByteArray &bytes, bool whole) {
    PngInput input;
    input.data = reinterpret_cast<const unsigned char *>(bytes.constData());
    input.size = static_cast<std::size_t>(bytes.size());
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, onPngError, onPngWarning);
    if (reader.png)
        reader.info = png_create_info_struct(reader.png);
    if (!reader.png || !reader.info)
        throw std::bad_alloc();

    const auto failed = [&input] {
        return EPictureError(
            {.Code = TFileReasonCode::PngUnreadable, .Detail = QString::fromUtf8(input.error)});
    };
    PngHeader header;
    if (!readPngHeader(&reader, &input, &header))
        throw failed();

    // libpng works on a whole row, at up to 8 bytes a pixel, to give its first pixels.
    const qsizetype width = header.width;
    const qsizetype height = header.height;
    const qsizetype workBytesPerPixel = header.depth == 16 ? 8 : 4;
    if (width * workBytesPerPixel > MaxPngRowBytes)
        throw tooLarge(TFileReasonCode::PngTooWide, width, height);
    if (header.interlace != PNG_INTERLACE_NONE) {
        // Each row costs libpng about as much as 64 bytes of data besides its own.
        const qsizetype rowCost = (width * header.channels * header.depth + 7) / 8 + 1 + 64;
        if (height > MaxInterlacedPngBytes / rowCost)
            throw tooLarge(TFileReasonCode::InterlacedPngTooLarge, width, height);
    }

    if (whole)
        refuseBeyondLimit(width, height);

    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    const png_uint_32 cornerWidth =
        whole ? header.width : std::min<png_uint_32>(header.width, Pdb::PictureWidth);
    const png_uint_32 cornerHeight =
        whole ? header.height : std::min<png_uint_32>(header.height, Pdb::PictureHeight);
    QImage corner(int(cornerWidth), int(cornerHeight), QImage::Format_RGBA8888);
    if (corner.isNull())
        throw std::bad_alloc();
    if (!readPngRows(&reader, &header, row.data(), corner.bits(), std::size_t(corner.bytesPerLine()),
                     cornerWidth, cornerHeight))
        throw failed();
    // A whole picture stays in libpng's order of bytes, which the conversion
    // reads as it is: a copy of a large picture costs more than the rest.
    return whole ? corner : corner.convertToFormat(QImage::Format_ARGB32);
}

bool isPng(const QByteArray &bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) == 0;
}

// ---- Every other format, through Qt ----------------------------------------

bool isReadFormat(const QByteArray &format) {
    return ReadPictureFormats().contains(format.toLower());
}

// libjpeg holds a whole progressive JPEG in memory before the corner's rows
// come out, past Qt's allocation limit: 20 000 x 20 000 pixels took 780 MB and
// 4 s. JPEGMEM, which libjpeg reads each time a reading starts, bounds that
// memory to the same limit; a value set from outside is kept.
void boundJpegMemory() {
    static const bool bounded = [] {
        if (!qEnvironmentVariableIsSet("JPEGMEM"))
            qputenv("JPEGMEM", QByteArray::number(MaxDecodedPictureMegabytes) + 'M');
        return true;
    }();
    (void)bounded;
}

// Sets QImageReader's allocation limit for one reading and puts the old one back.
class AllocationLimit {
public:
    explicit AllocationLimit(int megabytes) : m_previous(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

private:
    int m_previous;
};

// A GIF's screen and each of its frames, as far as they reach on the screen,
// must fit the allocation limit: Qt's reader fills a picture of the screen's
// size, or of the first frame's when the screen is empty (0 x 0), and a
// 35-byte GIF so made asked for 5 600 x 5 600 pixels. The blocks are walked,
// never decoded; the walk ends where the bytes end or stop being a GIF.
void refuseGifBeyondLimit(const QByteArray &bytes) {
    const auto byte = [&bytes](qsizetype i) { return int(quint8(bytes[i])); };
    const auto number = [&byte](qsizetype i) { return byte(i) | byte(i + 1) << 8; }; // little-endian
    // Signature (6), screen width and height, flags, background, aspect ratio.
    constexpr qsizetype ScreenEnd = 6 + 7;
    // Separator, left, top, width, height, flags.
    constexpr qsizetype FrameHeaderLength = 1 + 4 * 2 + 1;
    const auto colourTableLength = [](int flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
    if (bytes.size() < ScreenEnd)
        return;
    refuseBeyondLimit(number(6), number(8));
    qsizetype at = ScreenEnd + colourTableLength(byte(10));
    const auto skipSubBlocks = [&] {
        while (at < bytes.size()) {
            const int length = byte(at);
            at += 1 + length;
            if (length == 0)
                return;
        }
    };
    while (at < bytes.size()) {
        const int block = byte(at);
        if (block == 0x21) { // an extension: its label, then its data
            at += 2;
            skipSubBlocks();
        } else if (block == 0x2C && bytes.size() - at >= FrameHeaderLength) {
            refuseBeyondLimit(qint64(number(at + 1)) + number(at + 5),
                              qint64(number(at + 3)) + number(at + 7));
            at += FrameHeaderLength + colourTableLength(byte(at + 9)) + 1; // and the LZW code size
            skipSubBlocks();
        } else {
            return; // the trailer, or bytes the reader stops at too
        }
    }
}

// The largest step by which a JPEG can be decoded smaller (libjpeg scales by
// 1/2, 1/4 or 1/8 as it decodes) that still leaves at least `needed` pixels
// each way; 1 when there is none.
int jpegReduction(QSize size, QSize needed) {
    for (int step : {8, 4, 2})
        if (size.width() / step >= needed.width() && size.height() / step >= needed.height())
            return step;
    return 1;
}

// What the reader decodes into, all of it index 0 or black, when the picture's
// size and pixel format are known and it is decoded at its own size. Qt's BMP
// reader leaves the pixels a run-length picture skips, and the rows of a
// picture cut short, as the memory it was given held: decoded into a cleared
// picture they show as its first colour, never as what the heap held before.
QImage clearedCanvas(const QImageReader &reader, QSize size, bool fullSize) {
    const QImage::Format format = reader.imageFormat();
    if (!fullSize || !size.isValid() || format == QImage::Format_Invalid)
        return {};
    QImage canvas(size, format);
    if (!canvas.isNull())
        canvas.fill(0);
    return canvas;
}

// The picture's top-left corner or, with `whole`, all of it: a JPEG far larger
// than `needed` (when not empty) decoded at a reduced size.
QImage qtPicture(const QByteArray &bytes, const QString &mimeType, bool whole, QSize needed) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Before the reader is asked anything: asked whether it can read, Qt's GIF
    // reader already decodes and fills its first frame.
    const AllocationLimit limit(MaxDecodedPictureMegabytes);
    boundJpegMemory();
    const QList<QByteArray> hinted = QImageReader::imageFormatsForMimeType(mimeType.toLatin1());
    // Qt's GIF reader is chosen by the MIME type whatever the signature, or by the signature.
    if (hinted.value(0) == "gif" || bytes.startsWith("GIF8"))
        refuseGifBeyondLimit(bytes);
    QImageReader reader(&buffer, hinted.isEmpty() ? QByteArray() : hinted.first());
    if (!reader.canRead()) {
        // Not what the MIME type says: the bytes decide. A new device drops the
        // handler the hint chose.
        reader.setFormat(QByteArray());
        reader.setDevice(&buffer);
    }
    if (!reader.canRead())
        throw refused(TFileReasonCode::NotAPicture);
    const QByteArray format = reader.format();
    if (!isReadFormat(format))
        throw EPictureError({.Code = TFileReasonCode::FormatNotRead, .Name = QString::fromLatin1(format)});

    const QSize size = reader.size();
    if (size.isValid() && size.isEmpty())
        throw refused(TFileReasonCode::PictureEmpty);
    const int reduction =
        whole && !needed.isEmpty() && size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)
            ? jpegReduction(size, needed)
            : 1;
    if (!whole && size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect)) {
        reader.setClipRect(Corner.intersected(QRect(QPoint(0, 0), size)));
    } else if (reduction > 1) {
        // Asked for a size that is the full one divided by the step, Qt's
        // reader has libjpeg scale as it decodes: a 4 000 x 3 000 photo
        // decodes at 500 x 375 in a fraction of the time.
        const QSize reduced(size.width() / reduction, size.height() / reduction);
        refuseBeyondLimit(reduced.width(), reduced.height());
        reader.setScaledSize(reduced);
    } else if (size.isValid()) {
        refuseBeyondLimit(size.width(), size.height());
    }
    QImage image = clearedCanvas(reader, size, reduction == 1 && reader.clipRect().isNull());
    if (!reader.read(&image))
        image = QImage();
    if (image.isNull())
        throw EPictureError({.Code = TFileReasonCode::PictureUnreadable,
                             .Name = QString::fromLatin1(format),
                             .Detail = reader.errorString()});
    if (image.width() == 0 || image.height() == 0)
        throw refused(TFileReasonCode::PictureEmpty);
    if (whole)
        return image;
    return image.copy(Corner.intersected(image.rect())).convertToFormat(QImage::Format_ARGB32);
}

void refuseOutOfBounds(const QByteArray &bytes) {
    if (bytes.isEmpty())
        throw refused(TFileReasonCode::PictureNoBytes);
    if (bytes.size() > MaxPictureBytes)
        throw EPictureError(
            {.Code = TFileReasonCode::PictureTooManyBytes, .Number = bytes.size(), .Limit = MaxPictureBytes});
}

} // namespace

EPictureError::EPictureError(TFileReason reason)
    : std::runtime_error(ToolLine(reason).toStdString()), m_reason(std::move(reason)) {}

// PNG through libpng; the others are raster formats whose Qt readers check the
// allocation limit before they allocate a picture, as shipped with Qt itself
// and tried against these bounds. Vector formats (SVG) are not read: drawing
// one has no bound on its time; nor are formats from further plugins (TIFF,
// WebP), untried.
const QByteArrayList &ReadPictureFormats() {
    static const QByteArrayList formats = {"png", "jpeg", "jpg", "gif", "bmp", "ico",
                                           "cur", "pbm",  "pgm", "ppm", "xbm", "xpm"};
    return formats;
}

QImage DecodePictureCorner(const QByteArray &bytes, const QString &mimeType) {
    refuseOutOfBounds(bytes);
    return isPng(bytes) ? pngPicture(bytes, false) : qtPicture(bytes, mimeType, false, {});
}

QImage DecodeWholePicture(const QByteArray &bytes, const QString &mimeType, QSize needed) {
    refuseOutOfBounds(bytes);
    return isPng(bytes) ? pngPicture(bytes, true) : qtPicture(bytes, mimeType, true, needed);
}
