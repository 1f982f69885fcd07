#pragma once
// Image1: the drawing shown, a 160 x 140 one-bit picture drawn at the largest
// whole number of device pixels for each of its pixels that the room given
// allows (at least one), so that every pixel is a crisp square at any scale
// factor; with a pop-up menu that the window attaches and detaches.
// It keeps no picture of its own: it draws what its source gives, the store's
// picture, and is told to draw again when that changes.

#include "Picture.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QMenu;

class TPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TPictureView(QWidget *parent = nullptr);

    // Where the picture comes from; nullptr from it, or no source, shows white.
    void SetSource(std::function<const TPicture *()> source);
    // The picture shown: always 160 x 140, QImage::Format_Mono, colour 0 white and 1 black.
    QImage Picture() const;
    // Draws the source's picture again.
    void Refresh();
    // Takes the size of the largest zoom at which the picture fits room
    // (device-independent pixels), and returns it.
    QSize FitTo(QSize room);
    // Device pixels across each of the picture's pixels.
    int Zoom() const { return FZoom; }

    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *menu);

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    std::function<const TPicture *()> FSource;
    QMenu *FPopupMenu = nullptr;
    int FZoom = 1;
};
