#include "PictureView.h"

#include <QMouseEvent>

#include "PdbFormat.h"
#include "PictureImage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

TPictureView::TPictureView(QWidget *parent) : QWidget(parent) {
    setFixedSize(Pdb::PictureWidth, Pdb::PictureHeight);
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
    painter.drawImage(0, 0, Picture());
}

void TPictureView::contextMenuEvent(QContextMenuEvent *event) {
    if (FPopupMenu)
        FPopupMenu->exec(event->globalPos());
    else
        event->ignore();
}

void TPictureView::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}
