// Organising the document's items: Move Up and Move Down, dragging an item
// within its root, Duplicate, and Find. A model file's order is the order the
// handheld lists its models in, so a move changes the entries' order in the
// store, and the file follows.

#include "strtst.h"

#include "AnsiText.h"
#include "Dialogs.h"
#include "ItemModel.h"
#include "ItemSelection.h"
#include "QuilloDocument.h"
#include "TreeView.h"

#include <QAction>
#include <QLabel>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
    if (const std::vector<int> entries = FSelection->SelectedEntries(); entries.size() > 1) {
        CommitPendingEdits();
        const int count = int(entries.size());
        const int current = FItems->EntryIndex(node);
        ReselectMoved(entries, current,
                      FDocument->MoveItems(entries, direction, tr("Move %n Items", nullptr, count)));
        return;
    }
    const QModelIndex next = node.siblingAtRow(node.row() + direction);
    if (!next.isValid())
        return; // already first or last of its root
    DropNode(node, next, direction > 0);
}

bool TForm1::MayDropNode(const QModelIndex &dragged, const QModelIndex &target) const {
    // Within its own root only: a drawing is no note. Several items dragged
    // together go beside an item that is not one of them.
    return TItemModel::IsItem(dragged) && target.isValid() && target != dragged &&
           (target == dragged.parent() || target.parent() == dragged.parent()) &&
           !(FSelection->isSelected(dragged) && FSelection->isSelected(target));
}

void TForm1::ReselectMoved(const std::vector<int> &before, int current, const std::vector<int> &after) {
    // The items keep their order, so the current one is where its place among them says.
    const auto at = std::lower_bound(before.begin(), before.end(), current);
    if (at == before.end() || *at != current || after.size() != before.size())
        return;
    const int moved = after[std::size_t(at - before.begin())];
    FSelection->SelectEntries(after, moved);
    TreeView1->scrollTo(FItems->ItemIndex(moved));
}

void TForm1::DropNode(const QModelIndex &dragged, const QModelIndex &target, bool after) {
    if (!MayDropNode(dragged, target))
        return;
    CommitPendingEdits();
    if (const std::vector<int> entries = FSelection->SelectedEntries();
        entries.size() > 1 && FSelection->isSelected(dragged)) {
        DropItems(entries, FItems->EntryIndex(dragged), target, after);
        return;
    }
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

void TForm1::DropItems(const std::vector<int> &entries, int current, const QModelIndex &target, bool after) {
    int at = -1;
    if (target == FItems->Root(FDocument->Store().IsDrawingAt(current))) {
        // Dropped on their root: before the first item of the root that is not one of them.
        for (int row = 0; row < FItems->rowCount(target) && at < 0; ++row) {
            const QModelIndex node = FItems->index(row, 0, target);
            if (!FSelection->isSelected(node))
                at = FItems->EntryIndex(node);
        }
        after = false;
    } else {
        at = FItems->EntryIndex(target);
    }
    if (at < 0 || std::binary_search(entries.begin(), entries.end(), at))
        return;
    const int count = int(entries.size());
    ReselectMoved(entries, current,
                  FDocument->MoveItemsTo(entries, at, after, tr("Move %n Items", nullptr, count)));
}

void TForm1::Duplicate1Click() {
    const int index = FItems->EntryIndex(SelectedNode());
    if (index < 0)
        return;
    CommitPendingEdits();
    if (const std::vector<int> entries = FSelection->SelectedEntries(); entries.size() > 1) {
        std::vector<std::string> names;
        names.reserve(entries.size());
        for (const int entry : entries)
            names.push_back(CopyName(FromAnsi(FDocument->Store().NameAt(entry))));
        const int count = int(entries.size());
        const std::vector<int> copies =
            FDocument->DuplicateItems(entries, std::move(names), tr("Duplicate %n Items", nullptr, count));
        FSelection->SelectEntries(copies, copies.front());
        TreeView1->scrollTo(FItems->ItemIndex(copies.front()));
        return;
    }
    const QString name = FromAnsi(FDocument->Store().NameAt(index));
    const int copy = FDocument->DuplicateItem(index, CopyName(name), tr("Duplicate \"%1\"").arg(name));
    SelectItem(copy);
    EditSelectedLabel();
}

std::string TForm1::CopyName(const QString &name) const {
    return ToAnsi(tr("%1 copy").arg(name).left(qsizetype{MaxEntryNameLength}));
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
