/*
 * Converts between UTF-8 std::string and QString with Qt's own functions.
 */
#include "StorePaths.h"

QString FromStorePath(const std::string &utf8) {
    return QString::fromStdString(utf8);
}

std::string ToStorePath(const QString &path) {
    return path.toStdString();
}
