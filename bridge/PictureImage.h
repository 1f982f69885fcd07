#pragma once
// Drawings: the store's 2800-byte pictures to one-bit QImages and back.

#include "Picture.h"

#include <QImage>
#include <QList>

// The two colours of a drawing as a QImage::Format_Mono colour table: 0 white, 1 black.
const QList<QRgb> &PictureColours();

// The picture as a 160 x 140 QImage::Format_Mono in PictureColours().
QImage PictureToImage(const TPicture &picture);

// Any image to a picture: drawn unscaled at the top-left corner and cut at
// 160 x 140; where it is smaller the rest is white. Transparent pixels are
// put over white; a pixel is black when its luminance (Rec. 601) is below half.
TPicture ImageToPicture(const QImage &image);
