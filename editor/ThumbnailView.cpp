/*
 * Draws a model of roots and their items as one grid of equal cells. An item is known by its
 * place, counted through the first root's items and on into the next's; ItemAt and PlaceOf turn
 * places into indexes and back, CellRect and PlaceAt do the same for viewport coordinates.
 * Painting, hit tests, keys, selection and drags go through these four. Cell size depends on the
 * font, the screen's scale and FSmaller, so updateGeometries must run when one of them, the
 * viewport's size or the number of items changes. Edits and drops are handed on, not written into
 * the model here.
 */
#include "ThumbnailView.h"

#include "ItemModel.h"
#include "PdbFormat.h"
#include "ThumbnailAccessible.h"

#include <QAccessible>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Room around a thumbnail's frame within its cell, and the frame's width.
constexpr int CellPadding = 4;
constexpr int FrameWidth = 1;
// Room inside a note's card around its lines.
constexpr int CardPadding = 3;

} // namespace

// Hands an accepted name edit to the view instead of writing it into the
// model, and puts the editor over the name under the thumbnail.
class TThumbnailNameDelegate : public TNameDelegate {
public:
    explicit TThumbnailNameDelegate(TThumbnailView *view)
        : TNameDelegate(view, [view](const QModelIndex &node,
                                     QString text) { view->AcceptEdit(node, std::move(text)); }),
          m_view(view) {}

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &,
                              const QModelIndex &index) const override {
        // visualRect is the whole cell; NameRect keeps the editor off the picture.
        editor->setGeometry(m_view->NameRect(index));
    }

private:
    TThumbnailView *m_view;
};

TThumbnailView::TThumbnailView(QWidget *parent) : TItemsView<QAbstractItemView>(parent) {
    // Done first, so the factory is in place before anyone can ask for this view's interface.
    InstallThumbnailAccessibility();
    setItemDelegate(new TThumbnailNameDelegate(this));
    // A double click is not among the triggers: it opens the item instead, in
    // mouseDoubleClickEvent.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The offsets and scrollTo read the scroll bars' values as pixels, which these two modes
    // match.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Items are moved by dragging them within their kind; the window moves the
    // entries and the model follows the document, so the view never moves a row itself.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

TThumbnailView::~TThumbnailView() = default;

void TThumbnailView::setModel(QAbstractItemModel *model) {
    // Cuts the old model's connections to this view, so its later changes no longer clear the
    // images or move the layout.
    if (QAbstractItemModel *old = this->model())
        old->disconnect(this);
    QAbstractItemView::setModel(model);
    if (!model)
        return;
    // The cells' places follow the rows; entries that changed places take
    // their pictures with them, so what was kept by entry index goes.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &TThumbnailView::ItemsChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &TThumbnailView::ItemsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &TThumbnailView::ItemsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TThumbnailView::ItemsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                // Without roles an item itself changed (its picture, its name);
                // with them, rows name other entries now.
                if (!roles.isEmpty() || last.row() - first.row() > 64) {
                    // A long range costs less to clear whole than to forget row by row. Rows 10 to
                    // 74 differ by 64 and are still taken singly; 10 to 75 clears everything.
                    FImages.Clear();
                } else {
                    for (int row = first.row(); row <= last.row(); ++row) {
                        // toInt gives 0 when it fails, so without ok a row that has no entry index
                        // would pass for entry 0.
                        bool ok = false;
                        const int entry = first.siblingAtRow(row).data(TItemModel::EntryIndexRole).toInt(&ok);
                        if (ok)
                            FImages.Forget(entry);
                    }
                }
                viewport()->update();
            });
    ItemsChanged();
}

// The images are keyed by entry index, which may now mean another entry. The scroll ranges are
// worked out again from the new ItemCount.
void TThumbnailView::ItemsChanged() {
    FImages.Clear();
    updateGeometries();
    viewport()->update();
}

