// The editor's start-up with a file named on the command line: the application
// object, the main window and the help windows made, and the file opened, as
// editor/main.cpp does it (the file read while the window starts up). Prints the
// milliseconds from main() to the window being on the screen with the file's
// tree filled, then exits. Run by startup_open.sh.

#include "DocumentPreload.h"
#include "MEAbout.h"
#include "QuilloApplication.h"
#include "StartupProbe.h"
#include "Translation.h"
#include "fHelpScreen.h"
#include "strtst.h"

#include <QLocale>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
    const auto start = TStartClock::now();
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_startup_open FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    TDocumentPreload preload(path);
    TQuilloApplication app(argc, argv);
    InstallTranslation(app, QLocale());
    TForm1 form;
    TAboutBox aboutBox;
    THelpScreen helpScreen;
    form.SetHelpWindows(&aboutBox, &helpScreen);
    app.SetExceptionHandler([&form](const std::exception &error) { form.ShowException(error); });
    TExposeProbe probe(start);
    probe.Hold();
    probe.Watch(app);
    form.show();
    QTimer::singleShot(0, &form, [&form, &probe, &preload, path] {
        form.OpenFile(path, &preload);
        form.repaint();
        probe.Release();
    });
    return app.exec();
}
