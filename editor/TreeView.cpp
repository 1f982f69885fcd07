/*
 * Sets up the tree's look and its dragging, and turns a drop into a report instead of a change to
 * the model. A proxy style paints the branch lines and boxes and hands other primitives to its
 * base style. While an item is dragged, CanDrop decides about the row under the pointer; at the
 * drop, the dragged index, that row and the side of it go to ReportDrop.
 */
#include "TreeView.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include <utility>

// Draws the tree's connecting lines and its plus and minus boxes, which many
// styles leave out, over whatever style the application has.
class TTreeLineStyle : public QProxyStyle {
public:
    // A new style made by name, because QProxyStyle takes ownership of its base: given
    // QApplication::style() itself, it would delete the application's style along with its own.
    TTreeLineStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        const int midX = r.x() + r.width() / 2;
        const int midY = r.y() + r.height() / 2;
        const bool children = option->state & State_Children;
        // The lines stop at the box where there is one.
        const int box = children ? BoxSize / 2 : 0;
        const QBrush dots(option->palette.color(QPalette::Dark), Qt::Dense4Pattern);
        if (option->state & State_Item) {
            if (option->direction == Qt::RightToLeft)
                painter->fillRect(r.left(), midY, midX - box - r.left(), 1, dots);
            else
                painter->fillRect(midX + box, midY, r.right() - midX - box + 1, 1, dots);
        }
        if (option->state & State_Sibling)
            painter->fillRect(midX, midY + box, 1, r.bottom() - midY - box + 1, dots);
        if (option->state & (State_Open | State_Children | State_Item | State_Sibling))
            painter->fillRect(midX, r.top(), 1, midY - box - r.top(), dots);
        if (children) {
            // drawRect's one-pixel pen reaches one pixel past the given size, so 8 by 8 paints the
            // 9 by 9 box: with midX 20 it runs from 16 to 24.
            const QRect square(midX - BoxSize / 2, midY - BoxSize / 2, BoxSize - 1, BoxSize - 1);
            painter->save();
            painter->fillRect(square, option->palette.color(QPalette::Base));
            painter->setPen(option->palette.color(QPalette::Dark));
            painter->drawRect(square);
            painter->setPen(option->palette.color(QPalette::Text));
            painter->drawLine(square.left() + 2, midY, square.right() - 2, midY);
            if (!(option->state & State_Open))
                painter->drawLine(midX, square.top() + 2, midX, square.bottom() - 2);
            painter->restore();
        }
    }

private:
    static constexpr int BoxSize = 9;
};

TTreeView::TTreeView(QWidget *parent) : TItemsView<QTreeView>(parent) {
    auto *style = new TTreeLineStyle;
    // setStyle does not take ownership; as the tree's child the style is deleted with it.
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new TNameDelegate(
        this, [this](const QModelIndex &node, QString text) { AcceptEdit(node, std::move(text)); }));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Items are moved by dragging them within their root; the window moves the
    // entries and the model follows the document, so the view never moves a row itself.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

void TTreeView::dragMoveEvent(QDragMoveEvent *event) {
    // The base call comes first: it updates the drop indicator and accepts or ignores by its own
    // rules, so the check below can only refuse more.
    QTreeView::dragMoveEvent(event);
    const QModelIndex target = indexAt(event->position().toPoint());
    if (event->source() != this || !CanDrop || !CanDrop(currentIndex(), target))
        event->ignore();
}

void TTreeView::dropEvent(QDropEvent *event) {
    // Persistent indexes keep to their rows if the model changes while the drop is reported.
    const QPersistentModelIndex dragged = currentIndex();
    const QPersistentModelIndex target = indexAt(event->position().toPoint());
    const bool after = dropIndicatorPosition() == QAbstractItemView::BelowItem;
    ReportDrop(event, dragged, target, after);
}