// The signal goes out on a real change alone, so a control connected both ways does not loop.
// FSmaller must be set before updateGeometries, which reads it through CellSize, and scrollTo must
// follow, since a scroll bar clamps its value to its range. The images stay: their keys tell the
// two sizes apart.
void TThumbnailView::SetSmaller(bool smaller) {
    if (smaller == FSmaller)
        return;
    FSmaller = smaller;
    updateGeometries();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
    viewport()->update();
    emit SmallerChanged(smaller);
}

// The roots themselves are not counted, as they have no cell.
int TThumbnailView::ItemCount() const {
    const QAbstractItemModel *items = model();
    if (!items)
        return 0;
    int count = 0;
    for (int root = 0; root < items->rowCount(); ++root)
        count += items->rowCount(items->index(root, 0));
    return count;
}

// Takes each root's row count off place until the rest falls within a root. With roots of 3 and 5
// items, place 4 is past the first, leaving 1: row 1 of the second root. A negative place or one
// past the end gives an invalid index.
QModelIndex TThumbnailView::ItemAt(int place) const {
    const QAbstractItemModel *items = model();
    if (!items || place < 0)
        return {};
    for (int root = 0; root < items->rowCount(); ++root) {
        const QModelIndex parent = items->index(root, 0);
        const int rows = items->rowCount(parent);
        if (place < rows)
            return items->index(place, 0, parent);
        place -= rows;
    }
    return {};
}

// The inverse of ItemAt: with roots of 3 and 5 items, row 1 of the second is 1 + 3 = 4. A root, an
// invalid index or one of another model gives -1, which callers take as having no cell.
int TThumbnailView::PlaceOf(const QModelIndex &index) const {
    if (!index.isValid() || index.model() != model() || !index.parent().isValid())
        return -1;
    int place = index.row();
    for (int root = 0; root < index.parent().row(); ++root)
        place += model()->rowCount(model()->index(root, 0));
    return place;
}

int TThumbnailView::DeviceZoom() const {
    // The most whole device pixels per thumbnail pixel that keep the
    // thumbnail within its size at 1x; one at least.
    return std::max(1, int(std::floor(devicePixelRatioF() + 1e-9)));
}

// The size in logical pixels, rounded up so that the device pixels fit. At scale 1.5 the zoom is 1
// and 160 / 1.5 = 106.67 becomes 107. The small subtrahend keeps an exact result, such as 160 at
// scale 2, from being rounded up to 161.
QSize TThumbnailView::PictureSize() const {
    const int divisor = FSmaller ? 2 : 1;
    const qreal deviceSide = DeviceZoom() / devicePixelRatioF();
    return {int(std::ceil(Pdb::PictureWidth / divisor * deviceSide - 1e-9)),
            int(std::ceil(Pdb::PictureHeight / divisor * deviceSide - 1e-9))};
}

// Padding and frame take 5 pixels on each side of the picture, so a picture 160 wide makes a cell
// 170 wide. The name's strip is added below.
QSize TThumbnailView::CellSize() const {
    const QSize picture = PictureSize();
    const int nameHeight = fontMetrics().height() + 2;
    return {picture.width() + 2 * (FrameWidth + CellPadding),
            picture.height() + 2 * (FrameWidth + CellPadding) + nameHeight};
}

// One at least, since callers divide by it; a viewport narrower than one cell is scrolled sideways
// instead.
int TThumbnailView::Columns() const {
    return std::max(1, viewport()->width() / CellSize().width());
}

// In viewport coordinates, so above or left of the viewport they are negative. With 3 columns,
// place 7 is in column 1 of row 2.
QRect TThumbnailView::CellRect(int place) const {
    const QSize cell = CellSize();
    const int columns = Columns();
    return {(place % columns) * cell.width() - horizontalOffset(),
            (place / columns) * cell.height() - verticalOffset(), cell.width(), cell.height()};
}

int TThumbnailView::PlaceAt(const QPoint &point) const {
    const QSize cell = CellSize();
    const int x = point.x() + horizontalOffset();
    const int y = point.y() + verticalOffset();
    // Checked before dividing: integer division rounds towards zero, and -5 would land in column
    // 0.
    if (x < 0 || y < 0)
        return -1;
    const int column = x / cell.width();
    const int columns = Columns();
    // The strip right of the last full column belongs to no cell; without this test it would hit
    // the next row's first item.
    if (column >= columns)
        return -1;
    // The product is made in 64 bits, so a point far below the items cannot overflow before the
    // test against ItemCount.
    const qint64 place = qint64{y / cell.height()} * columns + column;
    return place < ItemCount() ? int(place) : -1;
}

