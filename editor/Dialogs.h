#pragma once
// The window's message boxes and file dialogs, behind one small seam so that
// tests answer them without running a modal loop.

#include "ItemFiles.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

// The program's message box: titled with its name, the text plain (a path or
// a name is never markup), at most a screenful of lines of bounded length with
// the whole text under Show Details, and kept on the screen.
std::unique_ptr<QMessageBox> NewMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);

// The answer to the question before unsaved changes are lost.
enum class TSaveAnswer { Save, Discard, Cancel };

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // A Yes/No question; Yes is the default and Escape answers No. True for Yes.
    virtual bool Confirm(QWidget *parent, const QString &text) = 0;
    // An information box with an OK button.
    virtual void Inform(QWidget *parent, const QString &text) = 0;
    // Save, Discard or Cancel; Save is the default and Escape answers Cancel.
    virtual TSaveAnswer AskToSave(QWidget *parent, const QString &text) = 0;
    // The error box: the application's title, the message, an OK button.
    virtual void ShowError(QWidget *parent, const QString &text) = 0;
    // The open and save dialogs; an empty result means the user cancelled.
    virtual QString OpenFileName(QWidget *parent, const QString &initialPath) = 0;
    virtual QString SaveFileName(QWidget *parent, const QString &initialPath) = 0;
    // A picture file to bring into a drawing; empty when the user cancelled.
    virtual QString OpenPictureName(QWidget *parent) = 0;
    // Where to save one item as a file: a PNG picture, or a text file; the
    // suggested name is filled in. Empty when the user cancelled.
    virtual QString SaveItemFileName(QWidget *parent, const QString &suggested, bool picture) = 0;
    // A line of text, such as what to find; empty when the user cancelled.
    virtual QString AskText(QWidget *parent, const QString &title, const QString &label,
                            const QString &text) = 0;
    // Files to import: pictures, texts, or the index.json of a folder export
    // wrote. Empty when the user cancelled.
    virtual QStringList OpenItemFileNames(QWidget *parent) = 0;
    // How imported pictures become drawings; nothing when the user cancelled.
    virtual std::optional<TPictureChoice> AskPictureChoice(QWidget *parent,
                                                           const TPictureChoice &initial) = 0;
    // The folder to export the document into; empty when the user cancelled.
    virtual QString ExportFolderName(QWidget *parent) = 0;
};

// The real boxes and dialogs.
class TQtDialogs final : public TDialogs {
public:
    bool Confirm(QWidget *parent, const QString &text) override;
    void Inform(QWidget *parent, const QString &text) override;
    TSaveAnswer AskToSave(QWidget *parent, const QString &text) override;
    void ShowError(QWidget *parent, const QString &text) override;
    QString OpenFileName(QWidget *parent, const QString &initialPath) override;
    QString SaveFileName(QWidget *parent, const QString &initialPath) override;
    QString OpenPictureName(QWidget *parent) override;
    QString SaveItemFileName(QWidget *parent, const QString &suggested, bool picture) override;
    QString AskText(QWidget *parent, const QString &title, const QString &label,
                    const QString &text) override;
    QStringList OpenItemFileNames(QWidget *parent) override;
    std::optional<TPictureChoice> AskPictureChoice(QWidget *parent, const TPictureChoice &initial) override;
    QString ExportFolderName(QWidget *parent) override;
};

// The file-type choices of the open and save dialogs.
QString ModelFileFilter();
