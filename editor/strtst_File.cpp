// New File, Open, Save and Exit, and the settings file that remembers the
// last opened file.

#include "strtst.h"

#include "AnsiText.h"
#include "BuiltInDatabases.h"
#include "Dialogs.h"
#include "DocumentPreload.h"
#include "FileErrors.h"
#include "ModelFileSave.h"
#include "ModelWriter.h"
#include "NoteEdit.h"
#include "PictureView.h"
#include "QuilloDocument.h"
#include "QuilloErrors.h"
#include "Settings.h"
#include "StorePaths.h"
#include "TextFiles.h"
#include "TreeView.h"
#include "UndoHistory.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStringList>
#include <QTextDocument>

#include <optional>
#include <utility>

// Moves the document between the disk and the window, settling first whether the one shown may be
// given up. Opening from the menu or the recent list passes MayDiscardDocument before OpenFile,
// which replaces the document and then records the path in the settings. Saving runs through
// SaveDocument, which fixes the file kind and the path before WriteModelFile writes, and only then
// tells FDocument that it is saved. Closing the window asks MayCloseDocument, which may call
// SaveDocument in turn. A failed write travels as an exception, so the steps after it do not run.
void TForm1::OpenRecent1Popup() {
    // Built afresh at each popup, so the list matches the settings even after OpenRecentFile took
    // a path off it.
    OpenRecent1->clear();
    const QStringList files = ReadRecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString &path = files.at(i);
        // The number carries the mnemonic, so an ampersand in the name is doubled to show as
        // itself: A&B.pdb in third place becomes "&3 A&&B.pdb". The name goes in last, so a %1
        // inside it is not taken for a marker.
        QAction *item = OpenRecent1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by value, since the list it comes from is gone by the time the
        // entry is chosen.
        connect(item, &QAction::triggered, this,
                [this, path] { Guarded([this, &path] { OpenRecentFile(path); }); });
    }
    if (files.isEmpty())
        OpenRecent1->addAction(tr("No recent files"))->setEnabled(false);
}

