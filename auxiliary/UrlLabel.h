#pragma once
// TUrlLabel: a line of static text that behaves like a web link. Blue and
// underlined, with the pointing-hand cursor; it turns ActiveColor while the left
// button is held on it, and a left click released over it opens its address in
// the user's browser. Its own pop-up menu has one item, "Copy", which puts the
// caption (not the address) on the clipboard.

#include <QColor>
#include <QLabel>
#include <QString>

class QAction;
class QContextMenuEvent;
class QMenu;
class QMouseEvent;

class TUrlLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE SetURL)
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE SetActiveColor)
public:
    explicit TUrlLabel(QWidget *parent = nullptr);
    ~TUrlLabel() override;

    // The address a click opens; read at the click.
    QString URL() const { return FURL; }
    void SetURL(const QString &url) { FURL = url; }

    // The text's colour while the left button is held; read at the press.
    // Purple (128, 0, 128) unless set.
    QColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(const QColor &color) { FActiveColor = color; }

    // The text's colour.
    QColor FontColor() const;
    void SetFontColor(const QColor &color);

    // The label's own pop-up menu, with its one item "Copy".
    QMenu *PopupMenu() const { return FPopupMenu; }

protected:
    // A left click released over the label: opens the address with surrounding
    // blanks (codes 32 and below) removed, or, when the address is blank, the
    // caption so trimmed. Opens nothing when both are blank. The result of the
    // opening is not examined.
    void Click();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void CopyItemClick();

private:
    QString FURL;
    QColor FSavedColor;
    QColor FActiveColor{128, 0, 128};
    QMenu *FPopupMenu = nullptr;
    QAction *FCopyItem = nullptr;
    bool FLeftDown = false;
};
