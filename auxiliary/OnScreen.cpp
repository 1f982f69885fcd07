#include "OnScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The keeper's name among the window's children: one keeper per window.
constexpr char KeeperName[] = "OnScreenKeeper";

bool hasKeeper(const QWidget *window) {
    return window->findChild<QObject *>(QLatin1String(KeeperName), Qt::FindDirectChildrenOnly) != nullptr;
}

QMargins frameMargins(const QWidget *window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

void fit(QWidget *window) {
    // The window system places a maximised, full-screen or minimised window;
    // moving one would only take it out of that state.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    QRect area = screen->availableGeometry();
    // At a scale factor the area is the device's divided and rounded, which
    // may count a last pixel only partly on the screen (1280 at 3x is 426.7).
    if (!qFuzzyCompare(screen->devicePixelRatio(), 1.0))
        area.adjust(0, 0, -1, -1);
    const QRect fitted = FitWithin(frame, area);
    if (fitted.size() != frame.size()) {
        const QSize inner = window->size() - (frame.size() - fitted.size());
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(inner);
        else
            window->resize(inner);
    }
    // move() places the frame's top-left corner.
    if (fitted.topLeft() != frame.topLeft())
        window->move(fitted.topLeft());
}

// Under a window manager the frame is often known only after the window is
// shown (on X11). Until then the window is fitted by its own rectangle, the
// title bar above it; when the window manager's placement moves it and tells
// the frame, it is fitted again with the frame.
class TOnScreen : public QObject {
public:
    explicit TOnScreen(QWidget *window) : QObject(window), m_window(window) {
        setObjectName(QLatin1String(KeeperName));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_window)
            return false;
        // A window that sizes itself as it is shown (a message box) is fitted once it has.
        const bool shown = (event->type() == QEvent::Show && !event->spontaneous()) ||
                           (event->type() == QEvent::Resize && m_window->isVisible());
        if (shown ||
            (event->type() == QEvent::Move && m_window->isVisible() && frameMargins(m_window) != m_margins)) {
            m_margins = frameMargins(m_window);
            fit(m_window);
        }
        return false;
    }

private:
    QWidget *m_window;
    QMargins m_margins; // the frame the window was last fitted with
};

} // namespace

QRect FitWithin(const QRect &frame, const QRect &area) {
    if (area.isEmpty())
        return frame;
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

void KeepOnScreen(QWidget *window) {
    if (hasKeeper(window))
        return;
    new TOnScreen(window);
}

namespace {

// Gives every top-level window the keeper when it is first shown: the
// platform's own dialogs (files, colours) as well as the program's.
class TEveryWindowOnScreen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && !hasKeeper(widget)) {
                KeepOnScreen(widget);
                fit(widget);
            }
        }
        return false;
    }
};

} // namespace

void KeepEveryWindowOnScreen(QCoreApplication *application) {
    application->installEventFilter(new TEveryWindowOnScreen(application));
}