QRect TThumbnailView::PictureRect(const QModelIndex &index) const {
    const int place = PlaceOf(index);
    if (place < 0)
        return {};
    const QRect cell = CellRect(place);
    return {cell.topLeft() + QPoint(CellPadding + FrameWidth, CellPadding + FrameWidth), PictureSize()};
}

// Starts below the picture's lower padding and stays one pixel in from the sides. As
// QRect::bottom() is the last row inside, the height comes to the font's plus one.
QRect TThumbnailView::NameRect(const QModelIndex &index) const {
    const int place = PlaceOf(index);
    if (place < 0)
        return {};
    const QRect cell = CellRect(place);
    const int top = cell.top() + PictureSize().height() + 2 * (FrameWidth + CellPadding);
    return {cell.left() + 1, top, cell.width() - 2, cell.bottom() - top};
}

QRect TThumbnailView::visualRect(const QModelIndex &index) const {
    const int place = PlaceOf(index);
    return place < 0 ? QRect() : CellRect(place);
}

// The cell's rectangle already has the offset taken off, so the bar's value plus its top is its
// position in the content. In a viewport 400 high scrolled to 300, a cell whose bottom is 449
// needs 300 + 449 + 1 - 400 = 350. An item without a cell scrolls nothing.
void TThumbnailView::scrollTo(const QModelIndex &index, ScrollHint hint) {
    const QRect cell = visualRect(index);
    if (!cell.isValid())
        return;
    QScrollBar *bar = verticalScrollBar();
    const int height = viewport()->height();
    switch (hint) {
    case PositionAtTop:
        bar->setValue(bar->value() + cell.top());
        break;
    case PositionAtBottom:
        bar->setValue(bar->value() + cell.bottom() + 1 - height);
        break;
    case PositionAtCenter:
        bar->setValue(bar->value() + cell.center().y() - height / 2);
        break;
    case EnsureVisible:
        // A cell taller than the viewport is lined up by its top, as it can never show whole.
        if (cell.top() < 0 || cell.height() > height)
            bar->setValue(bar->value() + cell.top());
        else if (cell.bottom() >= height)
            bar->setValue(bar->value() + cell.bottom() + 1 - height);
        break;
    }
    viewport()->update();
}

QModelIndex TThumbnailView::indexAt(const QPoint &point) const {
    return ItemAt(PlaceAt(point));
}

// Left and right walk the places, so they run on from one row to the next and from one root to the
// other. At the ends the cursor stays where it is. An empty grid gives an invalid index.
QModelIndex TThumbnailView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int count = ItemCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    int place = PlaceOf(current);
    if (place < 0) {
        // A root is selected (after a Delete): its first item, or the first of all.
        const QModelIndex first = current.isValid() ? model()->index(0, 0, current) : QModelIndex();
        return first.isValid() ? first : ItemAt(0);
    }
    const int columns = Columns();
    const int pageRows = std::max(1, viewport()->height() / CellSize().height());
    const int lastRow = (count - 1) / columns;
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious:
        place = std::max(0, place - 1);
        break;
    case MoveRight:
    case MoveNext:
        place = std::min(count - 1, place + 1);
        break;
    case MoveUp:
        if (place >= columns)
            place -= columns;
        break;
    case MoveDown:
        // From the row above the last, a column the last row lacks takes its last item.
        if (place / columns < lastRow)
            place = std::min(count - 1, place + columns);
        break;
    case MovePageUp:
        // Stops in the first row of the same column: with 3 columns and 4 rows to a page, place 7
        // would go to -5 and takes 1.
        place = std::max(place % columns, place - pageRows * columns);
        break;
    case MovePageDown:
        // Near the end the last item is taken, so the column may change.
        place = std::min(count - 1, place + pageRows * columns);
        break;
    case MoveHome:
        place = 0;
        break;
    case MoveEnd:
        place = count - 1;
        break;
    }
    return ItemAt(place);
}

