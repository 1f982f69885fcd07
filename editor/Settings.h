#pragma once
// The settings file "Tessary.ini": section SETTINGS, key FileName, the model
// file last opened with success. It lives in the user's configuration folder.

#include "ItemFiles.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The settings file could not be written.
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString SettingsFilePath();

// The last opened file; empty when the file, the section or the key is
// missing, or the file cannot be read. Never fails.
QString ReadLastOpenedFile();

// Throws EIniFileException "Unable to write to <settings file>" on failure.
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
struct TDrawingEditorSettings {
    QSize Size;   // invalid: none remembered
    int Zoom = 0; // 0: none remembered
    bool Grid = true;
    bool PixelPerfect = true;
    bool FilledShapes = false;
    bool EightConnected = false;
    bool MirrorLeftRight = false;
    bool MirrorTopBottom = false;
    bool ShowChanges = false;
};
TDrawingEditorSettings ReadDrawingEditorSettings();
// A setting that cannot be written is left as it was.
void WriteDrawingEditorSettings(const TDrawingEditorSettings &settings);

// File > Import's last choice for pictures, kept in a section of its own
// (IMPORT) under the names quillo-tool takes. Reading never fails.
TPictureChoice ReadImportChoice();
// A choice that cannot be written is left as it was.
void WriteImportChoice(const TPictureChoice &choice);
