#pragma once
// The canvas's picture at its zoom, written pixel by pixel and copied to the
// screen one to one. Letting the painter scale the picture costs a few
// milliseconds for a whole view, spread over Qt's threads; writing the squares
// ourselves takes a fraction of that, which a live preview needs.
//
// Square i of the zoomed picture spans device pixels [Edge(i), Edge(i + 1)),
// Edge(i) = floor(i * Zoom * Ratio), so squares meet without gaps at any
// device pixel ratio. With a grid, the first Line() device columns and rows of
// every square are its lines: the stronger colour where the pixel's column or
// row is a multiple of the spacing, the rows' lines over the columns'.

#include "PictureOps.h"

#include <QImage>

#include <algorithm>
#include <cmath>

class QPainter;

struct TZoomedLook {
    int Zoom = 1;
    qreal Ratio = 1;     // device pixels to a widget pixel
    int GridSpacing = 0; // 0: no grid
    // Given: the pixels that differ from it show in the colours of changes.
    const TPicture *Original = nullptr;

    int Edge(int i) const { return static_cast<int>(std::floor(i * Zoom * Ratio + 1e-6)); }
    int Line() const { return std::max(1, static_cast<int>(Ratio)); }
};

// The device pixels of the squares of `pixels`, the top-left square's at (0, 0),
// with the image's device pixel ratio set to look.Ratio.
QImage ZoomedImage(const TPicture &picture, TPixelRect pixels, const TZoomedLook &look);

// Paints the squares of `pixels` at their place in the widget, in strips of a
// bounded size, so that even a whole grab at the largest zoom needs little memory.
class TZoomedPixels {
public:
    void Paint(QPainter &painter, const TPicture &picture, TPixelRect pixels, const TZoomedLook &look);

private:
    QImage m_strip;
};
