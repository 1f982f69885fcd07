// Cut, Copy and Paste of whole items through the system clipboard, and the
// note editor's own pop-up menu on its selection.

#include "strtst.h"

#include "AnsiText.h"
#include "AtomicSave.h"
#include "ClipboardImage.h"
#include "Dialogs.h"
#include "FileErrors.h"
#include "NoteEdit.h"
#include "PictureImage.h"
#include "PicturePng.h"
#include "PictureView.h"
#include "QuilloDocument.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace {
QClipboard *clipboard() {
    return QGuiApplication::clipboard();
}
} // namespace

void TForm1::Copy1Click() {
    // What is being typed is part of the note copied.
    CommitPendingEdits();
    const TQuilloDrawingDB &db = FDocument->Store();
    if (db.IsDrawing())
        clipboard()->setImage(PictureToImage(db.Bitmap()));
    else
        clipboard()->setText(InsertCRs(RemoveCRs(FromAnsi(db.EntryText()))));
}

void TForm1::sbCutClick() {
    Copy1Click();
    const TQuilloDrawingDB &db = FDocument->Store();
    const int index = db.EntryIndex();
    FDocument->ClearItem(index, tr("Cut \"%1\"").arg(FromAnsi(db.NameAt(index))));
}

void TForm1::sbPasteClick() {
    const QMimeData *clip = clipboard()->mimeData();
    if (ShowsDrawing()) {
        if (!HasClipboardImage(clip))
            return;
        // Read first: a picture that cannot be read leaves the drawing as it was.
        const TPicture picture = ImageToPicture(ClipboardImageCorner(clip));
        CommitPendingEdits();
        const int index = EditIndex();
        FDocument->SetItemPicture(index, picture,
                                  tr("Paste \"%1\"").arg(FromAnsi(FDocument->Store().NameAt(index))));
    } else if (clip && clip->hasText() && EditIndex() >= 0) {
        CommitPendingEdits(); // what was typed before is a step of its own
        Memo1->paste();
        CommitNote(tr("Paste \"%1\""));
    }
}

void TForm1::TellNulsRemoved(qsizetype count) {
    Dialogs().Inform(this, tr("The text held %n NUL character(s), which a note cannot hold: the note "
                              "would end at the first. They were left out.",
                              nullptr, int(std::min<qsizetype>(count, INT_MAX))));
}

void TForm1::Cut2Click() {
    Copy2Click();
    Memo1->textCursor().removeSelectedText();
}

void TForm1::Copy2Click() {
    QString selected = Memo1->textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    clipboard()->setText(InsertCRs(selected));
}

void TForm1::Paste2Click() {
    Memo1->paste();
}

void TForm1::SelectAll1Click() {
    Memo1->selectAll();
}

void TForm1::pmPicPopup() {
    Paste3->setEnabled(HasClipboardImage(clipboard()->mimeData()));
}

void TForm1::ExportItem1Click() {
    const TQuilloDrawingDB &db = FDocument->Store();
    const int index = EditIndex();
    if (index < 0 || index >= FDocument->Count())
        return;
    CommitPendingEdits(); // what is typed is part of the text
    const bool picture = db.IsDrawingAt(index);
    const QString path = Dialogs().SaveItemFileName(
        this, FromAnsi(db.NameAt(index)) + (picture ? QStringLiteral(".png") : QStringLiteral(".txt")),
        picture);
    if (path.isEmpty())
        return;
    // The same files as quillo-tool export writes, and as whole: an old file
    // stays until the new one is complete.
    const QByteArray text = picture ? QByteArray() : NoteFileBytes(db.TextAt(index));
    const std::vector<std::uint8_t> bytes =
        picture ? PictureToPng(db.PictureAt(index)) : std::vector<std::uint8_t>(text.begin(), text.end());
    if (std::optional<TFileReason> failure = SaveAtomically(path, bytes))
        throw EFileError({.Code = TFileErrorCode::CannotSave, .Path = path, .Reason = std::move(*failure)});
}

void TForm1::pmNotePopup() {
    const bool editing = Memo1->isVisibleTo(this) && EditIndex() >= 0;
    const QMimeData *clip = clipboard()->mimeData();
    Cut2->setEnabled(editing && Memo1->textCursor().hasSelection());
    Copy2->setEnabled(editing && Memo1->textCursor().hasSelection());
    Paste2->setEnabled(editing && clip && clip->hasText());
    SelectAll1->setEnabled(editing);
    ExportText2->setEnabled(editing);
}
