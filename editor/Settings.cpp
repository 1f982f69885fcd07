#include "Settings.h"

#include "Dialogs.h"
#include "ErrorText.h"
#include "RegularFiles.h"
#include "TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {
// The context of the message's text in the window's translations.
struct Settings {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

const QString FileNameKey = QStringLiteral("SETTINGS/FileName");
const QString RecentFilesKey = QStringLiteral("RECENT/Files");

// The notice waiting to be shown, and the last one shown: each is shown once.
QString pendingNotice;
QString toldNotice;

void noteProblem(const QString &notice) {
    if (notice != toldNotice)
        pendingNotice = notice;
}

QString nativePath() {
    return QDir::toNativeSeparators(SettingsFilePath());
}

enum class TSettingsFile { NotThere, Usable, LeftAlone };

// Why a file of this status, taken without following a link, is not one to use; empty when it is.
QString problemWith(const struct stat &status) {
    if (S_ISLNK(status.st_mode))
        return Settings::tr("it is a link, and a write would put a new file in the place of the file it "
                            "leads to");
    if (!S_ISREG(status.st_mode))
        return WindowText(
            TFileReason{.Code = TFileReasonCode::NotRegular, .FileType = status.st_mode & S_IFMT});
    if (status.st_size > MaxSettingsFileBytes)
        return Settings::tr("it takes %1 bytes; a settings file takes at most %2")
            .arg(status.st_size)
            .arg(MaxSettingsFileBytes);
    return {};
}

// Why what is at path is not one to use; empty when it is or nothing is there.
// Looked at with lstat, which neither opens it nor follows a link. A name lstat
// cannot look at is nothing to it: QSettings meets the same failure, and a
// write says "Unable to write to".
QString problemAt(const QString &path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return problemWith(status);
}

// What the settings file is now. The lock file QSettings takes beside it to
// write is checked as well: one left there is read before the write.
TSettingsFile checkSettingsFile() {
    const QString path = SettingsFilePath();
    for (const QString &file : {path, path + QStringLiteral(".lock")}) {
        if (const QString problem = problemAt(file); !problem.isEmpty()) {
            noteProblem(Settings::tr("The settings file %1 is not used: %2.\n\nThe files opened last and "
                                     "the options chosen are not remembered while it is so.")
                            .arg(QDir::toNativeSeparators(file), problem));
            return TSettingsFile::LeftAlone;
        }
    }
    return QFileInfo::exists(path) ? TSettingsFile::Usable : TSettingsFile::NotThere;
}

std::unique_ptr<QSettings> makeSettings() {
    return std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
}

// The settings file through QSettings, or nullptr when it is left alone.
std::unique_ptr<QSettings> openSettings() {
    return checkSettingsFile() == TSettingsFile::LeftAlone ? nullptr : makeSettings();
}

// Why the file names a usable settings file holds are not taken, or empty.
// Read once more on its own for that, without waiting or following a link.
QString namesProblem() {
    TFileReason error;
    const std::optional<RegularFile> file =
        ReadRegularFile(SettingsFilePath(), MaxSettingsFileBytes, &error, LastLink::Refuse);
    if (!file)
        return Settings::tr("The settings file %1 could not be read: %2.")
            .arg(nativePath(), WindowText(error));
    const qsizetype at = FirstNonUtf8Byte(file->bytes);
    if (at < 0)
        return {};
    return Settings::tr("The settings file %1 is not UTF-8 text (byte %2 at byte offset %3): the files it "
                        "names are not opened from it, since another file could be opened in their place.")
        .arg(nativePath(), EscapedBytes(file->bytes.sliced(at, 1)))
        .arg(at);
}

// The settings file through QSettings when the file names it holds may be
// taken; nullptr otherwise.
std::unique_ptr<QSettings> openSettingsForNames() {
    const TSettingsFile found = checkSettingsFile();
    if (found == TSettingsFile::LeftAlone)
        return nullptr;
    if (found == TSettingsFile::Usable) {
        if (const QString problem = namesProblem(); !problem.isEmpty()) {
            noteProblem(problem);
            return nullptr;
        }
    }
    return makeSettings();
}

void writeRecentFiles(const QStringList &files) {
    if (const auto settings = openSettings())
        settings->setValue(RecentFilesKey, files);
}
} // namespace

