#include "MEAbout.h"
#include "QuilloApplication.h"
#include "Translation.h"
#include "fHelpScreen.h"
#include "strtst.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// The file to open, if any. --help and --version are answered here, before a
// display is needed, and end the program.
QStringList parseArguments(int &argc, char **argv) {
    QCoreApplication console(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillo-editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    InstallTranslation(console, QLocale()); // --help in the user's language too
    QCommandLineParser parser;
    parser.setApplicationDescription(
        TForm1::tr("Quillo Template Editor: views and edits Quillo model files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), TForm1::tr("A Quillo model file to open."),
                                 QStringLiteral("[file]"));
    parser.process(console);
    if (parser.positionalArguments().size() > 1) {
        std::fprintf(stderr, "quillo-editor: one file at a time\n");
        std::exit(2);
    }
    return parser.positionalArguments();
}

} // namespace

int main(int argc, char *argv[]) {
    const QStringList files = parseArguments(argc, argv);
    TQuilloApplication app(argc, argv);
    InstallTranslation(app, QLocale());
    TForm1 form;
    // Made once, right after the main window, and hidden until the Help menu shows them.
    TAboutBox aboutBox;
    THelpScreen helpScreen;
    form.SetHelpWindows(&aboutBox, &helpScreen);
    app.SetExceptionHandler([&form](const std::exception &error) { form.ShowException(error); });
    form.show();
    if (!files.isEmpty()) {
        // Once the event loop runs, so that the window is up behind any message box.
        QTimer::singleShot(0, &form, [&form, path = files.constFirst()] {
            try {
                form.OpenFile(path);
            } catch (const std::exception &error) {
                form.ShowException(error);
            }
        });
    }
    return app.exec();
}
