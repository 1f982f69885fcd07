// The floor for start-up: a QApplication showing one empty QWidget. Prints the
// milliseconds from main() to the window being on the screen, then exits.
// Run by startup.sh beside bench_startup_editor.

#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    const auto start = TStartClock::now();
    QApplication app(argc, argv);
    QWidget window;
    TExposeProbe probe(start);
    probe.Watch(app);
    window.show();
    return app.exec();
}
