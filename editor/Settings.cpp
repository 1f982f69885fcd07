#include "Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString FileNameKey = QStringLiteral("SETTINGS/FileName");
}

QString SettingsFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tessary.ini"));
}

QString ReadLastOpenedFile() {
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {};
    return settings.value(FileNameKey).toString();
}

void WriteLastOpenedFile(const QString &path) {
    const QString file = SettingsFilePath();
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(FileNameKey, path);
    settings.sync();
    // FormatError only says the old file could not be parsed; it has been written anew.
    if (settings.status() == QSettings::AccessError)
        throw EIniFileException("Unable to write to " + QDir::toNativeSeparators(file).toStdString());
}
