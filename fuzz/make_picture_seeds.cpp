// Writes the picture fuzzer's seed corpus: small pictures in each format the
// decoder reads, PNG in several colour types and interlaced, and pictures that
// ask far more than their bytes suggest, each led by the byte that picks its
// MIME type in fuzz_picture.cpp.
//   make_picture_seeds FOLDER

#include "ImageBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

// SYNC: the order of MimeTypes in fuzz_picture.cpp.
enum Mime : char { Png, Bmp, Gif, Jpeg, Ppm, Icon, None };

bool save(const QDir &folder, const char *name, Mime mime, const QByteArray &bytes) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(1, mime) + bytes) == bytes.size() + 1;
}

} // namespace

int main(int argc, char *argv[]) {
    const QCoreApplication app(argc, argv); // Qt's image plugins, without a display
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_seeds FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    QImage colours(20, 12, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgba(x * 12, y * 20, (x ^ y) * 8, (x + y) * 8));
    const auto rgb = [](int x, int y) { return qRgb(x * 12, y * 20, (x * y) & 255); };

    const bool ok =
        save(folder, "rgba.png", Png, EncodedImage(colours, "PNG")) &&
        save(folder, "grey16.png", Png,
             EncodedImage(colours.convertToFormat(QImage::Format_Grayscale16), "PNG")) &&
        save(folder, "palette.png", Png,
             EncodedImage(colours.convertToFormat(QImage::Format_Indexed8), "PNG")) &&
        save(folder, "mono.png", Png, EncodedImage(colours.convertToFormat(QImage::Format_Mono), "PNG")) &&
        save(folder, "interlaced.png", Png,
             PngSignature() + PngHeaderChunk(9, 7, 8, 2, true) + PngDataChunk(9, 7, true, rgb) +
                 PngEndChunk()) &&
        save(folder, "rgb.bmp", Bmp, EncodedImage(colours.convertToFormat(QImage::Format_RGB32), "BMP")) &&
        save(folder, "mono.bmp", Bmp, EncodedImage(colours.convertToFormat(QImage::Format_Mono), "BMP")) &&
        // One black pixel; Qt writes no GIF.
        save(folder, "dot.gif", Gif,
             QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                        35)) &&
        // Pictures far larger decoded than their bytes, as tall as the tests' in
        // shape but not in height: decoding 16 million rows whole takes seconds
        // under the sanitizers, past the time limit of one input. And a frame
        // beyond its GIF's screen.
        save(folder, "tall.png", Png, TallPng(1u << 20)) &&
        save(folder, "tall.bmp", Bmp, TallBmp(1u << 20)) &&
        save(folder, "frame-beyond-screen.gif", Gif, GifFrameBeyondItsScreen()) &&
        save(folder, "photo.jpg", Jpeg, EncodedImage(colours, "JPEG")) &&
        save(folder, "small.ppm", Ppm, EncodedImage(colours, "PPM")) &&
        save(folder, "icon.ico", Icon, EncodedImage(colours, "ICO")) &&
        save(folder, "text.xpm", None, EncodedImage(colours.convertToFormat(QImage::Format_Indexed8), "XPM"));
    return ok ? 0 : 1;
}
