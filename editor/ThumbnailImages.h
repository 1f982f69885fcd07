#pragma once
// The thumbnail view's pictures: a drawing at 1:1 (its own 160 x 140 one-bit
// image) or at half size (80 x 70, each 2 x 2 block of the drawing one grey:
// white, three greys and black for 0 to 4 black pixels), made from the
// store's bits when a cell is first seen and kept in a cache bounded in bytes.
// A file may hold 65 535 drawings: nothing is made up front, and what has not
// been drawn for a while gives way to what is drawn now.

#include "Picture.h"

#include <QCache>
#include <QImage>

// The half-size thumbnail of picture: QImage::Format_Grayscale8, 80 x 70.
QImage HalfSizeThumbnail(const TPicture &picture);
// The grey of a half-size pixel whose 2 x 2 block holds blacks black pixels (0 to 4).
int HalfSizeGrey(int blacks);

class TThumbnailImages {
public:
    // At most this many bytes of images are kept: some 2 900 drawings at 1:1
    // or 1 400 at half size, pages and pages of them, while the view adds
    // less than a tenth of a file of 65 535 drawings to the program's memory.
    static constexpr qsizetype MaxBytes = qsizetype{8} << 20;

    TThumbnailImages();

    // Entry entry's thumbnail, whole or half size, made from picture when not
    // kept; valid until the next call.
    const QImage &Image(int entry, bool halfSize, const TPicture &picture);
    // The entry's picture changed: its images go.
    void Forget(int entry);
    // The entries changed places, or another document came: every image goes.
    void Clear();
    // Bytes of images kept now.
    qsizetype Bytes() const { return FCache.totalCost(); }
    int Count() const { return FCache.count(); }

private:
    static quint64 Key(int entry, bool halfSize) {
        return (quint64(quint32(entry)) << 1) | (halfSize ? 1 : 0);
    }
    QCache<quint64, QImage> FCache;
    // What Image returns when the cache cannot keep an image (never, at these sizes).
    QImage FLast;
};
