#pragma once
// Image1: the drawing shown, a 160 x 140 one-bit picture drawn unscaled from
// its top-left corner, with a pop-up menu that the window attaches and detaches.

#include <QImage>
#include <QWidget>

class QMenu;

class TPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TPictureView(QWidget *parent = nullptr);

    // Always 160 x 140, QImage::Format_Mono, colour 0 white and 1 black.
    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &picture);
    void Blank();

    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *menu);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage FPicture;
    QMenu *FPopupMenu = nullptr;
};
