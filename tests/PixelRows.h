#pragma once
// A piece of a drawing as rows of text, '#' black (or inked) and '.' white,
// for comparing with stored rows and for readable failures.

#include "PictureOps.h"

#include <QStringList>

inline QStringList PixelRows(const PictureOps::TPixelBlock &block) {
    QStringList rows;
    for (int y = 0; y < block.Height; ++y) {
        QString row;
        for (int x = 0; x < block.Width; ++x)
            row += block.At(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}