QString SettingsFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tessary.ini"));
}

QString TakeSettingsFileNotice() {
    if (!pendingNotice.isEmpty())
        toldNotice = pendingNotice;
    return std::exchange(pendingNotice, QString());
}

void TellSettingsFileNotice(TDialogs &dialogs, QWidget *parent) {
    const QString notice = TakeSettingsFileNotice();
    if (!notice.isEmpty())
        dialogs.Inform(parent, notice);
}

QString ReadLastOpenedFile() {
    const auto settings = openSettingsForNames();
    if (!settings || settings->status() != QSettings::NoError)
        return {};
    return settings->value(FileNameKey).toString();
}

void WriteLastOpenedFile(const QString &path) {
    const auto settings = openSettings();
    if (!settings)
        return;
    settings->setValue(FileNameKey, path);
    settings->sync();
    // FormatError only says the old file could not be parsed; it has been written anew.
    if (settings->status() == QSettings::AccessError)
        throw EIniFileException(Settings::tr("Unable to write to %1").arg(nativePath()));
}

QStringList ReadRecentFiles() {
    const auto settings = openSettingsForNames();
    if (!settings)
        return {};
    return settings->value(RecentFilesKey).toStringList().mid(0, MaxRecentFiles);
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
constexpr qsizetype MaxFontIdLength = 64;
} // namespace

TDrawingEditorSettings ReadDrawingEditorSettings() {
    TDrawingEditorSettings s;
    const auto settings = openSettings();
    if (!settings)
        return s;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("DRAWINGEDITOR"));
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
    // A font's id is a short word; anything else names no font.
    const QString font = file.value(QStringLiteral("TextFont")).toString();
    if (font.size() <= MaxFontIdLength)
        s.TextFont = font;
    s.TextBold = flag("TextBold", s.TextBold);
    const int align = file.value(QStringLiteral("TextAlign"), s.TextAlign).toInt(&ok);
    if (ok && align >= 0 && align <= 2)
        s.TextAlign = align;
    // A number out of its range is no choice: the default stays.
    const auto number = [&file](const char *key, int least, int most, int &value) {
        bool read = false;
        const int v = file.value(QLatin1String(key), value).toInt(&read);
        if (read && v >= least && v <= most)
            value = v;
    };
    number("GridSpacing", 2, 40, s.GridSpacing);
    s.SnapToGrid = flag("SnapToGrid", s.SnapToGrid);
    s.TransparentWhite = flag("TransparentWhite", s.TransparentWhite);
    number("BrushSize", 1, 5, s.BrushSize);
    s.BrushRound = flag("BrushRound", s.BrushRound);
    number("Pattern", 0, 8, s.Pattern);
    return s;
}

void WriteDrawingEditorSettings(const TDrawingEditorSettings &s) {
    const auto settings = openSettings();
    if (!settings)
        return;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("DRAWINGEDITOR"));
    file.setValue(QStringLiteral("Size"), s.Size);
    file.setValue(QStringLiteral("Zoom"), s.Zoom);
    file.setValue(QStringLiteral("Grid"), s.Grid);
    file.setValue(QStringLiteral("PixelPerfect"), s.PixelPerfect);
    file.setValue(QStringLiteral("FilledShapes"), s.FilledShapes);
    file.setValue(QStringLiteral("EightConnected"), s.EightConnected);
    file.setValue(QStringLiteral("TextFont"), s.TextFont);
    file.setValue(QStringLiteral("TextBold"), s.TextBold);
    file.setValue(QStringLiteral("TextAlign"), s.TextAlign);
    file.setValue(QStringLiteral("GridSpacing"), s.GridSpacing);
    file.setValue(QStringLiteral("SnapToGrid"), s.SnapToGrid);
    file.setValue(QStringLiteral("TransparentWhite"), s.TransparentWhite);
    file.setValue(QStringLiteral("BrushSize"), s.BrushSize);
    file.setValue(QStringLiteral("BrushRound"), s.BrushRound);
    file.setValue(QStringLiteral("Pattern"), s.Pattern);
    // Earlier versions kept these; a value left there would only mislead.
    for (const char *key : {"MirrorLeftRight", "MirrorTopBottom", "ShowChanges"})
        file.remove(QLatin1String(key));
}

