#pragma once
// What the two views of the items (the tree and the thumbnails) have beyond
// Qt's view they are made from:
//  - a right click leaves the selection where it is (the pop-up menu acts on
//    the selected item), and a plain click on one of several selected items
//    selects it alone (TSelectedClick);
//  - a name edit asks first (Editing) and is reported with its text (Edited)
//    through TNameDelegate, which the window makes a rename: the name then
//    shows what the store holds;
//  - a drop of a dragged item is reported (CanDrop, Dropped): the view moves
//    nothing itself.

#include "SelectedClick.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <functional>

// A view's name editor: an accepted name goes to `accept` instead of into the model.
class TNameDelegate : public QStyledItemDelegate {
public:
    TNameDelegate(QObject *parent, std::function<void(const QModelIndex &node, QString text)> accept);

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    // Ctrl+D is Duplicate in every part of the window, the name being typed
    // included; on X11 the line edit would otherwise take it as Delete.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    std::function<void(const QModelIndex &node, QString text)> m_accept;
};

template <class View> class TItemsView : public View {
public:
    using View::View;

    // Decides whether a name edit of the node may start.
    std::function<void(const QModelIndex &node, bool &allowEdit)> Editing;
    // Runs when an edit is accepted, with the text typed.
    std::function<void(const QModelIndex &node, QString &text)> Edited;
    // Whether the node being dragged may be dropped at target; and the drop,
    // before or after target, run from the event loop once the drag is over.
    std::function<bool(const QModelIndex &dragged, const QModelIndex &target)> CanDrop;
    std::function<void(const QModelIndex &dragged, const QModelIndex &target, bool after)> Dropped;

    // Opens the name editor of the current node, if Editing allows it.
    void EditSelected() {
        const QModelIndex node = this->currentIndex();
        if (node.isValid())
            edit(node, QAbstractItemView::AllEditTriggers, nullptr);
    }
    // The editor of the name being edited, or nullptr.
    QWidget *LabelEditor() const {
        const QModelIndex index = this->currentIndex();
        return index.isValid() ? this->indexWidget(index) : nullptr;
    }
    // Ends an open name edit: accepted as if the user pressed Enter, or dropped.
    void EndLabelEdit(bool accept) {
        QWidget *editor = LabelEditor();
        if (!editor)
            return;
        if (accept)
            this->commitData(editor);
        this->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // The name delegate's report of an accepted edit.
    void AcceptEdit(const QModelIndex &node, QString text) {
        if (Edited)
            Edited(node, text);
    }

protected:
    bool edit(const QModelIndex &index, QAbstractItemView::EditTrigger trigger, QEvent *event) override {
        if (trigger != QAbstractItemView::NoEditTriggers && index.isValid() &&
            this->state() != QAbstractItemView::EditingState) {
            bool allowEdit = true;
            if (Editing)
                Editing(index, allowEdit);
            if (!allowEdit)
                return false;
            this->scrollTo(index);
        }
        return View::edit(index, trigger, event);
    }
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::RightButton) {
            event->accept();
            return;
        }
        FSelectedClick.Pressed(*this, *event);
        View::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        FSelectedClick.Moved(*event);
        View::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        View::mouseReleaseEvent(event);
        FSelectedClick.Released(*this, *event);
    }

    // Ends a drop of the dragged node on target, before or after it, and reports it
    // (CanDrop, Dropped) from the event loop, once the drag is over. Nothing is moved
    // by the drag itself: the drop only reports where.
    void ReportDrop(QDropEvent *event, const QPersistentModelIndex &dragged,
                    const QPersistentModelIndex &target, bool after) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        this->stopAutoScroll();
        this->setState(QAbstractItemView::NoState);
        this->viewport()->update();
        if (event->source() != this || !CanDrop || !Dropped || !CanDrop(dragged, target))
            return;
        // The rows may have moved or gone by then: their persistent indexes follow them.
        QMetaObject::invokeMethod(
            this,
            [this, dragged, target, after] {
                if (dragged.isValid() && target.isValid() && Dropped)
                    Dropped(dragged, target, after);
            },
            Qt::QueuedConnection);
    }

private:
    TSelectedClick FSelectedClick;
};
