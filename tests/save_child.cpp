// A child process for the save-fault tests: opens SOURCE in the real window,
// saves it as TARGET through File > Save As, and prints any error box's text.
//   save_child SOURCE TARGET [--file-size-limit BYTES] [--crash-at-limit]
// With a file-size limit, writing past it fails as on a full disk; with
// --crash-at-limit the process is killed in the middle of the write instead.
// Exit status 0 when the save succeeded, 1 when an error was shown.

#include "EditorFixture.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    TWindow w;
    w.open(args[1]);
    if (!w.dialogs.errors.isEmpty()) {
        std::printf("open: %s\n", qPrintable(w.dialogs.errors.join(u'\n')));
        return 2;
    }

    const qsizetype limitAt = args.indexOf(QStringLiteral("--file-size-limit"));
    if (limitAt > 0) {
        if (!args.contains(QStringLiteral("--crash-at-limit")))
            std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing the process
        const rlim_t bytes = args.value(limitAt + 1).toULongLong();
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    w.dialogs.saveAnswers = {args[2]};
    w.action("SaveAs1")->trigger();
    if (w.dialogs.errors.isEmpty())
        return 0;
    std::printf("%s\n", qPrintable(w.dialogs.errors.join(u'\n')));
    return 1;
}
