#pragma once
// A picture as the bytes of an image file, as other programs offer it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

inline QByteArray EncodedImage(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
