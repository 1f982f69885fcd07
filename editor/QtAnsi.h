#pragma once
// The one crossing between the store's bytes and Qt's types: Windows-1252
// names and texts to QString and back, and 2800-byte pictures to one-bit
// QImages and back.

#include "Picture.h"

#include <QImage>
#include <QString>

#include <string>
#include <string_view>

QString FromAnsi(std::string_view ansi);
// Characters Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString &text);

// A path or message in the store's own form (UTF-8) to a QString and back.
QString FromStorePath(const std::string &utf8);
std::string ToStorePath(const QString &path);

// The picture as a 160 x 140 QImage::Format_Mono, colour 0 white and 1 black.
QImage PictureToImage(const TPicture &picture);

// Any image to a picture: drawn unscaled at the top-left corner and cut at
// 160 x 140; where it is smaller the rest is white. Transparent pixels are
// put over white; a pixel is black when its luminance (Rec. 601) is below half.
TPicture ImageToPicture(const QImage &image);
