#include "Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString FileNameKey = QStringLiteral("SETTINGS/FileName");
const QString RecentFilesKey = QStringLiteral("RECENT/Files");

void writeRecentFiles(const QStringList &files) {
    QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    settings.setValue(RecentFilesKey, files);
}
} // namespace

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

QStringList ReadRecentFiles() {
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    return settings.value(RecentFilesKey).toStringList().mid(0, MaxRecentFiles);
}

void AddRecentFile(const QString &path) {
    QStringList files = ReadRecentFiles();
    files.removeAll(path);
    files.prepend(path);
    writeRecentFiles(files.mid(0, MaxRecentFiles));
}

void RemoveRecentFile(const QString &path) {
    QStringList files = ReadRecentFiles();
    files.removeAll(path);
    writeRecentFiles(files);
}
