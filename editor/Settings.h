#pragma once
// The settings file "Tessary.ini": section SETTINGS, key FileName, the model
// file last opened with success. It lives in the user's configuration folder.
//
// The file is used only while it is a regular file of at most
// MaxSettingsFileBytes, or not there yet (the first write makes it). Anything
// else there (a link, a folder, a named pipe, a device, a larger file) is left
// alone: nothing is read from it or written to it, and every function below
// behaves as with a file that is missing and cannot be written, without an
// error. Reading a named pipe would wait for ever, and a write puts a new file
// in the place of the file a link leads to, be it a device. What is there is
// checked without opening it and without following a link, before each use;
// so is the lock file QSettings takes beside it, which it reads before a write.
// The file names it holds are taken only when the whole file is UTF-8: other
// bytes would be read as U+FFFD, and the name may be another file's.

#include "ItemFiles.h"
#include "ShownError.h"

#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
class TDialogs;

// The settings file could not be written.
class EIniFileException : public EShownError {
public:
    using EShownError::EShownError;
};

QString SettingsFilePath();

// Far more than the settings ever take (eight recent paths of 4 096 bytes).
inline constexpr qint64 MaxSettingsFileBytes = qint64{1} << 20;

// Why the settings file was last left alone, or its names not taken, the first
// time that reason comes up in this run; empty otherwise. The window shows it
// once (TellSettingsFileNotice).
QString TakeSettingsFileNotice();
// Shows TakeSettingsFileNotice's text, if any, in an information box.
void TellSettingsFileNotice(TDialogs &dialogs, QWidget *parent);

// The last opened file; empty when the file, the section or the key is
// missing, or the file cannot be read. Never fails.
QString ReadLastOpenedFile();

// Throws EIniFileException "Unable to write to <settings file>" when a usable
// settings file cannot be written.
void WriteLastOpenedFile(const QString &path);

// File > Open Recent: the files last opened or saved, newest first, at most
// MaxRecentFiles, kept in a section of their own (RECENT). Reading never
// fails; a list that cannot be written is left as it was.
inline constexpr int MaxRecentFiles = 8;
QStringList ReadRecentFiles();
void AddRecentFile(const QString &path);
void RemoveRecentFile(const QString &path);

// The drawing editor's window and options, kept in a section of their own
// (DRAWINGEDITOR). Reading never fails: what is missing or unreadable is the default.
// Show Changes and the mirrors are not among them: they start off each time,
// as a mirrored stroke in another drawing would come as a surprise.
struct TDrawingEditorSettings {
    QSize Size;   // invalid: none remembered
    int Zoom = 0; // 0: none remembered
    bool Grid = true;
    bool PixelPerfect = true;
    bool FilledShapes = false;
    bool EightConnected = false;
    // The Text tool's font (its id; empty: the first font), bold and alignment (0 left, 1 centre, 2 right).
    QString TextFont;
    bool TextBold = false;
    int TextAlign = 0;
    // The grid's stronger lines every GridSpacing pixels (2 to 40), and whether shapes snap to them.
    int GridSpacing = 8;
    bool SnapToGrid = false;
    // A floating paste's or move's white pixels let what lies under them show. Off at first, so
    // that a piece covers its place as it always has; text never covers more than its letters.
    bool TransparentWhite = false;
    // The Pencil's and the Eraser's brush: 1 to 5 pixels, square or round.
    int BrushSize = 1;
    bool BrushRound = false;
    // Fill's and the filled shapes' pattern: its place in Tools > Pattern, 0 (solid) to 8.
    int Pattern = 0;
};
TDrawingEditorSettings ReadDrawingEditorSettings();
// A setting that cannot be written is left as it was.
void WriteDrawingEditorSettings(const TDrawingEditorSettings &settings);

// The values last taken in a dialog of the drawing editor's Picture > Insert,
// in the same section (DRAWINGEDITOR), each under its generator's name and
// its control's ("Lines/Spacing"). Whole numbers only; reading never fails:
// a value missing or not a whole number is left out, and the dialog bounds
// every value it takes back. At most MaxGeneratorValues values are read.
inline constexpr int MaxGeneratorValues = 64;
QMap<QString, int> ReadGeneratorSettings(const QString &generator);
// Values that cannot be written are left as they were.
void WriteGeneratorSettings(const QString &generator, const QMap<QString, int> &values);

// The main window's place (its frame's top-left corner) and size (within the
// frame) as the user left it, kept in a section of their own (MAINWINDOW); a
// maximised window keeps the place and size it had before. Reading never
// fails: a value missing, or one no screen has, is none.
struct TMainWindowSettings {
    std::optional<QPoint> Place;
    QSize Size; // invalid: none remembered
    bool Maximized = false;
};
TMainWindowSettings ReadMainWindowSettings();
// Settings that cannot be written are left as they were.
void WriteMainWindowSettings(const TMainWindowSettings &settings);

// The View menu's choice: the items as thumbnails or as the tree, and the
// drawings at half size; in the main window's section (MAINWINDOW). Reading
// never fails: what is missing or not one of the choices is the tree at 1:1.
struct TViewSettings {
    bool Thumbnails = false;
    bool SmallerThumbnails = false;
};
TViewSettings ReadViewSettings();
// Settings that cannot be written are left as they were.
void WriteViewSettings(const TViewSettings &settings);

// File > Import's last choice for pictures, kept in a section of its own
// (IMPORT) under the names quillo-tool takes. Reading never fails.
TPictureChoice ReadImportChoice();
// A choice that cannot be written is left as it was.
void WriteImportChoice(const TPictureChoice &choice);
