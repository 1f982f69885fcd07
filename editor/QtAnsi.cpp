/*
 * Converts text and pictures between the store's forms and Qt's. Text passes through UTF-8 on its
 * way to or from Windows-1252, while paths are UTF-8 already and skip that step. Pictures are
 * copied row by row where the bits already agree; any other image is cropped and judged pixel by
 * pixel.
 */
#include "QtAnsi.h"

#include "Ansi.h"

#include <QColor>

#include <cstring>

QString FromAnsi(std::string_view ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}

std::string ToAnsi(const QString &text) {
    return Utf8ToAnsi(text.toStdString());
}

QString FromStorePath(const std::string &utf8) {
    return QString::fromStdString(utf8);
}

std::string ToStorePath(const QString &path) {
    return path.toStdString();
}

namespace {

QImage monoImage() {
    QImage image(Pdb::PictureWidth, Pdb::PictureHeight, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return image;
}

bool isBlack(QRgb pixel) {
    // Over white, then Rec. 601 luminance against half of full scale.
    const int alpha = qAlpha(pixel);
    const auto over = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
    const int r = over(qRed(pixel));
    const int g = over(qGreen(pixel));
    const int b = over(qBlue(pixel));
    // Both sides are scaled by 1000 to stay in integers. Black at alpha 127 becomes 128 over
    // white, giving 128000, which is not below the limit, so it counts as white; at alpha 128 it
    // becomes 127 and counts as black.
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
    // Zero bits are white, so what the image does not cover stays white, and a null image gives a
    // white picture.
    TPicture picture{};
    // An image in the form PictureToImage makes needs no conversion, so its bits come back
    // unchanged.
    const bool storeForm = image.format() == QImage::Format_Mono && image.width() == Pdb::PictureWidth &&
                           image.height() == Pdb::PictureHeight && image.colorCount() == 2 &&
                           image.color(0) == qRgb(255, 255, 255) && image.color(1) == qRgb(0, 0, 0);
    if (storeForm) {
        for (int y = 0; y < Pdb::PictureHeight; ++y)
            std::memcpy(picture.data() + Pdb::PictureRowBytes * static_cast<std::size_t>(y),
                        image.constScanLine(y), Pdb::PictureRowBytes);
        return picture;
    }
    const int width = std::min(image.width(), Pdb::PictureWidth);
    const int height = std::min(image.height(), Pdb::PictureHeight);
    // Cropping first bounds the conversion to 160 x 140 pixels, however large the image is.
    const QImage argb = image.copy(0, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (isBlack(line[x]))
                SetPixel(picture, x, y, true);
    }
    return picture;
}
