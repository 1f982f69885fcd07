/*
 * Holds a selection to one root of the item model by trimming what a view asks for before the base
 * class applies it. Requests come in through setCurrentIndex and select, and both are measured
 * against one lead node, which is the new current node while the current node changes.
 * SelectedEntries and SelectEntries translate between selected rows and the store's entry indexes.
 */
#include "ItemSelection.h"

#include "ItemModel.h"

#include <QScopedValueRollback>

#include <algorithm>

TItemSelection::TItemSelection(TItemModel *model, QObject *parent) : QItemSelectionModel(model, parent) {}

const TItemModel &TItemSelection::Items() const {
    // The constructor takes only a TItemModel, so the cast holds as long as setModel puts in no
    // other kind.
    return *static_cast<const TItemModel *>(model());
}

QModelIndex TItemSelection::Lead() const {
    return FBecomingCurrent.isValid() ? QModelIndex(FBecomingCurrent) : currentIndex();
}

void TItemSelection::setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) {
    // The view's selection for the new current node comes first, and may reach across roots.
    const QScopedValueRollback<QPersistentModelIndex> becoming(FBecomingCurrent, index);
    // The base class calls select before currentIndex() changes, so Lead must answer from
    // FBecomingCurrent until this returns.
    QItemSelectionModel::setCurrentIndex(index, command);
}

void TItemSelection::select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) {
    const bool adds = command.testAnyFlags(Select | Toggle);
    const QModelIndex lead = Lead();
    if (!adds || !lead.isValid()) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    if (!TItemModel::IsItem(lead)) {
        // A root is selected alone.
        QItemSelectionModel::select(QItemSelection(lead, lead),
                                    ClearAndSelect | (command & (Rows | Columns)));
        return;
    }
    const QModelIndex root = lead.parent();
    QItemSelection kept;
    for (const QItemSelectionRange &range : selection)
        if (range.parent() == root)
            kept.append(range);
    // The selection is always of one root: when it is of another, it goes.
    const QItemSelection selected = QItemSelectionModel::selection();
    // One range tells the root of them all. With drawings selected, a Ctrl+click on a note clears
    // them and leaves the note.
    if (!selected.isEmpty() && selected.front().parent() != root)
        command |= Clear;
    QItemSelectionModel::select(kept, command);
}

std::vector<int> TItemSelection::SelectedEntries() const {
    const QModelIndex current = currentIndex();
    if (!TItemModel::IsItem(current))
        return {};
    std::vector<int> entries;
    if (isSelected(current)) {
        const QModelIndex root = current.parent();
        for (const QItemSelectionRange &range : selection()) {
            if (range.parent() != root)
                continue;
            for (int row = range.top(); row <= range.bottom(); ++row)
                entries.push_back(Items().EntryIndex(Items().index(row, 0, root)));
        }
        // Ranges stand in the order they were selected, not in row order.
        std::sort(entries.begin(), entries.end());
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    }
    if (entries.empty())
        entries.push_back(Items().EntryIndex(current));
    return entries;
}

void TItemSelection::SelectEntries(const std::vector<int> &entries, int current) {
    QItemSelection selection;
    // Neighbouring rows as one range: a block of hundreds is one range, not hundreds.
    QModelIndex first;
    QModelIndex last;
    for (const int entry : entries) {
        const QModelIndex node = Items().ItemIndex(entry);
        if (!node.isValid())
            continue;
        // Rows are compared, not entries: with a note at entry 1, drawings 0 and 2 are rows 0 and
        // 1 and make one range.
        if (last.isValid() && node.parent() == last.parent() && node.row() == last.row() + 1) {
            last = node;
            continue;
        }
        if (first.isValid())
            selection.select(first, last);
        first = last = node;
    }
    if (first.isValid())
        selection.select(first, last);
    const QModelIndex currentNode = Items().ItemIndex(current);
    if (!currentNode.isValid())
        return;
    // The current node goes first: select keeps only items of its root, so entries of the other
    // kind would be dropped.
    setCurrentIndex(currentNode, NoUpdate);
    select(selection, ClearAndSelect);
}
