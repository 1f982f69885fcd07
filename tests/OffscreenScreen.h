#pragma once
// For test programs that need a screen of a given size: the offscreen
// platform reads its screens from a file. Call before the application is made.

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QTemporaryDir>

// One screen of size device pixels, its file written into dir; false when it cannot be.
inline bool UseOffscreenScreen(const QTemporaryDir &dir, QSize size) {
    const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("screen")},
                             {QStringLiteral("width"), size.width()},
                             {QStringLiteral("height"), size.height()}};
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{screen}}}).toJson()) < 0)
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    return true;
}
