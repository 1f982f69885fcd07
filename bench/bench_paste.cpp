// The time a paste takes to read a picture off the clipboard, for pictures at
// and beyond the decoder's bounds. Run through bench/paste.sh, which also
// takes each run's peak memory.
//
//   bench_paste --write FOLDER   writes the pictures (once; some take a while)
//   bench_paste FILE MIME        pastes FILE's bytes offered as MIME, once:
//                                prints the milliseconds and the result
//   bench_paste --clipboard MIME the same with the form MIME of the clipboard,
//                                which another program holds (X11)
//   bench_paste --clipboard-whole MIME
//                                the same form as Qt fetches it, whole, then
//                                decoded: how a paste read another program's
//                                picture before it was fetched within the bound
//
// The paste is what Paste does before it changes the drawing: the clipboard's
// picture form read (ClipboardImageCorner), then reduced to one bit.

#include "ClipboardImage.h"
#include "ImageBytes.h"
#include "PictureDecode.h"
#include "PictureImage.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct PngFile {
    std::FILE *file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        png_destroy_write_struct(&png, &info);
        if (file)
            std::fclose(file);
    }
};

struct PngShape {
    png_uint_32 width;
    png_uint_32 height;
    int depth;
    int colourType;
    bool interlaced;
    png_uint_32 rowsWritten; // fewer than height: the data ends there, as if cut
    bool noise = false;      // rows of random black and white bytes, which inflate slowly
};

int channelsOf(const PngShape &shape) {
    return shape.colourType == PNG_COLOR_TYPE_RGBA ? 4 : shape.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
}

// White, with one opaque black pixel in each row on a diagonal through the corner.
void diagonalRow(unsigned char *row, std::size_t rowBytes, png_uint_32 y, const PngShape &shape) {
    static std::uint32_t random = 2463534242u;
    if (shape.noise)
        for (std::size_t i = 0; i < rowBytes; ++i) {
            random ^= random << 13;
            random ^= random >> 17;
            random ^= random << 5;
            row[i] = (random & 1) ? 0xFF : 0x00;
        }
    else
        std::memset(row, 0xFF, rowBytes);
    const png_uint_32 x = 159 - y % 160;
    if (x >= shape.width)
        return;
    if (shape.depth == 1) {
        row[x / 8] = static_cast<unsigned char>(row[x / 8] & ~(0x80u >> (x % 8)));
        return;
    }
    const int channels = channelsOf(shape);
    const std::size_t sample = std::size_t(shape.depth / 8);
    std::memset(row + x * channels * sample, 0, std::size_t(channels == 4 ? 3 : channels) * sample);
}

