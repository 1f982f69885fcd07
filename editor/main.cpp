#include "DocumentPreload.h"
#include "MEAbout.h"
#include "QuilloApplication.h"
#include "TextFiles.h"
#include "Translation.h"
#include "fHelpScreen.h"
#include "strtst.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// A wrong call ends the program: what was wrong, in one line that points to
// the help, and the exit status 2.
[[noreturn]] void wrongCall(const QString &what) {
    std::fprintf(stderr, "quillo-editor: %s Try \"quillo-editor --help\".\n", qPrintable(what));
    std::exit(2);
}

// The file's name as the system gives it. Qt reads an argument that is not
// UTF-8 with U+FFFD in place of its odd bytes, and only the name can be such
// an argument: every option is ASCII, and any other was refused.
QByteArray nameAsGiven(int argc, char **argv, const QString &read) {
    for (int i = 1; i < argc; ++i)
        if (FirstNonUtf8Byte(argv[i]) >= 0)
            return argv[i];
    return read.toUtf8(); // UTF-8 all along: the same bytes
}

// The name of the file to open, if any, as the system gives it. --help and
// --version are answered here, before a display is needed, and end the program.
std::optional<QByteArray> parseArguments(int &argc, char **argv) {
    QCoreApplication console(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillo-editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    InstallTranslation(console, QLocale()); // --help in the user's language too
    QCommandLineParser parser;
    // "-help" is --help, never the letters h, e, l and p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        TForm1::tr("Quillo Template Editor: views and edits Quillo model files."));
    // Not Qt's own, which adds --help-all: the window's options from Qt are
    // not known before the window system is.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  TForm1::tr("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     TForm1::tr("Shows the version."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("file"), TForm1::tr("A Quillo model file to open."),
                                 QStringLiteral("[file]"));
    if (!parser.parse(QCoreApplication::arguments()))
        wrongCall(parser.errorText());
    if (parser.isSet(help)) {
        // Qt names the program as it was called, its path and all.
        QString text = parser.helpText();
        const QString calledAs = QStringLiteral("Usage: ") + QCoreApplication::arguments().constFirst();
        if (text.startsWith(calledAs))
            text.replace(0, calledAs.size(), QStringLiteral("Usage: quillo-editor"));
        std::fputs(qPrintable(text), stdout);
        std::exit(0);
    }
    if (parser.isSet(version)) {
        std::fputs("quillo-editor " QUILLO_VERSION "\n", stdout);
        std::exit(0);
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        wrongCall(TForm1::tr("One file at a time, not \"%1\" too.").arg(files.at(1)));
    if (files.isEmpty())
        return std::nullopt;
    return nameAsGiven(argc, argv, files.constFirst());
}

} // namespace

int main(int argc, char *argv[]) {
    const std::optional<QByteArray> file = parseArguments(argc, argv);
    // Read while the window starts up; it lives until the window has gone.
    std::optional<TDocumentPreload> preload;
    if (file && FirstNonUtf8Byte(*file) < 0)
        preload.emplace(QString::fromUtf8(*file));
    TQuilloApplication app(argc, argv);
    InstallTranslation(app, QLocale());
    TForm1 form;
    // Made once, right after the main window, and hidden until the Help menu shows them.
    TAboutBox aboutBox;
    THelpScreen helpScreen;
    form.SetHelpWindows(&aboutBox, &helpScreen);
    app.SetExceptionHandler([&form](const std::exception &error) { form.ShowException(error); });
    form.ShowAtRememberedPlace();
    if (file) {
        // Once the event loop runs, so that the window is up behind any message box.
        QTimer::singleShot(0, &form, [&form, &preload, name = *file] {
            form.OpenStartFile(name, preload ? &*preload : nullptr);
        });
    }
    return app.exec();
}
