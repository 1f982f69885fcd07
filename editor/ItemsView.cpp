/*
 * Hands an accepted name to a callback, leaving the model untouched, and keeps one window shortcut
 * away from the name editor.
 */
#include "ItemsView.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

TNameDelegate::TNameDelegate(QObject *parent,
                             std::function<void(const QModelIndex &node, QString text)> accept)
    : QStyledItemDelegate(parent), m_accept(std::move(accept)) {}

void TNameDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const {
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && m_accept)
        m_accept(index, line->text());
}

bool TNameDelegate::eventFilter(QObject *object, QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_D)) {
        // Ignored, the key goes on to the window's shortcuts; returning true keeps the line edit
        // from claiming it first.
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
