#include "ErrorMessage.h"

QString ExceptionMessage(const std::exception &error) {
    QString message = QString::fromUtf8(error.what());
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    return message;
}
