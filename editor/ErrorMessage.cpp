/*
 * Picks an error's wording by its dynamic type, falling back to what() read as UTF-8.
 */
#include "ErrorMessage.h"

#include "ErrorText.h"
#include "FileErrors.h"
#include "QuilloErrors.h"
#include "ShownError.h"

QString ExceptionMessage(const std::exception &error) {
    QString message;
    if (const auto *store = dynamic_cast<const EStoreError *>(&error))
        message = WindowText(store->Info());
    else if (const auto *file = dynamic_cast<const EFileError *>(&error))
        message = WindowText(file->Info());
    else if (const auto *shown = dynamic_cast<const EShownError *>(&error))
        message = shown->Text();
    else
        message = QString::fromUtf8(error.what());
    // The empty test comes first because back() needs a character; "disk full" gains a stop, "disk
    // full!" does not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    return message;
}