int TThumbnailView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int TThumbnailView::verticalOffset() const {
    return verticalScrollBar()->value();
}

bool TThumbnailView::isIndexHidden(const QModelIndex &index) const {
    // The roots have no cell: the cells are their items.
    return !index.parent().isValid();
}

// Selects in one of two ways. While Shift extends, the run from FAnchor to the current item goes
// by place, not by the rectangle between them, so the current item must have moved before this is
// called. Otherwise the cells that rect touches are taken.
void TThumbnailView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
    const int anchor = PlaceOf(FAnchor);
    const int current = PlaceOf(currentIndex());
    if (FExtending && command.testFlag(QItemSelectionModel::Current) && anchor >= 0 && current >= 0) {
        QItemSelection run;
        for (int place = std::min(anchor, current), last = std::max(anchor, current); place <= last;) {
            // The run's part in one root is one range.
            const QModelIndex from = ItemAt(place);
            // The place of the root's last item. A selection range has one parent, so the run is
            // cut there: with roots of 3 and 5 items, places 1 to 6 become 1 to 2 and 3 to 6.
            const int rootEnd = place - from.row() + model()->rowCount(from.parent()) - 1;
            const int to = std::min(last, rootEnd);
            run.select(from, ItemAt(to));
            place = to + 1;
        }
        selectionModel()->select(run, command);
        return;
    }
    const QSize cell = CellSize();
    const int columns = Columns();
    const int count = ItemCount();
    // From viewport to content coordinates, where columns and rows are plain divisions.
    const QRect area = rect.normalized().translated(horizontalOffset(), verticalOffset());
    const int firstColumn = std::clamp(area.left() / cell.width(), 0, columns - 1);
    const int lastColumn = std::clamp(area.right() / cell.width(), 0, columns - 1);
    const int firstRow = std::max(0, area.top() / cell.height());
    const int lastRow = std::max(0, area.bottom() / cell.height());
    QItemSelection selection;
    // Rows past the last item end the loop, so a rectangle reaching far below costs nothing.
    for (int row = firstRow; row <= lastRow && qint64{row} * columns < count; ++row) {
        const int first = row * columns + firstColumn;
        // The last row may be short. If it ends before firstColumn, last is below first and
        // nothing is added.
        const int last = std::min(count - 1, row * columns + lastColumn);
        for (int place = first; place <= last; ++place) {
            // Contiguous rows of one root become one range.
            const QModelIndex from = ItemAt(place);
            int to = place;
            while (to < last && ItemAt(to + 1).parent() == from.parent())
                ++to;
            selection.select(from, ItemAt(to));
            // The loop's own step then moves on to the first place after the range.
            place = to;
        }
    }
    selectionModel()->select(selection, command);
}

// Limited to the rows in sight, or selecting thousands of items would build a region of as many
// rectangles. With 3 columns, cells 170 high and a viewport of 400 scrolled to 300, places 3 to 14
// are considered. A range's rows share one parent, so their places follow one another.
QRegion TThumbnailView::visualRegionForSelection(const QItemSelection &selection) const {
    const QSize cell = CellSize();
    const int columns = Columns();
    const int firstVisible = verticalOffset() / cell.height() * columns;
    const int lastVisible = (verticalOffset() + viewport()->height()) / cell.height() * columns + columns - 1;
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        const int top = PlaceOf(range.topLeft());
        const int bottom = PlaceOf(range.bottomRight());
        if (top < 0 || bottom < 0)
            continue;
        for (int place = std::max(top, firstVisible); place <= std::min(bottom, lastVisible); ++place)
            region += CellRect(place);
    }
    return region;
}

