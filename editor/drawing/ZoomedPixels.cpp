/*
 * Writes picture pixels as squares of 32-bit colour straight into image memory, for a whole image
 * or for the screen. Both ways share one renderer: ZoomedImage gives it a new image of the exact
 * size, while Paint passes strip after strip through one image kept between calls. Positions are
 * differences of the look's edges, so a strip's squares have the same sizes as in the whole view.
 */
#include "ZoomedPixels.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb GridColour = qRgb(200, 200, 200);
constexpr QRgb GridStrongColour = qRgb(128, 128, 128);
// Changed pixels: black ones that were white, and white ones that were black.
constexpr QRgb NewBlackColour = qRgb(190, 0, 0);
constexpr QRgb NewWhiteColour = qRgb(255, 170, 170);
// A strip's bound: the screen's width at the largest zoom still takes many rows of squares.
constexpr qsizetype StripBytes = 4 << 20;

QRgb colourAt(const TPicture &picture, const TZoomedLook &look, int x, int y) {
    const bool black = PixelIsBlack(picture, x, y);
    if (look.Original && black != PixelIsBlack(*look.Original, x, y))
        return black ? NewBlackColour : NewWhiteColour;
    return black ? Black : White;
}

QRgb gridColour(const TZoomedLook &look, int i) {
    return i % look.GridSpacing == 0 ? GridStrongColour : GridColour;
}

// Writes the rows of squares of `pixels` into `image` from its top-left corner;
// the image is at least as large as they are.
void render(QImage &image, const TPicture &picture, TPixelRect pixels, const TZoomedLook &look) {
    const int left = look.Edge(pixels.Left);
    const int top = look.Edge(pixels.Top);
    const int width = look.Edge(pixels.Left + pixels.Width) - left;
    const int line = look.Line();
    for (int y = pixels.Top; y <= pixels.Bottom(); ++y) {
        const int from = look.Edge(y) - top;
        const int to = look.Edge(y + 1) - top;
        auto *first = reinterpret_cast<QRgb *>(image.scanLine(from));
        for (int x = pixels.Left; x <= pixels.Right(); ++x) {
            // Widths come from neighbouring edges and may differ: zoom 3 at ratio 1.5 has edges 0,
            // 4, 9 and 13, so squares 4, 5 and 4 wide.
            QRgb *square = first + (look.Edge(x) - left);
            QRgb *end = first + (look.Edge(x + 1) - left);
            std::fill(square, end, colourAt(picture, look, x, y));
            if (look.GridSpacing)
                std::fill(square, std::min(square + line, end), gridColour(look, x));
        }
        // Only the square's first device row is composed; the others are copies, which carry the
        // columns' grid lines along.
        for (int row = from + 1; row < to; ++row)
            std::memcpy(image.scanLine(row), first, static_cast<std::size_t>(width) * sizeof(QRgb));
        // This must follow the copying, since it overwrites the row that was the source.
        if (look.GridSpacing)
            for (int row = from; row < std::min(from + line, to); ++row) {
                auto *pixelsOfRow = reinterpret_cast<QRgb *>(image.scanLine(row));
                std::fill(pixelsOfRow, pixelsOfRow + width, gridColour(look, y));
            }
    }
}

QSize deviceSize(TPixelRect pixels, const TZoomedLook &look) {
    return {look.Edge(pixels.Left + pixels.Width) - look.Edge(pixels.Left),
            look.Edge(pixels.Top + pixels.Height) - look.Edge(pixels.Top)};
}

} // namespace

QImage ZoomedImage(const TPicture &picture, TPixelRect pixels, const TZoomedLook &look) {
    QImage image(deviceSize(pixels, look), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    render(image, picture, pixels, look);
    image.setDevicePixelRatio(look.Ratio);
    return image;
}

void TZoomedPixels::Paint(QPainter &painter, const TPicture &picture, TPixelRect pixels,
                          const TZoomedLook &look) {
    if (pixels.Empty())
        return;
    const int width = deviceSize(pixels, look).width();
    // No square is higher than this at a fractional zoom, so a strip of n rows fits in n times
    // this height.
    const int rowHeight = look.Edge(1) + 1;
    // At 1000 device pixels wide and a row height of 9, a row takes 36000 bytes and a strip holds
    // 116 rows. A single row above the bound still gets its strip.
    const int rowsPerStrip =
        std::clamp(static_cast<int>(StripBytes / (qsizetype{width} * rowHeight * 4)), 1, pixels.Height);
    const QSize stripSize(width, rowsPerStrip * rowHeight);
    if (m_strip.width() < stripSize.width() || m_strip.height() < stripSize.height()) {
        // The strip grows in either direction and does not shrink, so later calls can reuse it. If
        // the allocation fails, nothing is painted and the next call tries again.
        m_strip = QImage(stripSize.expandedTo(m_strip.size()), QImage::Format_RGB32);
        if (m_strip.isNull())
            return;
    }
    m_strip.setDevicePixelRatio(look.Ratio);
    for (int y = pixels.Top; y <= pixels.Bottom(); y += rowsPerStrip) {
        const TPixelRect strip{pixels.Left, y, pixels.Width, std::min(rowsPerStrip, pixels.Bottom() - y + 1)};
        render(m_strip, picture, strip, look);
        const QSize size = deviceSize(strip, look);
        // The place is in widget pixels, hence the division; the source is in the strip's own
        // pixels and leaves out what lies beyond this strip's squares.
        painter.drawImage(QPointF(look.Edge(strip.Left) / look.Ratio, look.Edge(strip.Top) / look.Ratio),
                          m_strip, QRectF(0, 0, size.width(), size.height()));
    }
}
