#pragma once
// Ends a start-up benchmark program once its window is on the screen: on the
// first expose event of any window (the program shows only one) the program lets the window paint, waits
// until the window system has taken the drawing (QGuiApplication::sync), prints the milliseconds since main()
// began, and leaves at once, without tearing down. A program with more to do
// once its window is up (opening a file) holds the report back until it is done.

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

    // No report until Release: the window being on the screen is not yet the end.
    void Hold() { m_held = true; }
    // The report comes once the window is on the screen, at once if it is
    // already. Repaint what changed first, so that the report waits for it.
    void Release() {
        m_held = false;
        if (m_seen)
            Report();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && !m_seen && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            m_seen = true;
            if (!m_held)
                Report();
        }
        return false;
    }

private:
    void Report() {
        // Runs after the expose has been handled, that is after the first paint.
        QTimer::singleShot(0, [this] {
            QGuiApplication::sync();
            const std::chrono::duration<double, std::milli> elapsed = TStartClock::now() - m_start;
            std::printf("%.3f\n", elapsed.count());
            std::fflush(stdout);
            std::_Exit(0);
        });
    }

    TStartClock::time_point m_start;
    bool m_seen = false;
    bool m_held = false;
};