void TForm1::OpenRecentFile(const QString &path) {
    // Checked before the question about discarding, so a vanished file never costs the user the
    // open document.
    if (!QFileInfo::exists(path)) {
        RemoveRecentFile(path);
        Dialogs().Inform(this, tr("%1 is no longer there. It was taken off the list of recent files.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (MayDiscardDocument(tr("Discard Changes and Open a Different File?")))
        OpenFile(path);
}

// Asks whenever the document has items, even when they are all saved, and offers no saving. It
// changes nothing itself: the caller replaces the document after a yes.
bool TForm1::MayDiscardDocument(const QString &question) {
    // An empty document has nothing to lose.
    return FDocument->Count() == 0 || Dialogs().Confirm(this, question);
}

void TForm1::Open1Click() {
    if (!MayDiscardDocument(tr("Discard Changes and Open a Different File?")))
        return;
    const QString path = Dialogs().OpenFileName(this, ReadLastOpenedFile());
    if (path.isEmpty())
        return;
    OpenFile(path);
}

// Asks nothing about the document it replaces: callers that may have one open settle that first.
// The preload is null except where OpenStartFile hands one on.
void TForm1::OpenFile(const QString &chosenPath, TDocumentPreload *preload) {
    // Remembered in full, so that it is found again from any folder.
    const QString path = QFileInfo(chosenPath).absoluteFilePath();
    const std::string storePath = ToStorePath(path);
    // The name being typed goes with the document.
    CommitPendingEdits(TPendingName::Drop);
    ShowNoteText(QString());
    // The tree follows: the new document's, or an empty one when the file
    // cannot be read.
    FDocument->Open(storePath, preload ? preload->Take(storePath) : std::nullopt);
    // A file that ends early still opens with what could be read; the message only tells the user
    // what is lacking.
    if (const TLoadShortfall &shortfall = FDocument->Store().LoadShortfall(); shortfall.Any())
        Dialogs().Inform(this, ShortfallMessage(shortfall));
    if (IsBuiltInDatabase(ToStorePath(path)))
        Dialogs().Inform(this, tr("You have opened a built-in Quillo database file.") +
                                   QStringLiteral("\n\n") + tr("You can not change this file.") +
                                   QStringLiteral("\n\n") +
                                   tr("You will be able to save with a different file name."));
    // Reached only when Open has not thrown, so a path whose opening threw is not remembered.
    AddRecentFile(path);
    WriteLastOpenedFile(path);
}

void TForm1::OpenStartFile(const QByteArray &name, TDocumentPreload *preload) {
    // Tested on the raw bytes, because fromUtf8 would replace the bad ones and the result could
    // name a different file.
    if (FirstNonUtf8Byte(name) >= 0)
        Dialogs().ShowError(this, NotUtf8Message(name));
    else
        Guarded([&] { OpenFile(QString::fromUtf8(name), preload); });
}

QString TForm1::NotUtf8Message(QByteArrayView name) {
    return tr("\"%1\" is not UTF-8; the editor takes file names in UTF-8 only, so that a file is never "
              "read or written under another name.")
        .arg(EscapedBytes(name));
}

QString TForm1::ShortfallMessage(const TLoadShortfall &shortfall) {
    QString message = tr("This file ends early: some of its items could not be read whole.");
    // The two counts are independent: with 1 incomplete and 3 missing both paragraphs follow the
    // first sentence, with a count of zero its paragraph is left out.
    if (shortfall.Incomplete > 0)
        message += QStringLiteral("\n\n") +
                   tr("Incomplete items: %1. They keep what the file holds; the missing part of a "
                      "drawing is white.")
                       .arg(shortfall.Incomplete);
    if (shortfall.Missing > 0)
        message += QStringLiteral("\n\n") + tr("Missing items: %1.").arg(shortfall.Missing);
    return message;
}

void TForm1::sbNewFileClick() {
    if (!MayDiscardDocument(tr("Discard Changes and Start a New File?")))
        return;
    CommitPendingEdits(TPendingName::Drop); // the name being typed goes with the document
    FDocument->New();
    // False because a new document has no items, just as ShowItemsFrom passes Count() > 0 here.
    SetSaveControls(false, true);
}

void TForm1::Exit1Click() {
    // close() runs closeEvent and returns false when that ignores the event, so a cancelled
    // question keeps the program running.
    if (close())
        QCoreApplication::quit();
}

void TForm1::sbSaveClick() {
    SaveDocument(false);
}

void TForm1::SaveAs1Click() {
    SaveDocument(true);
}

// Returns true only once the file is written, false when the user backs out of a question, and
// throws when writing fails. MayCloseDocument relies on this to keep the window open.
bool TForm1::SaveDocument(bool askForName) {
    const TQuilloDrawingDB &db = FDocument->Store();
    // What is being typed belongs in the file.
    CommitPendingEdits();

    // Worked out after the commit, since the text and name just typed are part of what the kind
    // and the cut names are judged by.
    const TFileKind kind = WriteKindFor(db);
    const std::vector<std::string> cut = NamesCutBy(db, kind);
    if (!cut.empty()) {
        QStringList names;
        for (const std::string &name : cut)
            names << QStringLiteral("  ") + FromAnsi(name);
        const QString question =
            tr("This file keeps names of at most 16 characters. These names will be cut:") +
            QLatin1Char('\n') + names.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + tr("Save anyway?");
        if (!Dialogs().Confirm(this, question))
            return false;
    }

    QString path = FromStorePath(db.InputFile());
    // The file is written in place only if the document has one, it is not built-in and its kind
    // stays the same. Otherwise even a plain Save asks for a name, so the old file is not
    // overwritten in another kind unasked.
    const bool writeBack =
        !askForName && !path.isEmpty() && !IsBuiltInDatabase(db.InputFile()) && kind == db.FileKind();
    if (!writeBack) {
        // A built-in name leads back to the dialog; only an acceptable name or a cancel ends the
        // loop.
        for (;;) {
            path = Dialogs().SaveFileName(this, QString());
            if (path.isEmpty())
                return false;
            if (!IsBuiltInDatabase(ToStorePath(path)))
                break;
            Dialogs().Inform(this, tr("%1 is the name of one of Quillo's own databases on the handheld, "
                                      "which must not be replaced. Choose a different file name.")
                                       .arg(QFileInfo(path).fileName()));
        }
    }

    // Throws on failure, which skips Saved below and leaves the document counted as unsaved.
    WriteModelFile(path, kind);
    // Saved under another name, the window holds that file now, with a history of its own.
    FDocument->Saved(ToStorePath(path), kind);
    UpdateTitle();
    AddRecentFile(path);
    return true;
}

// Covers both committed changes and text still in the note's editor. Typing that was taken back by
// hand, so that the text equals the one shown at first, does not count.
bool TForm1::HasUnsavedChanges() const {
    // The note's text is compared only once it was typed in: every command
    // asks this, and a long note need not be read out each time.
    return FDocument->IsModified() ||
           (EditIndex() >= 0 && Memo1->document()->isModified() && Memo1->Text() != FShownNoteText);
}

void TForm1::UpdateTitle() {
    const QString path = FromStorePath(FDocument->FilePath());
    setWindowFilePath(path);
    const QString program = tr("Quillo Template Editor");
    // Qt replaces [*] with its modified mark or with nothing, as setWindowModified says below;
    // without the placeholder the title could not show it.
    setWindowTitle(path.isEmpty() ? program + QStringLiteral("[*]")
                                  : QFileInfo(path).fileName() + QStringLiteral("[*] \u2013 ") + program);
    setWindowModified(HasUnsavedChanges());
}

bool TForm1::MayCloseDocument() {
    // What is being typed counts as a change.
    CommitPendingEdits();
    // Unlike MayDiscardDocument this looks at changes, not at the number of items, so a saved
    // document closes without a question.
    if (!HasUnsavedChanges())
        return true;
    const QString path = FromStorePath(FDocument->FilePath());
    const QString question = path.isEmpty()
                                 ? tr("Save changes to the new document before closing?")
                                 : tr("Save changes to %1 before closing?").arg(QFileInfo(path).fileName());
    switch (Dialogs().AskToSave(this, question)) {
    case TSaveAnswer::Save:
        try {
            // Cancelling the file dialog or refusing to cut names returns false here too, and the
            // window stays.
            return SaveDocument(false);
        } catch (const std::exception &error) {
            // The work is not saved: the window stays.
            ShowException(error);
            return false;
        }
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Starts as false so that the window stays open if MayCloseDocument ends in an exception
    // instead of an answer.
    bool mayClose = false;
    Guarded([this, &mayClose] { mayClose = MayCloseDocument(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Where the window was left, for the next start; a maximised window keeps
    // the place and size it goes back to. The frame's corner, as move() takes it.
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    TMainWindowSettings place;
    // The difference is the frame's width and title height. With the contents at 108,130 and the
    // frame at 100,100 it is 8,30, so 100,100 is stored; storing 108,130 would shift the window at
    // each start.
    place.Place = normal.topLeft() - (geometry().topLeft() - frameGeometry().topLeft());
    place.Size = normal.size();
    place.Maximized = isMaximized();
    WriteMainWindowSettings(place);
}

void TForm1::ShowAtRememberedPlace() {
    const TMainWindowSettings place = ReadMainWindowSettings();
    // Without a remembered size the window keeps its own. A size too small in one direction grows
    // only there: 300 by 200 with a minimum of 400 by 150 becomes 400 by 200.
    if (place.Size.isValid())
        resize(place.Size.expandedTo(minimumSizeHint()));
    if (place.Place)
        move(*place.Place);
    // Comes after resize and move, so that a maximised window has a normal place and size to go
    // back to.
    if (place.Maximized)
        showMaximized();
    else
        show();
}

void TForm1::WriteModelFile(const QString &path, TFileKind kind) {
    // Stays empty on success. SaveModelFile may return a reason or the store may throw
    // EWriteError; both end as one EFileError that names the path, so callers handle a single kind
    // of failure.
    std::optional<TFileReason> failure;
    try {
        failure = SaveModelFile(FDocument->Store(), kind, path);
    } catch (const EWriteError &error) {
        failure = TFileReason{.Code = TFileReasonCode::Store, .Store = error.Info()};
    }
    if (failure)
        throw EFileError({.Code = TFileErrorCode::CannotSave, .Path = path, .Reason = std::move(*failure)});
}
