// The tree, showing the selected item, and writing note text back.

#include "strtst.h"

#include "AnsiText.h"
#include "ClipboardImage.h"
#include "ItemModel.h"
#include "ItemSelection.h"
#include "NoteEdit.h"
#include "PictureView.h"
#include "QuilloDocument.h"
#include "ThumbnailView.h"
#include "TreeView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>

TQuilloDrawingDB &TForm1::QuilloDrawingDB1() const {
    return FDocument->Store();
}

int TForm1::EditIndex() const {
    return FShowsEntry ? FDocument->Store().EntryIndex() : -1;
}

void TForm1::SetSaveControls(bool toolButtonAndSaveAs, bool saveMenu) {
    sbSave->setEnabled(toolButtonAndSaveAs);
    SaveAs1->setEnabled(toolButtonAndSaveAs);
    Save2->setEnabled(saveMenu);
}

void TForm1::ShowNoteText(const QString &text) {
    Memo1->SetText(text);
    FShownNoteText = Memo1->Text();
    // Text typed with no note shown would go nowhere: the editor then takes none.
    Memo1->setReadOnly(EditIndex() < 0 || ShowsDrawing());
}

void TForm1::ResetTree() {
    FShowsEntry = false;
    Memo1->setReadOnly(true);
    // The model has the other document's rows by now, and no node is
    // selected: selecting the root shows nothing, or does nothing on an
    // empty document.
    SetSelectedNode(FItems->DrawingsRoot());
}

void TForm1::FillTree() {
    ResetTree();
    if (FDocument->Count() > 0)
        SetSaveControls(true, true);
}

QModelIndex TForm1::SelectedNode() const {
    return FSelection->currentIndex();
}

void TForm1::SetSelectedNode(const QModelIndex &node) {
    FSelection->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
}

void TForm1::SelectItem(int index) {
    const QModelIndex node = FItems->ItemIndex(index);
    if (!node.isValid())
        return;
    TreeView1->expand(node.parent());
    if (SelectedNode() == node)
        TreeView1Change(node); // shown anew: the entry itself changed
    else
        SetSelectedNode(node);
    TreeView1->scrollTo(node);
}

void TForm1::SelectRoot(bool drawings) {
    const QModelIndex root = FItems->Root(drawings);
    if (SelectedNode() == root)
        TreeView1Change(root); // shown anew: what was shown may be gone
    else
        SetSelectedNode(root);
}

void TForm1::CommitPendingEdits(TPendingName name) {
    TreeView1->EndLabelEdit(name == TPendingName::Accept);
    ThumbnailView1->EndLabelEdit(name == TPendingName::Accept);
    CommitNote();
}

void TForm1::CommitNote(const QString &step) {
    const int index = EditIndex();
    if (index < 0)
        return;
    const QString text = Memo1->Text();
    if (text == FShownNoteText)
        return;
    const QString name = FromAnsi(FDocument->Store().NameAt(index));
    // The editor keeps its text meanwhile: it is still the typing (see DocumentItemChanged).
    FDocument->SetItemText(index, ToAnsi(RemoveCRs(text)),
                           (step.isEmpty() ? tr("Edit \"%1\"") : step).arg(name));
    FShownNoteText = text;
}

bool TForm1::ShowsDrawing() const {
    const int index = EditIndex();
    return index >= 0 && index < FDocument->Count() && FDocument->Store().IsDrawingAt(index);
}

const TPicture *TForm1::ShownPicture() const {
    return ShowsDrawing() ? &FDocument->Store().PictureAt(EditIndex()) : nullptr;
}

void TForm1::Memo1Exit() {
    CommitNote();
}

void TForm1::TreeView1Change(const QModelIndex &node) {
    TQuilloDrawingDB &db = FDocument->Store();
    if (db.Entries().empty())
        return;
    CommitNote();
    FShowsEntry = false;
    ShowNoteText(QString());
    const int selected = FItems->EntryIndex(SelectedNode());
    if (selected >= 0) {
        // The only place the store's current entry changes: the user's selection.
        db.SetEntryIndex(selected);
        Memo1->setVisible(!db.IsDrawing());
        FShowsEntry = true;
        // A carriage return in the stored text is shown as nothing, as an edit
        // of the note will store it: never as a line break of its own.
        ShowNoteText(InsertCRs(RemoveCRs(FromAnsi(db.EntryText()))));
    }
    Image1->Refresh();
    if (TItemModel::IsItem(node))
        EnableItemCommands();
    else
        DisableItemCommands();
}

