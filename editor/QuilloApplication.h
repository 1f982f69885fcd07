#pragma once
// The application object. Its only addition to QApplication: an error that
// escapes an event handler is shown in the error box, and the event loop goes on.

#include <QApplication>

#include <exception>
#include <functional>

class TQuilloApplication : public QApplication {
    Q_OBJECT
public:
    TQuilloApplication(int &argc, char **argv);

    // Who shows an escaped error; the main window sets itself here.
    void SetExceptionHandler(std::function<void(const std::exception &)> handler);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::function<void(const std::exception &)> FExceptionHandler;
};
