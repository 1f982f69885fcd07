/*
 * Presents the grid to QAccessible as one flat list. The factory makes a list interface for the
 * view, and that interface makes a cell interface for a place when child() is asked for it. The
 * cells belong to QAccessible's cache, while the list keeps their ids by place and deletes them
 * when rows change or it goes itself. A cell holds an index and asks the view for its rectangle,
 * selection and focus, so it keeps no copy that could grow stale.
 */
#include "ThumbnailAccessible.h"

#include "ThumbnailView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

namespace {

// One cell: an item of the model shown in the view.
class TThumbnailCellAccessible final : public QAccessibleInterface {
public:
    TThumbnailCellAccessible(TThumbnailView *view, const QModelIndex &index) : m_view(view), m_index(index) {}

    // A client may still hold a cell after its view or row has gone: the QPointer is then null, or
    // the persistent index invalid. The methods that use either check this first.
    bool isValid() const override { return m_view && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? m_index.data(Qt::DisplayRole).toString() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect cell = m_view->visualRect(m_index);
        // visualRect is in the viewport's coordinates, so the viewport, not the view with its
        // frame, maps it to the screen.
        return {m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        s.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
        // A cell showing even in part intersects the viewport and is not offscreen.
        s.offscreen = !m_view->viewport()->rect().intersects(m_view->visualRect(m_index));
        s.invisible = s.offscreen;
        return s;
    }
    // The cell of index, if this interface is of one.
    const QPersistentModelIndex &Index() const { return m_index; }

private:
    QPointer<TThumbnailView> m_view;
    QPersistentModelIndex m_index;
};

class TThumbnailViewAccessible final : public QAccessibleWidget {
public:
    explicit TThumbnailViewAccessible(TThumbnailView *view) : QAccessibleWidget(view, QAccessible::List) {
        // Cells are made when asked; once the rows change, they name other places.
        if (QAbstractItemModel *model = view->model()) {
            const auto forget = [this] { ForgetCells(); };
            QObject::connect(model, &QAbstractItemModel::rowsInserted, view, forget);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, forget);
            QObject::connect(model, &QAbstractItemModel::rowsMoved, view, forget);
            QObject::connect(model, &QAbstractItemModel::modelReset, view, forget);
            QObject::connect(model, &QAbstractItemModel::layoutChanged, view, forget);
        }
    }
    ~TThumbnailViewAccessible() override { ForgetCells(); }

    int childCount() const override { return View()->ItemCount(); }
    // Gives nullptr for a place outside the grid. A kept cell is returned if it still names the
    // item at that place; otherwise it is deleted and a new one takes its place in m_cells.
    QAccessibleInterface *child(int place) const override {
        const QModelIndex index = View()->ItemAt(place);
        if (!index.isValid())
            return nullptr;
        if (const auto kept = m_cells.constFind(place); kept != m_cells.cend()) {
            QAccessibleInterface *cell = QAccessible::accessibleInterface(*kept);
            if (cell && static_cast<TThumbnailCellAccessible *>(cell)->Index() == index)
                return cell;
            QAccessible::deleteAccessibleInterface(*kept);
        }
        auto *cell = new TThumbnailCellAccessible(View(), index);
        // Registering hands the cell to QAccessible's cache, so from here it is deleted by id, not
        // with delete.
        m_cells.insert(place, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    // Cells have no QObject, so an interface with one is no cell and must not reach the cast.
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child || child->object())
            return -1;
        return View()->PlaceOf(static_cast<const TThumbnailCellAccessible *>(child)->Index());
    }
    // Takes screen coordinates. Over blank space indexAt is invalid, PlaceOf gives -1 and
    // child(-1) gives nullptr.
    QAccessibleInterface *childAt(int x, int y) const override {
        const QPoint point = View()->viewport()->mapFromGlobal(QPoint(x, y));
        return child(View()->PlaceOf(View()->indexAt(point)));
    }
    QAccessibleInterface *focusChild() const override {
        return View()->hasFocus() ? child(View()->PlaceOf(View()->currentIndex())) : nullptr;
    }

private:
    TThumbnailView *View() const { return static_cast<TThumbnailView *>(widget()); }
    void ForgetCells() {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }
    // From place to id; mutable because child() is const yet fills it.
    mutable QHash<int, QAccessible::Id> m_cells;
};

// Returning nullptr lets QAccessible go on to its other factories.
QAccessibleInterface *thumbnailFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("TThumbnailView") && object && object->isWidgetType())
        return new TThumbnailViewAccessible(static_cast<TThumbnailView *>(object));
    return nullptr;
}

} // namespace

// The static is initialised once, so later calls add no second factory.
void InstallThumbnailAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(thumbnailFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
