#include "QuilloApplication.h"

#include "ErrorMessage.h"
#include "Maker.h"
#include "OnScreen.h"

#include <QMessageBox>

TQuilloApplication::TQuilloApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("quillo-editor"));
    // No display name: the platform would add it to every window's title.
    setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    setOrganizationName(QStringLiteral("Tessary"));
    // The desktop entry is named after the component ID (resources/desktop/).
    setDesktopFileName(QStringLiteral("io.example.tessary.quillo_editor"));
    KeepEveryWindowOnScreen(this);
}

void TQuilloApplication::SetExceptionHandler(std::function<void(const std::exception &)> handler) {
    FExceptionHandler = std::move(handler);
}

bool TQuilloApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        if (FExceptionHandler)
            FExceptionHandler(error);
        else
            QMessageBox::critical(nullptr, ProgramTitle(), ExceptionMessage(error), QMessageBox::Ok);
        return false;
    }
}
