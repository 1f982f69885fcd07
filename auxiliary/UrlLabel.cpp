#include "UrlLabel.h"

#include "HandCursor.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>

namespace {

// Removes leading and trailing characters of code 32 and below: blanks and
// control characters, but not other kinds of white space.
QString trimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

} // namespace

TUrlLabel::TUrlLabel(QWidget *parent) : QLabel(parent) {
    setCursor(HandCursor());
    SetFontColor(Qt::blue);
    QFont linkFont = font();
    linkFont.setBold(false);
    linkFont.setItalic(false);
    linkFont.setStrikeOut(false);
    linkFont.setUnderline(true);
    setFont(linkFont);

    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FCopyItem = FPopupMenu->addAction(tr("&Copy"));
    FCopyItem->setObjectName(QStringLiteral("CopyItem"));
    connect(FCopyItem, &QAction::triggered, this, &TUrlLabel::CopyItemClick);
}

// The pop-up menu and its item are children and go with the label.
TUrlLabel::~TUrlLabel() = default;

QColor TUrlLabel::FontColor() const {
    return palette().color(QPalette::Active, foregroundRole());
}

// The disabled look keeps the style's grey.
void TUrlLabel::SetFontColor(const QColor &color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Active, foregroundRole(), color);
    colors.setColor(QPalette::Inactive, foregroundRole(), color);
    setPalette(colors);
}

void TUrlLabel::Click() {
    // The address goes out exactly as stored, blanks around it included; a
    // blank one gives way to the caption.
    const QString target = trimBlanks(FURL).isEmpty() ? text() : FURL;
    if (trimBlanks(target).isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(target));
}

void TUrlLabel::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    FSavedColor = FontColor();
    SetFontColor(FActiveColor);
    FLeftDown = true;
    // Taken, so that the release comes back here even off the label.
    event->accept();
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !FLeftDown) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    FLeftDown = false;
    // Still in the active colour while the address is being opened.
    if (rect().contains(event->position().toPoint()))
        Click();
    SetFontColor(FSavedColor);
    event->accept();
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent *event) {
    FPopupMenu->exec(event->globalPos());
    event->accept();
}

void TUrlLabel::CopyItemClick() {
    QGuiApplication::clipboard()->setText(text());
}
