#include "TreeView.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

// Hands an accepted label edit to the tree instead of writing it into the model.
class TTreeLabelDelegate : public QStyledItemDelegate {
public:
    explicit TTreeLabelDelegate(TTreeView *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            return;
        m_tree->AcceptEdit(m_tree->itemFromIndex(index), line->text());
    }

private:
    TTreeView *m_tree;
};

TTreeView::TTreeView(QWidget *parent) : QTreeWidget(parent) {
    setItemDelegate(new TTreeLabelDelegate(this));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
}

void TTreeView::EditSelected() {
    if (QTreeWidgetItem *node = currentItem())
        edit(indexFromItem(node), QAbstractItemView::AllEditTriggers, nullptr);
}

QWidget *TTreeView::LabelEditor() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? indexWidget(index) : nullptr;
}

void TTreeView::EndLabelEdit(bool accept) {
    QWidget *editor = LabelEditor();
    if (!editor)
        return;
    if (accept)
        commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    if (trigger != QAbstractItemView::NoEditTriggers && index.isValid() && state() != EditingState) {
        QTreeWidgetItem *node = itemFromIndex(index);
        bool allowEdit = true;
        if (Editing)
            Editing(node, allowEdit);
        if (!allowEdit)
            return false;
        // Roots never open the editor; items do, with an editable flag given just in time.
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
    return QTreeWidget::edit(index, trigger, event);
}

void TTreeView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TTreeView::AcceptEdit(QTreeWidgetItem *node, QString text) {
    if (Edited)
        Edited(node, text);
    node->setText(0, text);
}
