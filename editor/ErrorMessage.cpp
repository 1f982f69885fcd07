#include "ErrorMessage.h"

#include "QuilloErrors.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>

namespace {

// The store's messages that reach the window, as patterns: %1 and %2 stand
// for the file name or number the message carries.
const char *const StoreMessages[] = {
    QT_TRANSLATE_NOOP("StoreMessage", "Not a Quillo File"),
    QT_TRANSLATE_NOOP("StoreMessage", "Cannot open file %1"),
    QT_TRANSLATE_NOOP("StoreMessage", "List index out of bounds (%1)"),
    QT_TRANSLATE_NOOP("StoreMessage", "Unable to Replace Image"),
    QT_TRANSLATE_NOOP("StoreMessage", "Cannot save %1 entries: a model file holds at most %2"),
    QT_TRANSLATE_NOOP("StoreMessage", "Cannot save a model file without a name"),
    QT_TRANSLATE_NOOP("StoreMessage", "Cannot save: the model file would be larger than 4 GB"),
    QT_TRANSLATE_NOOP("StoreMessage", "The names and texts of a document cannot exceed 4 GB"),
};

// Whether the error is one the store raises, in its own words.
bool fromStore(const std::exception &error) {
    return dynamic_cast<const EFOpenError *>(&error) || dynamic_cast<const EListError *>(&error) ||
           dynamic_cast<const EImageListError *>(&error) || dynamic_cast<const EWriteError *>(&error) ||
           dynamic_cast<const std::length_error *>(&error);
}

// The pattern's parts, if the message is the pattern with its blanks filled in.
std::optional<QStringList> filledIn(const char *pattern, const QString &message) {
    QString expression = QRegularExpression::escape(QString::fromLatin1(pattern));
    expression.replace(QRegularExpression(QStringLiteral(R"(\\%[12])")), QStringLiteral("(.+)"));
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(message);
    if (!match.hasMatch())
        return std::nullopt;
    return match.capturedTexts().mid(1);
}

} // namespace

QString StoreMessage(const QString &message) {
    for (const char *pattern : StoreMessages) {
        const QString translated = QCoreApplication::translate("StoreMessage", pattern);
        if (translated == QLatin1String(pattern))
            continue; // no translation: the message stays byte for byte
        if (const std::optional<QStringList> parts = filledIn(pattern, message)) {
            // Filled in at once, so that a "%2" in a file name stays as it is.
            switch (parts->size()) {
            case 0:
                return translated;
            case 1:
                return translated.arg(parts->at(0));
            default:
                return translated.arg(parts->at(0), parts->at(1));
            }
        }
    }
    return message;
}

QString ExceptionMessage(const std::exception &error) {
    QString message = QString::fromUtf8(error.what());
    if (fromStore(error))
        message = StoreMessage(message);
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    return message;
}
