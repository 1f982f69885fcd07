#include "ClipboardImage.h"

#include "ErrorText.h"
#include "PdbFormat.h"
#include "PictureDecode.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMimeData>

#include <algorithm>

namespace {

const QRect Corner(0, 0, Pdb::PictureWidth, Pdb::PictureHeight);

// The context of the messages' texts in the window's translations.
struct ClipboardImage {
    Q_DECLARE_TR_FUNCTIONS(ClipboardImage)
};

// The one encoded form a paste reads: PNG where offered, as it is lossless and
// its corner alone is decoded; then the first form Qt has a reader for; then
// any picture form at all. Only one is fetched and read, so that a clipboard
// offering many forms costs no more than one. Empty when the clipboard offers none.
QString pictureForm(const QMimeData *data) {
    QStringList forms;
    for (const QString &format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            forms.append(format);
    if (forms.contains(QLatin1String("image/png")))
        return QStringLiteral("image/png");
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    const auto known = std::find_if(forms.begin(), forms.end(), [&readable](const QString &form) {
        return readable.contains(form.toLatin1());
    });
    if (known != forms.end())
        return *known;
    return forms.isEmpty() ? QString() : forms.first();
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
        throw EClipboardError(ClipboardImage::tr("The clipboard holds no picture"));

    const QString form = pictureForm(data);
    if (!form.isEmpty()) {
        try {
            return DecodePictureCorner(data->data(form), form);
        } catch (const EPictureError &error) {
            throw EClipboardError(ClipboardImage::tr("The clipboard's picture cannot be read: %1")
                                      .arg(WindowText(error.Reason())));
        }
    }

    // A picture handed over within the program, or only in Qt's own form.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        throw EClipboardError(ClipboardImage::tr("The clipboard's picture cannot be read"));
    if (image.width() == 0 || image.height() == 0)
        throw EClipboardError(ClipboardImage::tr("The clipboard's picture is empty"));
    return image.copy(Corner.intersected(image.rect()));
}
