#include "ClipboardImage.h"

#include "ClipboardTransfer.h"
#include "ErrorText.h"
#include "PdbFormat.h"
#include "PictureDecode.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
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

// Why another program's clipboard did not give its picture, in the words of
// the decoder's reasons (the size refusal is the decoder's own).
QString transferFailure(const TClipboardFetch &fetch, qsizetype limit, const TClipboardWaits &waits) {
    using TOutcome = TClipboardFetch::TOutcome;
    switch (fetch.Outcome) {
    case TOutcome::TooLarge:
        return (fetch.SizeAtLeast
                    ? ClipboardImage::tr("the picture takes at least %1 bytes; at most %2 are read")
                    : ClipboardImage::tr("the picture takes %1 bytes; at most %2 are read"))
            .arg(fetch.Size)
            .arg(limit);
    case TOutcome::Refused:
        return ClipboardImage::tr("the program holding the clipboard did not hand the picture over");
    case TOutcome::Malformed:
        return ClipboardImage::tr("the program holding the clipboard handed over something other than the "
                                  "picture's bytes");
    case TOutcome::TimedOut:
        return ClipboardImage::tr("the program holding the clipboard did not hand the picture over within %1 "
                                  "seconds")
            .arg(waits.Step.count() / 1000);
    case TOutcome::OwnerGone:
        return ClipboardImage::tr(
            "the program holding the clipboard closed before it handed the picture over");
    case TOutcome::Broken:
        return ClipboardImage::tr("the connection to the display was lost");
    case TOutcome::NotUsed:
    case TOutcome::Fetched:
        break;
    }
    return {};
}

// The bytes of the clipboard's form. Another program's clipboard on X11 is
// fetched within the size bound (Qt would fetch all of a form before its size
// is seen); any other data, and the clipboard this program holds, Qt reads.
// Throws EClipboardError when the transfer fails.
QByteArray formBytes(const QMimeData *data, const QString &form) {
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (data == clipboard->mimeData() && !clipboard->ownsClipboard()) {
        const TClipboardWaits waits;
        TClipboardFetch fetch = FetchX11ClipboardForm(form.toLatin1(), MaxPictureBytes, waits);
        if (fetch.Outcome == TClipboardFetch::TOutcome::Fetched)
            return std::move(fetch.Bytes);
        if (fetch.Outcome != TClipboardFetch::TOutcome::NotUsed)
            throw EClipboardError(ClipboardImage::tr("The clipboard's picture cannot be read: %1")
                                      .arg(transferFailure(fetch, MaxPictureBytes, waits)));
    }
    return data->data(form);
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
            return DecodePictureCorner(formBytes(data, form), form);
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
