#pragma once
// Decoding pictures from their encoded bytes: the top-left corner a drawing
// keeps, or the whole picture for scaling.
//
// Pictures come from outside: another program's clipboard, or an image file
// given to quillo-tool or imported. A drawing keeps only the top-left 160 x
// 140 pixels, so for Paste's rule only that corner is decoded where the format
// allows it, and what a picture's header may ask for is bounded before
// anything is allocated: a hostile or enormous picture costs at most a
// fraction of a second and a bounded amount of memory, and is refused with a
// reason when it would need more. A whole picture, to be scaled, is decoded
// within the same bounds.
//
// PNG goes through libpng, row by row: for the corner only the first 140 rows
// are decoded and only the first 160 pixels of each are kept. The other
// formats read (BMP, GIF, JPEG, ...: ReadPictureFormats) go through
// QImageReader under an allocation limit, and only their corner is decoded
// where the format allows it (JPEG).

#include "FileErrors.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QImage>
#include <QSize>
#include <QString>

#include <stdexcept>

// The bytes cannot be read as a picture within the bounds below; Reason() says
// why, to be put in words by ErrorText.h; what() says it in English.
class EPictureError : public std::runtime_error {
public:
    explicit EPictureError(TFileReason reason);

    const TFileReason &Reason() const { return m_reason; }

private:
    TFileReason m_reason;
};

// The largest encoded picture read at all (a clipboard form or an image file).
inline constexpr qsizetype MaxPictureBytes = qsizetype{64} * 1024 * 1024;
// The most one decoded picture may take in Qt's reader (QImageReader::setAllocationLimit):
// 4 096 x 4 096 pixels of 32 bits. Readers without a corner of their own fill
// the whole picture, and a fresh page of memory is slow to touch: a GIF that
// fills 69 MB took 0.8 s.
inline constexpr int MaxDecodedPictureMegabytes = 64;
// The longest side of a picture decoded whole. A picture's rows cost its
// decoder time of their own: libpng took 1.25 s over the 16 777 216 rows of a
// 1-pixel-wide PNG that fits the limit above. At 32 bits a pixel, a picture
// longer than this and within the limit is under 256 pixels across.
inline constexpr int MaxDecodedPictureSide = 65536;
// A PNG's row, as libpng works on it (up to 8 bytes a pixel), may take this
// much: 65 536 pixels of 16-bit colour, 131 072 of 8-bit. libpng inflates and
// converts a whole row to give its first 160 pixels; 140 rows of this width
// take about 0.35 s at worst (rows of noise).
inline constexpr qsizetype MaxPngRowBytes = qsizetype{512} * 1024;
// An interlaced PNG keeps its corner's last pixels in its last pass, so all of
// the earlier passes must be read: its whole image data, counting 64 bytes
// more for each row, may take this much (a 5 000 x 5 000 RGBA picture fits).
// Only one row is held at a time; this bounds the time.
inline constexpr qsizetype MaxInterlacedPngBytes = qsizetype{128} * 1024 * 1024;

// The formats read as pictures, by the names Qt's readers go by ("png",
// "jpeg" and "jpg", "gif", ...), which are also the usual file extensions.
// Every other format is refused, whether Qt has a reader for it or not.
const QByteArrayList &ReadPictureFormats();

// The top-left corner (at most 160 x 140 pixels, as ARGB32) of the picture in
// `bytes`. `mimeType` ("image/png", "image/bmp", ...; may be empty) is a hint
// for formats the bytes do not name themselves; the bytes decide otherwise.
// Throws EPictureError when the bytes are empty, larger than MaxPictureBytes,
// not a picture in a format read here, damaged before the corner ends, empty,
// or larger than the bounds above allow.
// Sets QImageReader's allocation limit (a global) to MaxDecodedPictureMegabytes
// while it reads, and puts the previous limit back; sets JPEGMEM in the
// environment to the same limit, once, unless it is set already.
QImage DecodePictureCorner(const QByteArray &bytes, const QString &mimeType);

// The whole picture in an image file's bytes, for converting: every format
// read here, bounded as DecodePictureCorner bounds them (EPictureError with a
// reason otherwise). A picture far larger than `needed` may be decoded at a
// reduced size where the format allows it (JPEG), never smaller than needed
// in either direction.
QImage DecodeWholePicture(const QByteArray &bytes, const QString &mimeType, QSize needed = {});
