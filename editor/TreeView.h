#pragma once
// TreeView1: the document's tree. Beyond QTreeWidget it
//  - leaves the selection where it is on a right click (the pop-up menu acts
//    on the selected node),
//  - asks before an in-place label edit starts (Editing) and reports an
//    accepted edit with its text, which the handler may change (Edited).

#include <QTreeWidget>

#include <functional>

class TTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTreeView(QWidget *parent = nullptr);

    // Decides whether a label edit of the node may start.
    std::function<void(QTreeWidgetItem *node, bool &allowEdit)> Editing;
    // Runs when an edit is accepted; what it leaves in text becomes the label.
    std::function<void(QTreeWidgetItem *node, QString &text)> Edited;
    // Whether the node being dragged may be dropped at target; and the drop,
    // before or after target, run from the event loop once the drag is over.
    std::function<bool(QTreeWidgetItem *dragged, QTreeWidgetItem *target)> CanDrop;
    std::function<void(QTreeWidgetItem *dragged, QTreeWidgetItem *target, bool after)> Dropped;
    // The tool tip of a node, asked only when the pointer rests on it (rich text; empty: none).
    std::function<QString(QTreeWidgetItem *node)> ToolTipFor;

    // Opens the label editor of the selected node, if Editing allows it.
    void EditSelected();

    // The editor of the label being edited, or nullptr.
    QWidget *LabelEditor() const;
    // Ends an open label edit: accepted as if the user pressed Enter, or dropped.
    void EndLabelEdit(bool accept);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class TTreeLabelDelegate;
    void AcceptEdit(QTreeWidgetItem *node, QString text);
};
