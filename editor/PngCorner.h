#pragma once
// Decoding only the top-left corner of a PNG picture.
//
// A picture pasted into a drawing keeps only its top-left 160 x 140 pixels.
// Decoding a whole 20 000 x 20 000 picture for that would take gigabytes and
// many seconds; this decoder inflates the image data only as far as the rows
// it needs and converts only the columns it needs.

#include <QByteArray>
#include <QImage>
#include <QSize>

// The top-left corner of at most `corner` pixels of a PNG, as ARGB32; a null
// image when the bytes are not a PNG this decoder reads (an interlaced one, or
// one that is damaged before the corner's rows end), so that the caller can
// fall back to a full decoder.
QImage DecodePngCorner(const QByteArray &png, QSize corner);
