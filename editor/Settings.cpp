#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
// The context of the message's text in the window's translations.
struct Settings {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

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
        throw EIniFileException(
            Settings::tr("Unable to write to %1").arg(QDir::toNativeSeparators(file)).toStdString());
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

namespace {
// Larger than any screen's side in device-independent pixels.
constexpr int MaxWindowSide = 8192;
} // namespace

TDrawingEditorSettings ReadDrawingEditorSettings() {
    QSettings file(SettingsFilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("DRAWINGEDITOR"));
    TDrawingEditorSettings s;
    const auto flag = [&file](const char *key, bool fallback) {
        return file.value(QLatin1String(key), fallback).toBool();
    };
    // A size no screen has is no size: the window is then sized for the screen it opens on.
    const QSize size = file.value(QStringLiteral("Size")).toSize();
    if (size.isValid() && size.width() <= MaxWindowSide && size.height() <= MaxWindowSide)
        s.Size = size;
    bool ok = false;
    const int zoom = file.value(QStringLiteral("Zoom"), s.Zoom).toInt(&ok);
    if (ok && zoom >= 1 && zoom <= 16)
        s.Zoom = zoom;
    s.Grid = flag("Grid", s.Grid);
    s.PixelPerfect = flag("PixelPerfect", s.PixelPerfect);
    s.FilledShapes = flag("FilledShapes", s.FilledShapes);
    s.EightConnected = flag("EightConnected", s.EightConnected);
    s.MirrorLeftRight = flag("MirrorLeftRight", s.MirrorLeftRight);
    s.MirrorTopBottom = flag("MirrorTopBottom", s.MirrorTopBottom);
    s.ShowChanges = flag("ShowChanges", s.ShowChanges);
    return s;
}

void WriteDrawingEditorSettings(const TDrawingEditorSettings &s) {
    QSettings file(SettingsFilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("DRAWINGEDITOR"));
    file.setValue(QStringLiteral("Size"), s.Size);
    file.setValue(QStringLiteral("Zoom"), s.Zoom);
    file.setValue(QStringLiteral("Grid"), s.Grid);
    file.setValue(QStringLiteral("PixelPerfect"), s.PixelPerfect);
    file.setValue(QStringLiteral("FilledShapes"), s.FilledShapes);
    file.setValue(QStringLiteral("EightConnected"), s.EightConnected);
    file.setValue(QStringLiteral("MirrorLeftRight"), s.MirrorLeftRight);
    file.setValue(QStringLiteral("MirrorTopBottom"), s.MirrorTopBottom);
    file.setValue(QStringLiteral("ShowChanges"), s.ShowChanges);
}

TPictureChoice ReadImportChoice() {
    QSettings file(SettingsFilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("IMPORT"));
    TPictureChoice choice;
    PlacementFromName(file.value(QStringLiteral("Fit")).toString(), choice.placement);
    MethodFromName(file.value(QStringLiteral("Dither")).toString(), choice.method);
    return choice;
}

void WriteImportChoice(const TPictureChoice &choice) {
    QSettings file(SettingsFilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("IMPORT"));
    file.setValue(QStringLiteral("Fit"), PlacementName(choice.placement));
    file.setValue(QStringLiteral("Dither"), MethodName(choice.method));
}
