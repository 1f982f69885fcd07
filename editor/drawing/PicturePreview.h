#pragma once
// The drawing at a fixed whole-number scale (1x, 2x) beside the canvas, as
// the handheld shows it.

#include "Picture.h"

#include <QImage>
#include <QWidget>

class TPicturePreview : public QWidget {
    Q_OBJECT
public:
    TPicturePreview(int scale, QWidget *parent = nullptr);
    void SetPicture(const TPicture &picture);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_scale;
    QImage m_image;
};
