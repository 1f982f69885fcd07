// New Drawing, New Note, Delete and Rename: the commands that change the
// document's list of items, keeping the tree in step with the store.

#include "strtst.h"

#include "AnsiText.h"
#include "Dialogs.h"
#include "DrawingEditor.h"
#include "NoteEdit.h"
#include "PictureView.h"
#include "TreeView.h"

#include <QAction>
#include <QScopeGuard>
#include <QSignalBlocker>

void TForm1::sbNewPicClick() {
    AddItem(true);
}

void TForm1::sbNewNoteClick() {
    AddItem(false);
}

void TForm1::AddItem(bool drawing) {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    // What is typed in the note shown is a step of its own, before the new item.
    CommitNote();
    const int index = drawing ? db.AddDrawing() : db.AddNote();
    RecordItemChange(drawing ? tr("New Drawing") : tr("New Note"), index, std::nullopt,
                     db.CopyOfEntry(index));
    QTreeWidgetItem *node = NewItemNode(index);
    node->parent()->setExpanded(true);
    {
        const QSignalBlocker blocker(TreeView1);
        TreeView1->setCurrentItem(node);
    }
    TreeView1Change(node);
    TreeView1->EditSelected();
    SetSaveControls(true, true);
}

void TForm1::sbDeleteClick() {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    TreeView1->EndLabelEdit(false); // the edited node is the one deleted
    // What is typed comes back with the note when the delete is undone.
    CommitNote();
    const int index = db.EntryIndex();
    std::optional<TEntryCopy> removed;
    if (index >= 0 && index < static_cast<int>(db.Entries().size()))
        removed = db.CopyOfEntry(index);
    RemoveCurrentItem();
    if (removed)
        RecordItemChange(tr("Delete \"%1\"").arg(FromAnsi(removed->Name)), index, removed, std::nullopt);
}

void TForm1::RemoveCurrentItem() {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    ShowNoteText(QString());
    FDeleting = true;
    // Whatever happens, the tree's selection events must act again afterwards.
    const auto stopDeleting = qScopeGuard([this] { FDeleting = false; });
    const bool wasDrawing = db.IsDrawing();
    db.DeleteEntry();
    Image1->Refresh();
    DisableItemCommands();
    if (db.Entries().empty())
        SetSaveControls(false, true);
    RebuildTree();
    FDeleting = false;
    TreeView1->setCurrentItem(wasDrawing ? DrawingsNode : NotesNode);
}

void TForm1::EditDrawing1Click() {
    if (!ShowsDrawing())
        return;
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    const int index = FEditIndex;
    auto *editor = new TDrawingEditor(FromAnsi(db.NameAt(index)), db.PictureAt(index), Dialogs(), this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::accepted, this,
            [this, editor, index] { Guarded([&] { ApplyDrawing(index, editor->Picture()); }); });
    // Modal to the window: the document cannot change under the drawing being edited.
    editor->open();
}

void TForm1::ApplyDrawing(int index, const TPicture &picture) {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    if (index < 0 || index >= static_cast<int>(db.Entries().size()) || !db.IsDrawingAt(index))
        return;
    TEntryCopy before = db.CopyOfEntry(index);
    db.SetPictureAt(index, picture);
    const QString name = FromAnsi(before.Name);
    RecordItemChange(tr("Edit Drawing \"%1\"").arg(name), index, std::move(before), db.CopyOfEntry(index));
    Image1->Refresh();
}

void TForm1::Rename1Click() {
    TreeView1->EditSelected();
}

void TForm1::PopupMenu1Popup() {
    const bool onItem = IsItemNode(TreeView1->currentItem());
    Rename1->setEnabled(onItem);
    Delete2->setEnabled(onItem);
    Duplicate2->setEnabled(onItem);
}

void TForm1::TreeView1Editing(QTreeWidgetItem *node, bool &allowEdit) {
    if (!IsItemNode(node))
        allowEdit = false;
}

void TForm1::TreeView1Edited(QTreeWidgetItem *node, QString &text) {
    if (!IsItemNode(node) || NodeIndex(node) >= static_cast<int>(FQuilloDrawingDB1.Entries().size()))
        return;
    // A NUL (pasted: it cannot be typed) would end the stored name there.
    text.remove(QChar(0));
    text = text.left(qsizetype{MaxEntryNameLength});
    const std::string name = ToAnsi(text);
    // The label shows what the store holds: a character it cannot hold shows as '?'.
    text = FromAnsi(name);
    // The edited node's own entry: an edit that ends because another command
    // moved the selection names it too.
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    const int index = NodeIndex(node);
    TEntryCopy before = db.CopyOfEntry(index);
    const QString oldName = FromAnsi(before.Name);
    db.SetNameAt(index, name);
    RecordItemChange(tr("Rename \"%1\"").arg(oldName), index, std::move(before), db.CopyOfEntry(index));
}