QMap<QString, int> ReadGeneratorSettings(const QString &generator) {
    QMap<QString, int> values;
    const auto settings = openSettings();
    if (!settings)
        return values;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("DRAWINGEDITOR"));
    file.beginGroup(generator);
    for (const QString &key : file.childKeys().mid(0, MaxGeneratorValues)) {
        bool ok = false;
        const int value = file.value(key).toInt(&ok);
        if (ok)
            values.insert(key, value);
    }
    return values;
}

void WriteGeneratorSettings(const QString &generator, const QMap<QString, int> &values) {
    const auto settings = openSettings();
    if (!settings)
        return;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("DRAWINGEDITOR"));
    file.beginGroup(generator);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(it.key(), it.value());
}

TMainWindowSettings ReadMainWindowSettings() {
    TMainWindowSettings s;
    const auto settings = openSettings();
    if (!settings)
        return s;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("MAINWINDOW"));
    const auto number = [&file](const char *key, int least, int most) -> std::optional<int> {
        bool ok = false;
        const int value = file.value(QLatin1String(key)).toInt(&ok);
        return ok && value >= least && value <= most ? std::optional<int>(value) : std::nullopt;
    };
    // A place or size no screen has is none: the window then opens at its first place and size.
    const auto left = number("Left", -MaxWindowSide, MaxWindowSide);
    const auto top = number("Top", -MaxWindowSide, MaxWindowSide);
    if (left && top)
        s.Place = QPoint(*left, *top);
    const auto width = number("Width", 1, MaxWindowSide);
    const auto height = number("Height", 1, MaxWindowSide);
    if (width && height)
        s.Size = QSize(*width, *height);
    s.Maximized = file.value(QStringLiteral("Maximized"), false).toBool();
    return s;
}

void WriteMainWindowSettings(const TMainWindowSettings &s) {
    const auto settings = openSettings();
    if (!settings)
        return;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("MAINWINDOW"));
    if (s.Place) {
        file.setValue(QStringLiteral("Left"), s.Place->x());
        file.setValue(QStringLiteral("Top"), s.Place->y());
    }
    if (s.Size.isValid()) {
        file.setValue(QStringLiteral("Width"), s.Size.width());
        file.setValue(QStringLiteral("Height"), s.Size.height());
    }
    file.setValue(QStringLiteral("Maximized"), s.Maximized);
}

TViewSettings ReadViewSettings() {
    TViewSettings s;
    const auto settings = openSettings();
    if (!settings)
        return s;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("MAINWINDOW"));
    s.Thumbnails = file.value(QStringLiteral("View")).toString() == QLatin1String("Thumbnails");
    s.SmallerThumbnails = file.value(QStringLiteral("SmallerThumbnails"), false).toBool();
    return s;
}

void WriteViewSettings(const TViewSettings &s) {
    const auto settings = openSettings();
    if (!settings)
        return;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("MAINWINDOW"));
    file.setValue(QStringLiteral("View"),
                  s.Thumbnails ? QStringLiteral("Thumbnails") : QStringLiteral("Tree"));
    file.setValue(QStringLiteral("SmallerThumbnails"), s.SmallerThumbnails);
}

TPictureChoice ReadImportChoice() {
    TPictureChoice choice;
    const auto settings = openSettings();
    if (!settings)
        return choice;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("IMPORT"));
    PlacementFromName(file.value(QStringLiteral("Fit")).toString(), choice.placement);
    MethodFromName(file.value(QStringLiteral("Dither")).toString(), choice.method);
    return choice;
}

void WriteImportChoice(const TPictureChoice &choice) {
    const auto settings = openSettings();
    if (!settings)
        return;
    QSettings &file = *settings;
    file.beginGroup(QStringLiteral("IMPORT"));
    file.setValue(QStringLiteral("Fit"), PlacementName(choice.placement));
    file.setValue(QStringLiteral("Dither"), MethodName(choice.method));
}
