#pragma once
// ThumbnailView1: the document's items as a grid, a second view of the item
// model beside the tree, sharing its selection. Every drawing is shown at 1:1
// (or at half size), black on white in a thin frame, its name under it, in the
// store's order; then the notes, each a card of the same size with its name
// and its first lines. The cells flow into as many columns as the width holds
// and scroll vertically.
//
// All cells are one size, so where each lies is worked out from the row
// counts alone: no widget and no picture is made per item, and only the cells
// in sight are drawn. Their pictures come from the store (PictureOf) when a
// cell is first seen and are kept in a cache bounded in bytes.
//
// A drawing's pixel covers a whole number of device pixels at any scale
// factor: the largest that keeps the thumbnail no larger than its size at 1x
// (at least one), drawn from a whole device pixel.
//
// With the tree it shares the right click, the click on a selected item, the
// name edits and the reported drops (TItemsView). Files dragged onto it go to
// CanDropFiles and FilesDropped.

#include "ItemsView.h"
#include "Picture.h"
#include "ThumbnailImages.h"

#include <QAbstractItemView>

#include <functional>

class QMimeData;

class TThumbnailView : public TItemsView<QAbstractItemView> {
    Q_OBJECT
public:
    explicit TThumbnailView(QWidget *parent = nullptr);
    ~TThumbnailView() override;

    // An item's picture (nullptr: not a drawing) and a note's text, by entry index.
    std::function<const TPicture *(int entry)> PictureOf;
    std::function<QString(int entry)> TextOf;

    std::function<bool(const QMimeData *mime)> CanDropFiles;
    std::function<void(const QMimeData *mime)> FilesDropped;

    // Drawings at half size (80 x 70, each 2 x 2 block one grey) or at 1:1.
    bool Smaller() const { return FSmaller; }
    void SetSmaller(bool smaller);

    // The items in the view's order (drawings, then notes), and the place of each.
    int ItemCount() const;
    QModelIndex ItemAt(int place) const;
    int PlaceOf(const QModelIndex &index) const;
    // Where a cell's thumbnail (or card) and its name are, in the viewport.
    QRect PictureRect(const QModelIndex &index) const;
    QRect NameRect(const QModelIndex &index) const;
    // Device pixels across each of a thumbnail's pixels.
    int DeviceZoom() const;
    // The cache of thumbnails, for the benchmark's count of what it keeps.
    const TThumbnailImages &Images() const { return FImages; }

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void setModel(QAbstractItemModel *model) override;
    // Ctrl+A: every item of the current item's kind (the view shows no roots to select).
    void selectAll() override;

signals:
    // A double click or Enter on an item.
    void ItemOpened(const QModelIndex &index);
    // Smaller Thumbnails was turned on or off (also by Ctrl+wheel).
    void SmallerChanged(bool smaller);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    friend class TThumbnailNameDelegate;
    // A cell's size, the thumbnail's size in it, and the columns the width holds.
    QSize PictureSize() const;
    QSize CellSize() const;
    int Columns() const;
    // The cell of place, in the viewport.
    QRect CellRect(int place) const;
    // The place of the cell at point in the viewport, or -1.
    int PlaceAt(const QPoint &point) const;
    void PaintCell(QPainter &painter, int place, const QModelIndex &index);
    // Where a dragged item would go: before or after the cell at point.
    bool DropsAfter(const QPoint &point) const;
    // The model's rows changed: the layout and the pictures kept.
    void ItemsChanged();

    TThumbnailImages FImages;
    // Shift+click and Shift+arrow keys select the run of items in the view's
    // order from the anchor (the current item when Shift was last up) to the
    // current one, as the cells flow, not the rectangle between them.
    QPersistentModelIndex FAnchor;
    bool FExtending = false;
    bool FSmaller = false;
    // Where a dragged item would go, in the viewport; none while no drag is over a place it may go.
    QRect FDropIndicator;
};
