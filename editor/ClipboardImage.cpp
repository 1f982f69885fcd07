#include "ClipboardImage.h"

#include "PdbFormat.h"
#include "PngCorner.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>

#include <algorithm>

namespace {

const QRect Corner(0, 0, Pdb::PictureWidth, Pdb::PictureHeight);

// Clipboard pictures can be far larger than Qt's default allocation limit
// for a decoded image; only their corner is kept.
constexpr int LargestDecodedMegabytes = 4096;

QImage cornerOf(const QImage &image) {
    return image.copy(Corner.intersected(image.rect()));
}

} // namespace

bool HasClipboardImage(const QMimeData *data) {
    if (!data)
        return false;
    if (data->hasImage())
        return true;
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString &format) { return format.startsWith(QLatin1String("image/")); });
}

QImage ClipboardImageCorner(const QMimeData *data) {
    if (!HasClipboardImage(data))
        throw EClipboardError("The clipboard holds no picture");

    // Encoded forms first (image/png, image/bmp, ...): they can be decoded a corner at a time.
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        QByteArray bytes = data->data(format);
        if (bytes.isEmpty())
            continue;
        if (format == QLatin1String("image/png")) {
            const QImage corner = DecodePngCorner(bytes, Corner.size());
            if (!corner.isNull())
                return corner;
        }
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(LargestDecodedMegabytes);
        if (!reader.canRead())
            continue;
        const QSize size = reader.size();
        if (size.isValid() && size.isEmpty())
            throw EClipboardError("The clipboard's picture is empty");
        if (reader.supportsOption(QImageIOHandler::ClipRect) && size.isValid())
            reader.setClipRect(Corner.intersected(QRect(QPoint(0, 0), size)));
        const QImage image = reader.read();
        if (!image.isNull())
            return cornerOf(image);
    }

    // A picture handed over within the program, or only in Qt's own form.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        throw EClipboardError("The clipboard's picture cannot be read");
    if (image.width() == 0 || image.height() == 0)
        throw EClipboardError("The clipboard's picture is empty");
    return cornerOf(image);
}
