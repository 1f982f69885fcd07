#pragma once
// TreeView1: the document's tree, a view of the item model. Beyond QTreeView it
//  - leaves the selection where it is on a right click (the pop-up menu acts
//    on the selected node),
//  - asks before an in-place label edit starts (Editing) and reports an
//    accepted edit with its text (Edited), which the window makes a rename:
//    the label then shows what the store holds,
//  - reports where a dragged item is dropped (CanDrop, Dropped) and moves
//    nothing itself.
// A drawing's tool tip is the model's, made only when the pointer rests on it.

#include "SelectedClick.h"

#include <QTreeView>

#include <functional>

class TTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TTreeView(QWidget *parent = nullptr);

    // Decides whether a label edit of the node may start.
    std::function<void(const QModelIndex &node, bool &allowEdit)> Editing;
    // Runs when an edit is accepted, with the text typed.
    std::function<void(const QModelIndex &node, QString &text)> Edited;
    // Whether the node being dragged may be dropped at target; and the drop,
    // before or after target, run from the event loop once the drag is over.
    std::function<bool(const QModelIndex &dragged, const QModelIndex &target)> CanDrop;
    std::function<void(const QModelIndex &dragged, const QModelIndex &target, bool after)> Dropped;

    // Opens the label editor of the current node, if Editing allows it.
    void EditSelected();

    // The editor of the label being edited, or nullptr.
    QWidget *LabelEditor() const;
    // Ends an open label edit: accepted as if the user pressed Enter, or dropped.
    void EndLabelEdit(bool accept);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class TTreeLabelDelegate;
    void AcceptEdit(const QModelIndex &node, QString text);

    TSelectedClick FSelectedClick;
};
