#pragma once
// The window's selection of items, shared by every view of the item model:
// either one root, or items of one root (all drawings or all notes), since a
// command on several items never mixes the two kinds. Whatever a view asks
// for (a Ctrl+click, a Shift+click or Shift+arrow run across the other root,
// Ctrl+A), only the nodes of the current node's root stay selected: the
// items of that root, or the root alone when the current node is a root.

#include <QItemSelectionModel>

#include <vector>

class TItemModel;

class TItemSelection : public QItemSelectionModel {
    Q_OBJECT
public:
    TItemSelection(TItemModel *model, QObject *parent = nullptr);

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;

    // The entry indexes of the selected items, ascending: the current node's
    // root's selected items, or the current item alone when it is not
    // selected with them; none when the current node is a root or none.
    std::vector<int> SelectedEntries() const;

    // Makes entries (ascending, all of one kind) the selection, the current
    // node the item of `current` (one of them).
    void SelectEntries(const std::vector<int> &entries, int current);

private:
    const TItemModel &Items() const;
    // The node whose root bounds the selection: the node becoming current, or the current one.
    QModelIndex Lead() const;

    QPersistentModelIndex FBecomingCurrent;
};
