#pragma once
// A plain click on one of several selected items. Qt's item views keep them
// all selected when the button comes up (the press may have begun a drag of
// them); as in a file manager, the click then selects that one alone. A view
// hands its press, move and release events here, the release after its own.

#include <QPersistentModelIndex>
#include <QPoint>

class QAbstractItemView;
class QMouseEvent;

class TSelectedClick {
public:
    void Pressed(const QAbstractItemView &view, const QMouseEvent &event);
    void Moved(const QMouseEvent &event);
    void Released(const QAbstractItemView &view, const QMouseEvent &event);

private:
    QPersistentModelIndex m_index;
    QPoint m_at;
};
