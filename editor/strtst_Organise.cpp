// Organising the document's items: Move Up and Move Down, dragging an item
// within its root, Duplicate, and Find. A model file's order is the order the
// handheld lists its models in, so a move changes the entries' order in the
// store, and the file follows.

#include "strtst.h"

#include "AnsiText.h"
#include "Dialogs.h"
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
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!IsItemNode(node))
        return;
    QTreeWidgetItem *root = node->parent();
    const int row = NodeRow(node) + direction;
    if (row < 0 || row >= root->childCount())
        return; // already first or last of its root
    DropNode(node, root->child(row), direction > 0);
}

bool TForm1::MayDropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target) const {
    // Within its own root only: a drawing is no note.
    return IsItemNode(dragged) && target && target != dragged &&
           (target == dragged->parent() || target->parent() == dragged->parent());
}

void TForm1::DropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target, bool after) {
    if (!MayDropNode(dragged, target))
        return;
    CommitPendingEdits();
    const int from = NodeIndex(dragged);
    int to = 0;
    if (target == dragged->parent()) {
        // Dropped on its root: first of the root.
        to = NodeIndex(target->child(0));
        if (to > from)
            return;
    } else {
        const int at = NodeIndex(target);
        // Before or after the target, counted once the item has left its place.
        to = after ? (at > from ? at : at + 1) : (at > from ? at - 1 : at);
    }
    if (to == from)
        return;
    FDocument->MoveItem(from, to, tr("Move \"%1\"").arg(FromAnsi(FDocument->Store().NameAt(from))));
    SelectItem(to);
}

void TForm1::Duplicate1Click() {
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!IsItemNode(node))
        return;
    CommitPendingEdits();
    const int index = NodeIndex(node);
    const QString name = FromAnsi(FDocument->Store().NameAt(index));
    const int copy =
        FDocument->DuplicateItem(index, ToAnsi(tr("%1 copy").arg(name).left(qsizetype{MaxEntryNameLength})),
                                 tr("Duplicate \"%1\"").arg(name));
    SelectItem(copy);
    TreeView1->EditSelected();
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
    // The items in the tree's order, drawings then notes.
    QList<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItem *root : {DrawingsNode, NotesNode})
        for (int i = 0; i < root->childCount(); ++i)
            nodes << root->child(i);
    const int start = static_cast<int>(nodes.indexOf(TreeView1->currentItem()));
    const int count = static_cast<int>(nodes.size());
    // From the item after the selected one, round to the selected one itself.
    for (int step = 1; step <= count; ++step) {
        QTreeWidgetItem *node = nodes.at((start + step + count) % count);
        if (node->text(0).contains(text, Qt::CaseInsensitive)) {
            ShowFindStatus(QString());
            SelectItem(NodeIndex(node));
            return;
        }
    }
    ShowFindStatus(tr("No name holds \"%1\"").arg(text));
}