void TThumbnailView::updateGeometries() {
    const QSize cell = CellSize();
    // Rounded up for a short last row: 8 items in 3 columns make (8 + 2) / 3 = 3 rows.
    const int rows = (ItemCount() + Columns() - 1) / Columns();
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, rows * cell.height() - viewport()->height()));
    vertical->setPageStep(viewport()->height());
    vertical->setSingleStep(std::max(1, cell.height() / 4));
    QScrollBar *horizontal = horizontalScrollBar();
    // Columns fit the viewport unless a single cell is too wide for it, so one cell's width
    // settles the range.
    horizontal->setRange(0, std::max(0, cell.width() - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, cell.width() / 4));
    // Comes last, because the base class places open editors, and NameRect reads the offsets that
    // the new ranges may have clamped.
    QAbstractItemView::updateGeometries();
}

bool TThumbnailView::event(QEvent *event) {
    // On a screen of another scale factor the cells take another size.
    if (event->type() == QEvent::ScreenChangeInternal) {
        updateGeometries();
        viewport()->update();
    }
    return TItemsView::event(event);
}

void TThumbnailView::resizeEvent(QResizeEvent *event) {
    QAbstractItemView::resizeEvent(event);
    // The columns follow the width: the current item stays in sight.
    updateGeometries();
    // Scrolled after the ranges are set, as the bar would clamp to the old ones. During a name
    // edit the view is not scrolled.
    if (currentIndex().isValid() && state() != EditingState)
        scrollTo(currentIndex());
}

// Paints the rows that the event's area touches, so a large file costs no more than what shows.
// The drop indicator comes after the cells, or they would cover it.
void TThumbnailView::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QSize cell = CellSize();
    const int columns = Columns();
    const int count = ItemCount();
    const int firstRow = std::max(0, (area.top() + verticalOffset()) / cell.height());
    const int lastRow = std::max(0, (area.bottom() + verticalOffset()) / cell.height());
    const int last = std::min(count - 1, lastRow * columns + columns - 1);
    for (int place = firstRow * columns; place <= last; ++place)
        PaintCell(painter, place, ItemAt(place));
    if (FDropIndicator.isValid())
        painter.fillRect(FDropIndicator, palette().color(QPalette::Highlight));
}

// Paints from back to front: highlight, then drawing or note's card, then name. An item for which
// PictureOf gives no drawing gets the card, which stays blank when there is no entry index or no
// TextOf.
void TThumbnailView::PaintCell(QPainter &painter, int place, const QModelIndex &index) {
    const QRect cell = CellRect(place);
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    const bool current = index == currentIndex();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    if (selected)
        painter.fillRect(cell.adjusted(1, 1, -1, -1), palette().color(group, QPalette::Highlight));
    else if (current && hasFocus()) {
        painter.setPen(palette().color(group, QPalette::Highlight));
        // drawRect's outline reaches one pixel past the rectangle to the right and below, so -2
        // here lines up with the -1 of the fill above.
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }

    const QRect picture = PictureRect(index);
    const QColor frame = palette().color(group, QPalette::Dark);
    bool ok = false;
    const int entry = index.data(TItemModel::EntryIndexRole).toInt(&ok);
    const TPicture *drawing = ok && PictureOf ? PictureOf(entry) : nullptr;
    if (drawing) {
        // In device pixels, from a whole one, each thumbnail pixel a square of them.
        const qreal scale = devicePixelRatioF();
        const int zoom = DeviceZoom();
        const int divisor = FSmaller ? 2 : 1;
        // Rounded to whole device pixels, and sized by the zoom rather than by PictureRect, whose
        // rounding up would stretch some pixels. At scale 1.5 a left of 5 is 7.5 and starts at 8.
        const QRect device(int(std::lround(picture.left() * scale)), int(std::lround(picture.top() * scale)),
                           Pdb::PictureWidth / divisor * zoom, Pdb::PictureHeight / divisor * zoom);
        painter.save();
        // Undoes the screen's scale, so that device's units are device pixels.
        painter.scale(1 / scale, 1 / scale);
        // Filled a zoom wider all round; the image drawn next covers all but the frame.
        painter.fillRect(device.adjusted(-zoom, -zoom, zoom, zoom), frame);
        painter.drawImage(device, FImages.Image(entry, FSmaller, *drawing));
        painter.restore();
    } else {
        painter.fillRect(picture.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth), frame);
        painter.fillRect(picture, palette().color(group, QPalette::Base));
        if (ok && TextOf) {
            // The note's first lines, as many as the card holds.
            painter.save();
            const QRect lines = picture.adjusted(CardPadding, CardPadding, -CardPadding, -CardPadding);
            painter.setClipRect(lines);
            painter.setPen(palette().color(group, QPalette::Text));
            const QFontMetrics metrics = fontMetrics();
            const QString text = TextOf(entry);
            int y = lines.top();
            // Using <= lets an empty text or an empty last line pass once. For "ab\ncd" start is
            // 0, then 3, then 6, which is past the size of 5 and ends the loop.
            for (qsizetype start = 0; start <= text.size() && y < lines.bottom();
                 y += metrics.lineSpacing()) {
                qsizetype end = text.indexOf(QLatin1Char('\n'), start);
                if (end < 0)
                    end = text.size();
                // Cut before measuring, so a long note without line breaks is not measured whole
                // at each repaint.
                const QString line = text.mid(start, std::min<qsizetype>(end - start, 256));
                painter.drawText(QRect(lines.left(), y, lines.width(), metrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                 metrics.elidedText(line, Qt::ElideRight, lines.width()));
                start = end + 1;
            }
            painter.restore();
        }
    }

    if (state() == EditingState && index == currentIndex() && indexWidget(index))
        return; // the name editor is over the name
    const QRect name = NameRect(index);
    painter.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(name, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, name.width()));
}

