#pragma once
// TreeView1: the document's tree, a view of the item model, with what the
// views of the items share (TItemsView): its dragged items are dropped
// before or after another row.
// A drawing's tool tip is the model's, made only when the pointer rests on it.

#include "ItemsView.h"

#include <QTreeView>

class TTreeView : public TItemsView<QTreeView> {
    Q_OBJECT
public:
    explicit TTreeView(QWidget *parent = nullptr);

protected:
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
