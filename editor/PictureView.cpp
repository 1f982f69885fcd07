/*
 * Draws a one-bit picture enlarged by a whole number of device pixels. FitTo picks the zoom and
 * fixes the widget's size to it, and paintEvent draws at that zoom, fetching the picture from the
 * source at each paint. The source must therefore stay callable as long as it is set.
 */
#include "PictureView.h"

#include <QMouseEvent>

#include "PdbFormat.h"
#include "PictureImage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

TPictureView::TPictureView(QWidget *parent) : QWidget(parent) {
    FitTo(QSize(Pdb::PictureWidth, Pdb::PictureHeight));
}

QSize TPictureView::FitTo(QSize room) {
    const qreal scale = devicePixelRatioF();
    const auto fits = [&](qreal roomSide, int pictureSide) {
        return int(std::floor(roomSide * scale / pictureSide + 1e-9));
    };
    // At scale 1.5 a room of 400 x 300 gives 600 / 160 = 3.75 and 450 / 140 = 3.2, so the zoom is
    // 3 and the size 320 x 280. The 1e-9 keeps a rounding error from losing a whole step.
    FZoom =
        std::max(1, std::min(fits(room.width(), Pdb::PictureWidth), fits(room.height(), Pdb::PictureHeight)));
    // Whole device pixels, and at least as many device-independent ones as they take.
    const QSize size(int(std::ceil(Pdb::PictureWidth * FZoom / scale - 1e-9)),
                     int(std::ceil(Pdb::PictureHeight * FZoom / scale - 1e-9)));
    setFixedSize(size);
    update();
    return size;
}

void TPictureView::SetSource(std::function<const TPicture *()> source) {
    FSource = std::move(source);
    update();
}

QImage TPictureView::Picture() const {
    const TPicture *picture = FSource ? FSource() : nullptr;
    return PictureToImage(picture ? *picture : TPicture{});
}

void TPictureView::Refresh() {
    update();
}

void TPictureView::SetPopupMenu(QMenu *menu) {
    FPopupMenu = menu;
}

void TPictureView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // In device pixels, so that each of the picture's pixels covers whole ones.
    const qreal scale = devicePixelRatioF();
    painter.scale(1 / scale, 1 / scale);
    painter.drawImage(QRect(0, 0, Pdb::PictureWidth * FZoom, Pdb::PictureHeight * FZoom), Picture());
}

void TPictureView::contextMenuEvent(QContextMenuEvent *event) {
    // The menu is not owned: whoever deletes it must first set nullptr here.
    if (FPopupMenu)
        FPopupMenu->exec(event->globalPos());
    else
        event->ignore();
}

void TPictureView::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}