void TForm1::EnableItemCommands() {
    for (QAction *action : {sbDelete, Delete1, Cut1, Copy1, sbCut, sbCopy, MoveUp1, MoveDown1, Duplicate1})
        action->setEnabled(true);
    // The drawing editor is for drawings; a note has none to edit.
    const bool drawing = ShowsDrawing();
    EditDrawing1->setEnabled(drawing);
    EditDrawing3->setEnabled(drawing);
    ExportPicture1->setEnabled(drawing);
    ExportText1->setEnabled(!drawing);
    Image1->SetPopupMenu(pmPic);
    if (TItemModel::IsItem(SelectedNode())) {
        const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
        const bool canPaste =
            FDocument->Store().IsDrawing() ? HasClipboardImage(clip) : clip && clip->hasText();
        Paste1->setEnabled(canPaste);
        sbPaste->setEnabled(canPaste);
    }
}

void TForm1::DisableItemCommands() {
    for (QAction *action : {sbDelete, Delete1, Cut1, Copy1, Paste1, sbCut, sbCopy, sbPaste, EditDrawing1,
                            EditDrawing3, ExportPicture1, ExportText1, MoveUp1, MoveDown1, Duplicate1})
        action->setEnabled(false);
    Image1->SetPopupMenu(nullptr);
}

void TForm1::AppActivate() {
    TreeView1Change(SelectedNode());
}

void TForm1::ConnectDocument() {
    // Each change reaches the window at once, before the command that made it
    // goes on, and after the model, which the window made first: the rows are
    // the store's again by then.
    connect(FDocument, &TQuilloDocument::ItemsInserted, this, &TForm1::DocumentItemsInserted);
    connect(FDocument, &TQuilloDocument::ItemsRemoved, this, &TForm1::DocumentItemsRemoved);
    // Several runs at once: as the last of them, one at a time, would be.
    connect(FDocument, &TQuilloDocument::ItemRunsInserted, this,
            [this](const TItemRuns &runs) { DocumentItemsInserted(runs.back().First, runs.back().Count); });
    connect(FDocument, &TQuilloDocument::ItemRunsRemoved, this,
            [this](const TItemRuns &runs) { DocumentItemsRemoved(runs.front().First, runs.front().Count); });
    connect(FDocument, &TQuilloDocument::ItemChanged, this, &TForm1::DocumentItemChanged);
    connect(FDocument, &TQuilloDocument::ItemMoved, this, &TForm1::DocumentItemMoved);
    connect(FDocument, &TQuilloDocument::DocumentReset, this, &TForm1::DocumentReset);
    // Rows of both roots may go in one change: the model takes the root of
    // the first entry's rows out first.
    connect(FItems, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &parent) {
        if (!FRemovedRoot)
            FRemovedRoot = parent == FItems->DrawingsRoot();
    });
}

void TForm1::DocumentReset() {
    FillTree();
    if (FDocument->Count() == 0) {
        // Nothing is shown, and no item command may act on the document that went.
        DisableItemCommands();
        ShowNoteText(QString());
        Image1->Refresh();
    }
}

void TForm1::DocumentItemsInserted(int first, int) {
    SetSaveControls(true, true);
    FChangeToSelect = {first, std::nullopt};
}

void TForm1::DocumentItemsRemoved(int, int) {
    // A removed current row moved the tree's selection to a neighbour, which
    // the window did not show: the command selects once the document is whole.
    if (FShowsEntry && FDocument->Store().EntryIndex() < 0) {
        // The entry shown went with them.
        FShowsEntry = false;
        ShowNoteText(QString());
        Image1->Refresh();
        DisableItemCommands();
    }
    if (FDocument->Count() == 0)
        SetSaveControls(false, true);
    FChangeToSelect = {-1, FRemovedRoot.value_or(true)};
    FRemovedRoot.reset();
}

void TForm1::DocumentItemChanged(int index) {
    if (EditIndex() == index) {
        // Shown: its picture anew, and its text unless the editor holds it
        // already (the change came from there) or holds typing still to come
        // (a name went first).
        const TQuilloDrawingDB &db = FDocument->Store();
        const bool typing = Memo1->Text() != FShownNoteText;
        if (!db.IsDrawingAt(index) && !typing && ToAnsi(RemoveCRs(FShownNoteText)) != db.TextAt(index))
            ShowNoteText(InsertCRs(RemoveCRs(FromAnsi(db.TextAt(index)))));
        Image1->Refresh();
    }
    FChangeToSelect = {index, std::nullopt};
}

void TForm1::DocumentItemMoved(int, int to) {
    // The selection stays on a moved item: its row follows it.
    FChangeToSelect = {to, std::nullopt};
}
