#pragma once
// A picture as the bytes of an image file, as other programs offer it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <functional>

inline QByteArray EncodedImage(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// PNG files made chunk by chunk, so that a test shows exactly what a header
// claims and where the data ends.

inline QByteArray BigEndian32(quint32 value) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
    return out;
}

// The CRC-32 that ends every chunk, over its type and data.
inline quint32 PngCrc(const QByteArray &bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray PngChunk(const char *type, const QByteArray &data) {
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian32(quint32(data.size())) + typed + BigEndian32(PngCrc(typed));
}

inline QByteArray PngSignature() {
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// colourType 2 is RGB, 6 RGBA, 0 grey.
inline QByteArray PngHeaderChunk(quint32 width, quint32 height, int depth = 8, int colourType = 2,
                                 bool interlaced = false) {
    QByteArray data = BigEndian32(width) + BigEndian32(height);
    data += char(depth);
    data += char(colourType);
    data += char(0); // deflate
    data += char(0); // the one filter method
    data += char(interlaced ? 1 : 0);
    return PngChunk("IHDR", data);
}

inline QByteArray PngEndChunk() {
    return PngChunk("IEND", QByteArray());
}

// The image data of an 8-bit RGB picture, its first `rows` rows (the whole
// picture when interlaced), each row unfiltered; interlaced in the seven
// passes of Adam7.
inline QByteArray PngDataChunk(int width, int height, bool interlaced,
                               const std::function<QRgb(int, int)> &pixel, int rows = -1) {
    struct Pass {
        int x0, y0, dx, dy;
    };
    static const Pass whole[] = {{0, 0, 1, 1}};
    static const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int lastRow = rows < 0 || interlaced ? height : rows;
    QByteArray raw;
    for (const Pass &pass : interlaced ? QList<Pass>(std::begin(adam7), std::end(adam7))
                                       : QList<Pass>(std::begin(whole), std::end(whole))) {
        if (pass.x0 >= width)
            continue; // a pass without pixels has no rows either
        for (int y = pass.y0; y < lastRow; y += pass.dy) {
            raw += char(0);
            for (int x = pass.x0; x < width; x += pass.dx) {
                const QRgb rgb = pixel(x, y);
                raw += char(qRed(rgb));
                raw += char(qGreen(rgb));
                raw += char(qBlue(rgb));
            }
        }
    }
    return PngChunk("IDAT", qCompress(raw).mid(4)); // a zlib stream, without Qt's length in front
}

// Pictures that ask far more of a reader than their bytes suggest.

// A black picture one pixel wide and, by default, 16 777 216 tall (1 << 24):
// 32 KB as a PNG, 64 MiB decoded, which the allocation limit just lets through.
inline QByteArray TallPng(quint32 height = 1u << 24) {
    const QByteArray rows(qsizetype{2} * height, '\0'); // filter byte and grey level 0, each row
    return PngSignature() + PngHeaderChunk(1, height, 8, 0) + PngChunk("IDAT", qCompress(rows).mid(4)) +
           PngEndChunk();
}

inline QByteArray LittleEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A run-length encoded 8-bit BMP whose data is only the end-of-picture code,
// in 1 080 bytes whatever its size: it writes no pixel, and every pixel is to
// show as colour 0, black (the others are white).
inline QByteArray UnwrittenBmp(quint32 width, quint32 height) {
    QByteArray palette = LittleEndian(0, 4);
    for (int i = 1; i < 256; ++i)
        palette += LittleEndian(0xFFFFFF, 4);
    const QByteArray data("\x00\x01", 2);
    const quint32 dataOffset = 14 + 40 + quint32(palette.size());
    const QByteArray info = LittleEndian(40, 4) + LittleEndian(width, 4) + LittleEndian(height, 4) +
                            LittleEndian(1, 2) + LittleEndian(8, 2) + LittleEndian(1, 4) /* RLE8 */ +
                            LittleEndian(quint32(data.size()), 4) + LittleEndian(2835, 4) +
                            LittleEndian(2835, 4) + LittleEndian(256, 4) + LittleEndian(0, 4);
    return "BM" + LittleEndian(dataOffset + quint32(data.size()), 4) + LittleEndian(0, 4) +
           LittleEndian(dataOffset, 4) + info + palette + data;
}

// One black column of, by default, 16 000 000 pixels.
inline QByteArray TallBmp(quint32 height = 16'000'000) {
    return UnwrittenBmp(1, height);
}

// A GIF of 35 bytes whose screen is 0 x 0 and whose one frame is 5 600 x 5 600;
// its signature is garbled, but its MIME type (a name ending in .gif) still has it read as GIF.
inline QByteArray GifFrameBeyondItsScreen() {
    return QByteArray("XIF89a\x00\x00\x00\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                      ",\x00\x00\x00\x00\xe0\x15\xe0\x15\x00\x02\x02\x44\x01\x00;",
                      35);
}
