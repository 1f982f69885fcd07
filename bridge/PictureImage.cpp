/*
 * Moves drawings between the store's packed rows and one-bit QImages. A picture row has the same
 * bit layout as a Format_Mono scan line, so both directions can copy rows as bytes, and the shared
 * colour table makes a set bit black. An image in any other form goes through ARGB and is judged
 * pixel by pixel.
 */
#include "PictureImage.h"

#include "PdbFormat.h"

#include <QColor>

#include <algorithm>
#include <cstring>

const QList<QRgb> &PictureColours() {
    static const QList<QRgb> colours{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    return colours;
}

namespace {

QImage monoImage() {
    QImage image(Pdb::PictureWidth, Pdb::PictureHeight, QImage::Format_Mono);
    image.setColorTable(PictureColours());
    return image;
}

bool isBlack(QRgb pixel) {
    // Over white, then Rec. 601 luminance against half of full scale.
    const int alpha = qAlpha(pixel);
    // Black at alpha 128 gives 255 * 127 / 255 = 127 in each channel, a sum of 127000 and so
    // black; at alpha 127 it gives 128, a sum of 128000, and stays white.
    const auto over = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
    const int r = over(qRed(pixel));
    const int g = over(qGreen(pixel));
    const int b = over(qBlue(pixel));
    return 299 * r + 587 * g + 114 * b < 1000 * 128;
}

} // namespace

QImage PictureToImage(const TPicture &picture) {
    QImage image = monoImage();
    for (int y = 0; y < Pdb::PictureHeight; ++y)
        std::memcpy(image.scanLine(y), picture.data() + Pdb::PictureRowBytes * static_cast<std::size_t>(y),
                    Pdb::PictureRowBytes);
    return image;
}

TPicture ImageToPicture(const QImage &image) {
    // All bits start at zero, which is white, so the pixel loop below only has to set the black
    // ones.
    TPicture picture{};
    // The colour table must match too: with its two colours swapped, the same bits would mean the
    // opposite picture.
    const bool storeForm = image.format() == QImage::Format_Mono && image.width() == Pdb::PictureWidth &&
                           image.height() == Pdb::PictureHeight && image.colorTable() == PictureColours();
    if (storeForm) {
        for (int y = 0; y < Pdb::PictureHeight; ++y)
            std::memcpy(picture.data() + Pdb::PictureRowBytes * static_cast<std::size_t>(y),
                        image.constScanLine(y), Pdb::PictureRowBytes);
        return picture;
    }
    const int width = std::min(image.width(), Pdb::PictureWidth);
    const int height = std::min(image.height(), Pdb::PictureHeight);
    const QImage argb = image.copy(0, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (isBlack(line[x]))
                SetPixel(picture, x, y, true);
    }
    return picture;
}
