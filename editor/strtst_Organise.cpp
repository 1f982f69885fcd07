// Organising the document's items: Move Up and Move Down, dragging an item
// within its root, Duplicate, and Find. A model file's order is the order the
// handheld lists its models in, so a move changes the entries' order in the
// store, and the file follows.

#include "strtst.h"

#include "AnsiText.h"
#include "Dialogs.h"
#include "ItemModel.h"
#include "QuilloDocument.h"
#include "TreeView.h"

#include <QAction>
#include <QLabel>

void TForm1::MoveUp1Click() {
    MoveSelectedItem(-1);
}

void TForm1::MoveDown1Click() {
    MoveSelectedItem(+1);
}

void TForm1::MoveSelectedItem(int direction) {
    const QModelIndex node = SelectedNode();
    if (!TItemModel::IsItem(node))
        return;
    const QModelIndex next = node.siblingAtRow(node.row() + direction);
    if (!next.isValid())
        return; // already first or last of its root
    DropNode(node, next, direction > 0);
}

bool TForm1::MayDropNode(const QModelIndex &dragged, const QModelIndex &target) const {
    // Within its own root only: a drawing is no note.
    return TItemModel::IsItem(dragged) && target.isValid() && target != dragged &&
           (target == dragged.parent() || target.parent() == dragged.parent());
}

void TForm1::DropNode(const QModelIndex &dragged, const QModelIndex &target, bool after) {
    if (!MayDropNode(dragged, target))
        return;
    CommitPendingEdits();
    const int from = FItems->EntryIndex(dragged);
    int to = 0;
    if (target == dragged.parent()) {
        // Dropped on its root: first of the root.
        to = FItems->EntryIndex(FItems->index(0, 0, target));
        if (to > from)
            return;
    } else {
        const int at = FItems->EntryIndex(target);
        // Before or after the target, counted once the item has left its place.
        to = after ? (at > from ? at : at + 1) : (at > from ? at - 1 : at);
    }
    if (to == from)
        return;
    FDocument->MoveItem(from, to, tr("Move \"%1\"").arg(FromAnsi(FDocument->Store().NameAt(from))));
    SelectItem(to);
}

void TForm1::Duplicate1Click() {
    const int index = FItems->EntryIndex(SelectedNode());
    if (index < 0)
        return;
    CommitPendingEdits();
    const QString name = FromAnsi(FDocument->Store().NameAt(index));
    const int copy =
        FDocument->DuplicateItem(index, ToAnsi(tr("%1 copy").arg(name).left(qsizetype{MaxEntryNameLength})),
                                 tr("Duplicate \"%1\"").arg(name));
    SelectItem(copy);
    EditSelectedLabel();
}

void TForm1::Find1Click() {
    const QString text = Dialogs().AskText(this, tr("Find"), tr("Find an item whose name holds:"), FFindText);
    if (text.isEmpty())
        return;
    FFindText = text;
    FindItem(text);
}

void TForm1::FindNext1Click() {
    if (FFindText.isEmpty())
        Find1Click();
    else
        FindItem(FFindText);
}

void TForm1::FindItem(const QString &text) {
    // The items in the tree's order, drawings then notes: the notes' rows
    // come after the drawings' in one count.
    const QModelIndex drawings = FItems->DrawingsRoot();
    const QModelIndex notes = FItems->NotesRoot();
    const int drawingRows = FItems->rowCount(drawings);
    const int count = drawingRows + FItems->rowCount(notes);
    const QModelIndex selected = SelectedNode();
    const int start = !TItemModel::IsItem(selected)   ? -1
                      : selected.parent() == drawings ? selected.row()
                                                      : drawingRows + selected.row();
    // From the item after the selected one, round to the selected one itself.
    for (int step = 1; step <= count; ++step) {
        const int place = (start + step + count) % count;
        const QModelIndex node = place < drawingRows ? FItems->index(place, 0, drawings)
                                                     : FItems->index(place - drawingRows, 0, notes);
        if (node.data().toString().contains(text, Qt::CaseInsensitive)) {
            ShowFindStatus(QString());
            SelectItem(FItems->EntryIndex(node));
            return;
        }
    }
    ShowFindStatus(tr("No name holds \"%1\"").arg(text));
}