void TThumbnailView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QAbstractItemView::currentChanged(current, previous);
    // The anchor stays while Shift is held, so successive extensions start from the same item; any
    // other move of the current item carries it along.
    if (!FExtending)
        FAnchor = current;
    // A screen reader follows the focus from cell to cell: the cell is the
    // child at its place, which Qt's own item views cannot tell for this grid.
    if (const int place = PlaceOf(current); place >= 0 && hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(place);
        QAccessible::updateAccessibility(&event);
    }
}

// Selects the items of the current item's root and not those of the other. As the current item is
// one of them, rows is at least 1. With a root or nothing current, the selection stays as it is.
void TThumbnailView::selectAll() {
    const QModelIndex current = currentIndex();
    if (!selectionModel() || selectionMode() != ExtendedSelection || !TItemModel::IsItem(current))
        return;
    const QModelIndex root = current.parent();
    const int rows = model()->rowCount(root);
    selectionModel()->select(QItemSelection(model()->index(0, 0, root), model()->index(rows - 1, 0, root)),
                             QItemSelectionModel::ClearAndSelect);
}

void TThumbnailView::mousePressEvent(QMouseEvent *event) {
    // The base handler moves the current item and calls setSelection, and both currentChanged and
    // setSelection read FExtending. It holds for this call and is put back on return, however the
    // call ends.
    const QScopedValueRollback extending(FExtending, event->modifiers().testFlag(Qt::ShiftModifier));
    TItemsView::mousePressEvent(event);
}

void TThumbnailView::mouseDoubleClickEvent(QMouseEvent *event) {
    QAbstractItemView::mouseDoubleClickEvent(event);
    // Blank space gives an invalid index, and nothing opens.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit ItemOpened(index);
}

void TThumbnailView::keyPressEvent(QKeyEvent *event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        event->modifiers() == Qt::NoModifier) {
        // With a root current there is nothing to open, but the key is still taken. During an edit
        // this branch is passed by.
        if (PlaceOf(currentIndex()) >= 0)
            emit ItemOpened(currentIndex());
        event->accept();
        return;
    }
    // As for the mouse: the base class calls moveCursor, then changes the current item and the
    // selection, while FExtending tells whether Shift was down.
    const QScopedValueRollback extending(FExtending, event->modifiers().testFlag(Qt::ShiftModifier));
    QAbstractItemView::keyPressEvent(event);
}

