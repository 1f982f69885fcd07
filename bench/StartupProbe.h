#pragma once
// Ends a start-up benchmark program once its window is on the screen: on the
// first expose event of any window (the program shows only one) the program lets the window paint, waits
// until the window system has taken the drawing (QGuiApplication::sync), prints the milliseconds since main()
// began, and leaves at once, without tearing down.

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using TStartClock = std::chrono::steady_clock;

class TExposeProbe : public QObject {
public:
    explicit TExposeProbe(TStartClock::time_point start) : m_start(start) {}

    // Call before the window's show(), so that no expose event comes first.
    void Watch(QCoreApplication &app) { app.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && !m_seen && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            m_seen = true;
            // Runs after this expose has been handled, that is after the first paint.
            QTimer::singleShot(0, [this] {
                QGuiApplication::sync();
                const std::chrono::duration<double, std::milli> elapsed = TStartClock::now() - m_start;
                std::printf("%.3f\n", elapsed.count());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    TStartClock::time_point m_start;
    bool m_seen = false;
};
