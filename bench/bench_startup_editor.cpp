// The editor's start-up: the application object and main window made exactly
// as editor/main.cpp makes them. Prints the milliseconds from main() to the
// window being on the screen, then exits. Run by startup.sh.

#include "QuilloApplication.h"
#include "StartupProbe.h"
#include "Translation.h"
#include "strtst.h"

#include <QLocale>

int main(int argc, char *argv[]) {
    const auto start = TStartClock::now();
    TQuilloApplication app(argc, argv);
    InstallTranslation(app, QLocale());
    TForm1 form;
    app.SetExceptionHandler([&form](const std::exception &error) { form.ShowException(error); });
    TExposeProbe probe(start);
    probe.Watch(app);
    form.show();
    return app.exec();
}
