// New Drawing, New Note, Delete and Rename: the commands that change the
// document's list of items and their names, and Edit Drawing.

#include "strtst.h"

#include "AnsiText.h"
#include "Dialogs.h"
#include "DrawingEditor.h"
#include "ItemModel.h"
#include "ItemSelection.h"
#include "NoteEdit.h"
#include "PictureView.h"
#include "QuilloDocument.h"
#include "TreeView.h"

#include <QAction>

#include <utility>
#include <vector>

void TForm1::sbNewPicClick() {
    AddItem(true);
}

void TForm1::sbNewNoteClick() {
    AddItem(false);
}

void TForm1::AddItem(bool drawing) {
    // What is typed in the note shown is a step of its own, before the new item.
    CommitPendingEdits();
    const int index = FDocument->NewItem(drawing, drawing ? tr("New Drawing") : tr("New Note"));
    // Selected and shown once, whether or not it was selected already.
    SelectItem(index);
    EditSelectedLabel();
    SetSaveControls(true, true);
}

void TForm1::sbDeleteClick() {
    // The edited node is the one deleted; what is typed comes back with the
    // note when the delete is undone.
    CommitPendingEdits(TPendingName::Drop);
    const TQuilloDrawingDB &db = FDocument->Store();
    if (std::vector<int> entries = FSelection->SelectedEntries(); entries.size() > 1) {
        const bool drawings = db.IsDrawingAt(entries.front());
        const int count = int(entries.size());
        FDocument->DeleteItems(std::move(entries), tr("Delete %n Items", nullptr, count));
        SelectRoot(drawings);
        return;
    }
    const int index = db.EntryIndex();
    if (index < 0 || index >= FDocument->Count())
        return;
    const bool drawing = db.IsDrawingAt(index);
    FDocument->DeleteItem(index, tr("Delete \"%1\"").arg(FromAnsi(db.NameAt(index))));
    // Its root is selected then.
    SelectRoot(drawing);
}

void TForm1::EditDrawing1Click() {
    if (!ShowsDrawing())
        return;
    const TQuilloDrawingDB &db = FDocument->Store();
    const int index = EditIndex();
    auto *editor = new TDrawingEditor(FromAnsi(db.NameAt(index)), db.PictureAt(index), Dialogs(), this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::accepted, this,
            [this, editor, index] { Guarded([&] { ApplyDrawing(index, editor->Picture()); }); });
    // Modal to the window: the document cannot change under the drawing being edited.
    editor->open();
}

void TForm1::ApplyDrawing(int index, const TPicture &picture) {
    CommitPendingEdits();
    const TQuilloDrawingDB &db = FDocument->Store();
    if (index < 0 || index >= FDocument->Count() || !db.IsDrawingAt(index))
        return;
    FDocument->SetItemPicture(index, picture, tr("Edit Drawing \"%1\"").arg(FromAnsi(db.NameAt(index))));
}

void TForm1::Rename1Click() {
    EditSelectedLabel();
}

void TForm1::PopupMenu1Popup() {
    const bool onItem = TItemModel::IsItem(SelectedNode());
    Rename1->setEnabled(onItem);
    Delete2->setEnabled(onItem);
    Duplicate2->setEnabled(onItem);
}

void TForm1::TreeView1Editing(const QModelIndex &node, bool &allowEdit) {
    if (!TItemModel::IsItem(node))
        allowEdit = false;
}

void TForm1::TreeView1Edited(const QModelIndex &node, QString &text) {
    // The edited node's own entry: an edit that ends because another command
    // moved the selection names it too.
    const int index = FItems->EntryIndex(node);
    if (index < 0 || index >= FDocument->Count())
        return;
    // A NUL (pasted: it cannot be typed) would end the stored name there.
    text.remove(QChar(0));
    text = text.left(qsizetype{MaxEntryNameLength});
    // The label shows what the store then holds: a character it cannot hold shows as '?'.
    const std::string name = ToAnsi(text);
    FDocument->RenameItem(index, name, tr("Rename \"%1\"").arg(FromAnsi(FDocument->Store().NameAt(index))));
}
