#include "PictureView.h"

#include "PdbFormat.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

TPictureView::TPictureView(QWidget *parent)
    : QWidget(parent), FPicture(Pdb::PictureWidth, Pdb::PictureHeight, QImage::Format_Mono) {
    FPicture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    FPicture.fill(0);
    setFixedSize(Pdb::PictureWidth, Pdb::PictureHeight);
}

void TPictureView::SetPicture(const QImage &picture) {
    FPicture = picture;
    update();
}

void TPictureView::Blank() {
    FPicture.fill(0);
    update();
}

void TPictureView::SetPopupMenu(QMenu *menu) {
    FPopupMenu = menu;
}

void TPictureView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, FPicture);
}

void TPictureView::contextMenuEvent(QContextMenuEvent *event) {
    if (FPopupMenu)
        FPopupMenu->exec(event->globalPos());
    else
        event->ignore();
}
