// Another program holding the X11 clipboard, for the end-to-end tests.
//
//   clipboard_owner serve FILE MIME   offers FILE's bytes as MIME, as a Qt
//                                     program does: a form larger than the X
//                                     server takes at once goes in pieces,
//                                     their total announced first
//   clipboard_owner silent MIME       offers MIME but never hands it over; it
//                                     answers only which forms it offers
//
// Prints "ready" once it holds the clipboard, and holds it until it is ended.

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Drops every request for the clipboard's contents but the one for the list
// of its forms, so that Qt never answers it.
class TSilence : public QAbstractNativeEventFilter {
public:
    explicit TSilence(xcb_atom_t targets) : m_targets(targets) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        return (event->response_type & 0x7f) == XCB_SELECTION_REQUEST &&
               reinterpret_cast<const xcb_selection_request_event_t *>(event)->target != m_targets;
    }

private:
    xcb_atom_t m_targets;
};

xcb_atom_t targetsAtom() {
    xcb_connection_t *connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const char name[] = "TARGETS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    auto *data = new QMimeData;
    std::unique_ptr<TSilence> silence;
    if (arguments.size() == 4 && arguments[1] == QLatin1String("serve")) {
        QFile file(arguments[2]);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        data->setData(arguments[3], file.readAll());
    } else if (arguments.size() == 3 && arguments[1] == QLatin1String("silent")) {
        data->setData(arguments[2], QByteArrayLiteral("never handed over"));
        silence = std::make_unique<TSilence>(targetsAtom());
        app.installNativeEventFilter(silence.get());
    } else {
        std::fprintf(stderr, "usage: clipboard_owner serve FILE MIME | clipboard_owner silent MIME\n");
        return 2;
    }
    QGuiApplication::clipboard()->setMimeData(data);
    if (!QGuiApplication::clipboard()->ownsClipboard())
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
