/*
 * Remembers an already selected item on a plain left press and, when the release lands on the same
 * item, reduces a multiple selection to it. Moving as far as a drag needs cancels this. An invalid
 * index means no click is pending.
 */
#include "SelectedClick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

#include <utility>

void TSelectedClick::Pressed(const QAbstractItemView &view, const QMouseEvent &event) {
    const QModelIndex pressed = view.indexAt(event.position().toPoint());
    const bool plain = event.button() == Qt::LeftButton && event.modifiers() == Qt::NoModifier;
    m_index = plain && view.selectionModel() && view.selectionModel()->isSelected(pressed) ? pressed
                                                                                           : QModelIndex();
    m_at = event.position().toPoint();
}

void TSelectedClick::Moved(const QMouseEvent &event) {
    // Once cleared, the index stays so until the next press, even if the pointer comes back.
    if ((event.position().toPoint() - m_at).manhattanLength() >= QApplication::startDragDistance())
        m_index = QModelIndex();
}

void TSelectedClick::Released(const QAbstractItemView &view, const QMouseEvent &event) {
    const QPersistentModelIndex clicked = std::exchange(m_index, QModelIndex());
    QItemSelectionModel *selection = view.selectionModel();
    if (!clicked.isValid() || clicked != view.indexAt(event.position().toPoint()) || !selection)
        return;
    // A selection is a list of ranges: rows 2 to 4 may be one range of height 3, so counting
    // ranges alone would miss them.
    const QItemSelection selected = selection->selection();
    if (selected.size() > 1 || (selected.size() == 1 && selected.front().height() > 1))
        selection->select(clicked, QItemSelectionModel::ClearAndSelect);
}
