#pragma once
// Where two drawings differ, for checking which pixels a command changed.

#include "Picture.h"
#include "PictureOps.h"

#include <algorithm>

// The rectangle of the pixels that differ between a and b (empty when none).
inline TPixelRect Difference(const TPicture &a, const TPicture &b) {
    int left = Pdb::PictureWidth, top = Pdb::PictureHeight, right = -1, bottom = -1;
    for (int y = 0; y < Pdb::PictureHeight; ++y)
        for (int x = 0; x < Pdb::PictureWidth; ++x)
            if (PixelIsBlack(a, x, y) != PixelIsBlack(b, x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = y;
            }
    if (right < 0)
        return {};
    return PictureOps::RectFromCorners({left, top}, {right, bottom});
}
