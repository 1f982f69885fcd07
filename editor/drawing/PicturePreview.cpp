/*
 * Turns a picture into an image once, when it is set, and paints it stretched over a widget fixed
 * at the picture's size times the scale.
 */
#include "PicturePreview.h"

#include "PictureImage.h"

#include <QPainter>

TPicturePreview::TPicturePreview(int scale, QWidget *parent)
    : QWidget(parent), m_scale(scale), m_image(PictureToImage(TPicture{})) {
    setFixedSize(sizeHint());
}

QSize TPicturePreview::sizeHint() const {
    return QSize(Pdb::PictureWidth, Pdb::PictureHeight) * m_scale;
}

void TPicturePreview::SetPicture(const TPicture &picture) {
    m_image = PictureToImage(picture);
    update();
}

void TPicturePreview::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(rect(), m_image);
}