// libpng's error frame: plain data only (see bridge/PictureDecode.cpp).
bool writeRows(PngFile *out, const PngShape *shape, unsigned char *row, std::size_t rowBytes) {
    if (setjmp(png_jmpbuf(out->png)))
        return false;
    png_init_io(out->png, out->file);
    png_set_user_limits(out->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_compression_level(out->png, 1);
    png_set_filter(out->png, 0, PNG_FILTER_NONE);
    png_set_IHDR(out->png, out->info, shape->width, shape->height, shape->depth, shape->colourType,
                 shape->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out->png, out->info);
    const int passes = shape->interlaced ? png_set_interlace_handling(out->png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < shape->rowsWritten; ++y) {
            diagonalRow(row, rowBytes, y, *shape);
            png_write_row(out->png, row);
        }
    if (shape->rowsWritten == shape->height)
        png_write_end(out->png, out->info);
    else
        png_write_flush(out->png);
    return true;
}

bool writePng(const QString &path, const PngShape &shape) {
    PngFile out;
    out.file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out.file)
        return false;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    out.info = out.png ? png_create_info_struct(out.png) : nullptr;
    if (!out.info)
        return false;
    std::vector<unsigned char> row((std::size_t{shape.width} * channelsOf(shape) * shape.depth + 7) / 8);
    return writeRows(&out, &shape, row.data(), row.size());
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int writePictures(const QDir &folder) {
    const auto at = [&folder](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
    const auto black = [](int, int) { return qRgb(0, 0, 0); };
    bool ok = writeFile(at("second-narrower-header.png"),
                        PngSignature() + PngHeaderChunk(20000, 10) + PngHeaderChunk(10, 10) +
                            PngDataChunk(20000, 10, false, black) + PngEndChunk());
    ok = ok && writePng(at("small-20.png"), {20, 20, 8, PNG_COLOR_TYPE_RGB, false, 20}); // the baseline
    ok = ok && writeFile(at("width-2^28.png"), PngSignature() + PngHeaderChunk(1u << 28, 1) + PngEndChunk());
    // Legitimate, whole pictures.
    ok = ok && writePng(at("square-20000-rgb.png"), {20000, 20000, 8, PNG_COLOR_TYPE_RGB, false, 20000});
    ok = ok && writePng(at("square-20000-1bit.png"), {20000, 20000, 1, PNG_COLOR_TYPE_GRAY, false, 20000});
    // At the bounds: the widest rows, of noise, which inflates slowest.
    ok =
        ok && writePng(at("widest-rgba8-noise.png"), {131072, 140, 8, PNG_COLOR_TYPE_RGBA, false, 140, true});
    ok = ok &&
         writePng(at("widest-rgba16-noise.png"), {65536, 140, 16, PNG_COLOR_TYPE_RGBA, false, 140, true});
    // The largest interlaced pictures: square, of noise, and one pixel wide.
    ok = ok && writePng(at("interlaced-rgba8-5750-noise.png"),
                        {5750, 5750, 8, PNG_COLOR_TYPE_RGBA, true, 5750, true});
    ok = ok && writePng(at("interlaced-1x2M.png"), {1, 2000000, 1, PNG_COLOR_TYPE_GRAY, true, 2000000});
    ok = ok && writePng(at("interlaced-1x16M.png"), {1, 16777215, 1, PNG_COLOR_TYPE_GRAY, true, 16777215});
    // Qt's readers: a GIF (read as one for its MIME type, though its signature is
    // garbled) that fills a screen of 65 535 x 255 pixels (just under
    // the allocation limit) from 28 bytes, and the larger one the fuzzer found; BMPs just
    // over and under the allocation limit; 20 000 x 20 000 JPEGs.
    const QByteArray gifTail = QByteArray::fromHex("00012c2c000000000000000d0202124400c8");
    ok = ok && writeFile(at("gif-screen-65535x255.gif"), QByteArray::fromHex("4f6a706749ff"
                                                                             "ffffff00") +
                                                             gifTail);
    ok = ok && writeFile(at("gif-screen-43264x398.gif"), QByteArray::fromHex("4f6a706749ff"
                                                                             "00a98e01") +
                                                             gifTail);
    QImage photo(4600, 4600, QImage::Format_RGB888);
    photo.fill(Qt::white);
    ok = ok && QImageWriter(at("rgb-4600.bmp"), "bmp").write(photo);
    photo = photo.copy(0, 0, 4000, 4000); // 64 000 000 bytes decoded: just under the limit
    ok = ok && QImageWriter(at("rgb-4000.bmp"), "bmp").write(photo);
    photo = QImage(20000, 20000, QImage::Format_Grayscale8);
    photo.fill(Qt::white);
    ok = ok && QImageWriter(at("square-20000.jpg"), "jpeg").write(photo);
    QImageWriter progressive(at("square-20000-progressive.jpg"), "jpeg");
    progressive.setProgressiveScanWrite(true);
    ok = ok && progressive.write(photo);
    return ok ? 0 : 1;
}

// Times reading the corner and reducing it to one bit; prints the time and the result.
int timePaste(const std::function<QImage()> &corner) {
    QElapsedTimer timer;
    timer.start();
    QString result;
    try {
        const TPicture picture = ImageToPicture(corner());
        int black = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 160; ++x)
                black += PixelIsBlack(picture, x, y) ? 1 : 0;
        result = QStringLiteral("pasted, %1 black pixels").arg(black);
    } catch (const EShownError &error) {
        result = QString::fromUtf8(error.what());
    }
    std::printf("%.1f ms\t%s\n", double(timer.nsecsElapsed()) / 1e6, result.toUtf8().constData());
    return 0;
}

int paste(const QString &path, const QString &mimeType) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QMimeData data;
    data.setData(mimeType, file.readAll());
    return timePaste([&data] { return ClipboardImageCorner(&data); });
}

int pasteClipboard(const QString &mimeType, bool whole) {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(mimeType)) {
        std::fprintf(stderr, "the clipboard offers no %s\n", qPrintable(mimeType));
        return 1;
    }
    if (whole)
        return timePaste([&] { return DecodePictureCorner(data->data(mimeType), mimeType); });
    return timePaste([data] { return ClipboardImageCorner(data); });
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        const QDir folder(QString::fromLocal8Bit(argv[2]));
        return folder.mkpath(QStringLiteral(".")) ? writePictures(folder) : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--clipboard") == 0)
        return pasteClipboard(QString::fromLatin1(argv[2]), false);
    if (argc == 3 && std::strcmp(argv[1], "--clipboard-whole") == 0)
        return pasteClipboard(QString::fromLatin1(argv[2]), true);
    if (argc == 3)
        return paste(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: bench_paste --write FOLDER | bench_paste FILE MIME | "
                         "bench_paste --clipboard[-whole] MIME\n");
    return 2;
}