void TThumbnailView::wheelEvent(QWheelEvent *event) {
    // Ctrl+wheel: towards the user the overview, away from them the drawings at 1:1.
    if (event->modifiers() & Qt::ControlModifier) {
        // A purely sideways turn has y 0 and changes nothing; further steps the same way are
        // ignored by SetSmaller.
        if (event->angleDelta().y() != 0)
            SetSmaller(event->angleDelta().y() < 0);
        event->accept();
        return;
    }
    QAbstractItemView::wheelEvent(event);
}

// From the cell's centre rightwards the drop goes after it: a cell from 170 to 339 has its centre
// at 254. Over blank space the answer is false.
bool TThumbnailView::DropsAfter(const QPoint &point) const {
    const QRect cell = visualRect(indexAt(point));
    return cell.isValid() && point.x() >= cell.center().x();
}

// The view's own drag goes to the base class. One from elsewhere is taken if CanDropFiles agrees,
// and refused when that is not set.
void TThumbnailView::dragEnterEvent(QDragEnterEvent *event) {
    if (event->source() == this) {
        QAbstractItemView::dragEnterEvent(event);
        return;
    }
    if (CanDropFiles && CanDropFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TThumbnailView::dragMoveEvent(QDragMoveEvent *event) {
    const QPoint point = event->position().toPoint();
    if (event->source() != this) {
        if (CanDropFiles && CanDropFiles(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    // Near an edge the view scrolls, as QAbstractItemView's own does; where
    // the item may go is the window's rule.
    QAbstractItemView::dragMoveEvent(event);
    const QModelIndex target = indexAt(point);
    const QRect old = FDropIndicator;
    FDropIndicator = QRect();
    // The dragged item is the current one, as startDrag drags no other. The answer here replaces
    // the one the base class has just given the event.
    if (CanDrop && CanDrop(currentIndex(), target)) {
        const QRect cell = visualRect(target);
        // A strip two pixels wide, inside the cell's right or left edge.
        FDropIndicator =
            QRect(DropsAfter(point) ? cell.right() - 1 : cell.left(), cell.top(), 2, cell.height());
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    // Pointer moves come often; a repaint is asked for when the strip has moved, appeared or gone.
    if (old != FDropIndicator)
        viewport()->update();
}

void TThumbnailView::dragLeaveEvent(QDragLeaveEvent *event) {
    FDropIndicator = QRect();
    viewport()->update();
    QAbstractItemView::dragLeaveEvent(event);
}

// The base class is not called, so it does not put the data into the model. The indicator goes
// first, since a drop brings no leave event to clear it.
void TThumbnailView::dropEvent(QDropEvent *event) {
    FDropIndicator = QRect();
    viewport()->update();
    if (event->source() != this) {
        if (!CanDropFiles || !FilesDropped || !CanDropFiles(event->mimeData())) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        FilesDropped(event->mimeData());
        return;
    }
    const QPoint point = event->position().toPoint();
    // Persistent, so both still name their items if rows move while the drop is handled. The side
    // is read now, from the layout the user saw.
    const QPersistentModelIndex dragged = currentIndex();
    const QPersistentModelIndex target = indexAt(point);
    const bool after = DropsAfter(point);
    ReportDrop(event, dragged, target, after);
}

// Drags the current item alone, even if more are selected. If the model gives no data, no drag
// starts.
void TThumbnailView::startDrag(Qt::DropActions supportedActions) {
    const QModelIndex index = currentIndex();
    QMimeData *mime = index.isValid() ? model()->mimeData({index}) : nullptr;
    if (!mime)
        return;
    auto *drag = new QDrag(this);
    // The QDrag takes ownership of the data.
    drag->setMimeData(mime);
    // The thumbnail itself travels under the pointer.
    const QRect cell = visualRect(index);
    QPixmap picture = viewport()->grab(cell);
    drag->setPixmap(picture);
    // The pointer keeps its spot within the cell, so the picture does not jump when the drag
    // begins.
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - cell.topLeft());
    // The result is not used: QAbstractItemView's own startDrag would remove the moved rows from
    // the model after a move, and here they must stay.
    drag->exec(supportedActions & Qt::MoveAction, Qt::MoveAction);
}
