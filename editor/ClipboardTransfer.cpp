#include "ClipboardTransfer.h"

#ifdef QUILLO_HAVE_XCB

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using TOutcome = TClipboardFetch::TOutcome;

// libxcb's replies and events are the caller's to free.
struct TFree {
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T> using TOwned = std::unique_ptr<T, TFree>;

// How often the owner is looked for while it is waited for: a program that
// ends leaves the clipboard without an owner, and need not be waited for.
constexpr std::chrono::milliseconds OwnerCheck{200};
// A property is read in slices of this many bytes, so that no more than the
// form itself and one slice are ever held (libxcb holds a reply whole).
constexpr quint32 SliceBytes = 1024 * 1024;

TClipboardFetch ended(TOutcome outcome) {
    TClipboardFetch fetch;
    fetch.Outcome = outcome;
    return fetch;
}

TClipboardFetch tooLarge(qint64 size, bool atLeast) {
    TClipboardFetch fetch = ended(TOutcome::TooLarge);
    fetch.Size = size;
    fetch.SizeAtLeast = atLeast;
    return fetch;
}

xcb_window_t selectionOwner(xcb_connection_t *connection, xcb_atom_t selection) {
    const TOwned<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_NONE);
}

// One transfer of the clipboard, on a connection of its own to the X server,
// into a window of its own (never shown) that the owner writes the form to.
// The connection and the window end with the transfer.
class TSelectionTransfer {
public:
    explicit TSelectionTransfer(const QByteArray &display)
        : m_connection(xcb_connect(display.constData(), &m_screen)) {}
    // Closing the connection also destroys the window and its property.
    ~TSelectionTransfer() { xcb_disconnect(m_connection); }
    TSelectionTransfer(const TSelectionTransfer &) = delete;
    TSelectionTransfer &operator=(const TSelectionTransfer &) = delete;

    TClipboardFetch Fetch(const QByteArray &target, qsizetype limit, const TClipboardWaits &waits,
                          xcb_connection_t *qtConnection);

private:
    bool Connect(const QByteArray &target);
    TClipboardFetch ReadWhole(quint32 size, qsizetype limit);
    TClipboardFetch ReadPieces(qsizetype limit);
    bool ReadProperty(quint32 size, QByteArray *bytes);
    TOwned<xcb_get_property_reply_t> Property(bool remove, quint32 offsetWords, quint32 lengthWords);
    template <typename F> std::optional<TOutcome> Wait(F wanted, TOwned<xcb_generic_event_t> *event);

    xcb_connection_t *m_connection;
    int m_screen = 0;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_atom_t m_target = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    std::chrono::milliseconds m_step{};
    Clock::time_point m_deadline;
};

// The screen's root window and the atoms the transfer names; false when the
// server cannot be reached or does not answer.
bool TSelectionTransfer::Connect(const QByteArray &target) {
    if (xcb_connection_has_error(m_connection))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < m_screen && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return false;
    m_root = screens.data->root;

    const QByteArray names[] = {QByteArrayLiteral("CLIPBOARD"), QByteArrayLiteral("INCR"), target,
                                QByteArrayLiteral("QUILLO_PASTE")};
    xcb_atom_t *atoms[] = {&m_clipboard, &m_incr, &m_target, &m_property};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, quint16(names[i].size()), names[i].constData());
    bool interned = true;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const TOwned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
        *atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_NONE);
        interned = interned && *atoms[i] != XCB_NONE;
    }
    return interned;
}

TClipboardFetch TSelectionTransfer::Fetch(const QByteArray &target, qsizetype limit,
                                          const TClipboardWaits &waits, xcb_connection_t *qtConnection) {
    if (!Connect(target))
        return ended(TOutcome::NotUsed);
    // DISPLAY names the server Qt is connected to unless the program was
    // started with -display: then the clipboards' owners differ (or the atom
    // is unknown there), and Qt reads the form as it always has.
    const xcb_window_t owner = selectionOwner(m_connection, m_clipboard);
    if (owner != selectionOwner(qtConnection, m_clipboard))
        return ended(TOutcome::NotUsed);
    if (owner == XCB_NONE)
        return ended(TOutcome::OwnerGone);

    m_step = waits.Step;
    m_deadline = Clock::now() + waits.Whole;
    m_window = xcb_generate_id(m_connection);
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE; // the pieces of an INCR transfer
    xcb_create_window(m_connection, 0, m_window, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_convert_selection(m_connection, m_window, m_clipboard, m_target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);

    TOwned<xcb_generic_event_t> event;
    if (const auto failed = Wait(
            [this](const xcb_generic_event_t *e) {
                const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(e);
                return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY && notify->requestor == m_window &&
                       notify->selection == m_clipboard;
            },
            &event))
        return ended(*failed);
    if (reinterpret_cast<const xcb_selection_notify_event_t *>(event.get())->property == XCB_NONE)
        return ended(TOutcome::Refused);

    // The form's kind and size, none of its bytes.
    const TOwned<xcb_get_property_reply_t> head = Property(false, 0, 0);
    if (!head || head->type == XCB_NONE)
        return ended(TOutcome::Refused);
    if (head->type == m_incr)
        return ReadPieces(limit);
    if (head->format != 8)
        return ended(TOutcome::Malformed);
    return ReadWhole(head->bytes_after, limit);
}

// A form handed over in one property: refused by its size before a byte of it is read.
TClipboardFetch TSelectionTransfer::ReadWhole(quint32 size, qsizetype limit) {
    if (qint64(size) > limit)
        return tooLarge(size, false);
    TClipboardFetch fetch = ended(TOutcome::Fetched);
    fetch.Bytes.reserve(qsizetype(size));
    if (!ReadProperty(size, &fetch.Bytes))
        return ended(TOutcome::Malformed);
    return fetch;
}

// A form handed over in pieces (INCR): each piece is written to the property
// once the last one is deleted, and an empty piece ends the form. The pieces
// are given up as soon as one would take the form past the limit, so at most
// the limit is held.
TClipboardFetch TSelectionTransfer::ReadPieces(qsizetype limit) {
    // The INCR property holds a lower bound of the form's size, where the owner gives one.
    qint64 atLeast = 0;
    if (const TOwned<xcb_get_property_reply_t> announced = Property(false, 0, 1);
        announced && announced->format == 32 && xcb_get_property_value_length(announced.get()) >= 4)
        atLeast = *static_cast<const quint32 *>(xcb_get_property_value(announced.get()));
    if (atLeast > limit)
        return tooLarge(atLeast, true);

    TClipboardFetch fetch = ended(TOutcome::Fetched);
    fetch.Bytes.reserve(qsizetype(atLeast));
    xcb_delete_property(m_connection, m_window, m_property); // asks for the first piece
    xcb_flush(m_connection);
    for (;;) {
        TOwned<xcb_generic_event_t> event;
        if (const auto failed = Wait(
                [this](const xcb_generic_event_t *e) {
                    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(e);
                    return (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->window == m_window &&
                           change->atom == m_property && change->state == XCB_PROPERTY_NEW_VALUE;
                },
                &event))
            return ended(*failed);
        const TOwned<xcb_get_property_reply_t> head = Property(false, 0, 0);
        if (!head)
            return ended(TOutcome::Malformed);
        const quint32 size = head->bytes_after;
        if (size == 0) {
            xcb_delete_property(m_connection, m_window, m_property); // the owner's sign that all came
            xcb_flush(m_connection);
            return fetch;
        }
        if (head->format != 8)
            return ended(TOutcome::Malformed);
        if (qint64(size) > limit - fetch.Bytes.size())
            return tooLarge(fetch.Bytes.size() + qint64(size), true);
        if (!ReadProperty(size, &fetch.Bytes)) // deleting it asks for the next piece
            return ended(TOutcome::Malformed);
    }
}

// Appends the property's `size` bytes to `bytes`, a slice at a time, and
// deletes it with its last slice. False when it is not bytes or changes
// size meanwhile.
bool TSelectionTransfer::ReadProperty(quint32 size, QByteArray *bytes) {
    if (size == 0) {
        xcb_delete_property(m_connection, m_window, m_property);
        xcb_flush(m_connection);
        return true;
    }
    for (quint32 at = 0; at < size;) {
        const quint32 length = std::min(size - at, SliceBytes);
        const bool last = at + length == size;
        // Offsets count 4-byte units; every slice but the last is a whole number of them.
        const TOwned<xcb_get_property_reply_t> slice = Property(last, at / 4, (length + 3) / 4);
        if (!slice || slice->format != 8 || xcb_get_property_value_length(slice.get()) != int(length) ||
            (last && slice->bytes_after != 0))
            return false;
        bytes->append(static_cast<const char *>(xcb_get_property_value(slice.get())), qsizetype(length));
        at += length;
    }
    return true;
}

TOwned<xcb_get_property_reply_t> TSelectionTransfer::Property(bool remove, quint32 offsetWords,
                                                              quint32 lengthWords) {
    return TOwned<xcb_get_property_reply_t>(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, remove, m_window, m_property,
                                                XCB_GET_PROPERTY_TYPE_ANY, offsetWords, lengthWords),
                               nullptr));
}

// Waits for the event that `wanted` picks, for at most a step's time and
// never past the transfer's end; other events are dropped. Nothing when it
// came, else why it did not.
template <typename F>
std::optional<TOutcome> TSelectionTransfer::Wait(F wanted, TOwned<xcb_generic_event_t> *event) {
    const Clock::time_point stepEnd = std::min(Clock::now() + m_step, m_deadline);
    Clock::time_point nextCheck = Clock::now() + OwnerCheck;
    for (;;) {
        // Everything already read off the connection first: a reply waited
        // for may have brought events with it, which poll() would not see.
        while (xcb_generic_event_t *next = xcb_poll_for_event(m_connection)) {
            TOwned<xcb_generic_event_t> owned(next);
            if (wanted(next)) {
                *event = std::move(owned);
                return std::nullopt;
            }
        }
        if (xcb_connection_has_error(m_connection))
            return TOutcome::Broken;
        const Clock::time_point now = Clock::now();
        if (now >= stepEnd)
            return TOutcome::TimedOut;
        if (now >= nextCheck) {
            nextCheck = now + OwnerCheck;
            if (selectionOwner(m_connection, m_clipboard) == XCB_NONE)
                return TOutcome::OwnerGone;
            continue;
        }
        pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::min(stepEnd, nextCheck) - now);
        ::poll(&socket, 1, int(wait.count()));
    }
}

} // namespace

TClipboardFetch FetchX11ClipboardForm(const QByteArray &target, qsizetype limit,
                                      const TClipboardWaits &waits) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || target.isEmpty() || target.size() > 0xFFFF)
        return ended(TOutcome::NotUsed);
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QByteArray display = qgetenv("DISPLAY");
    if (!x11 || !x11->connection() || display.isEmpty())
        return ended(TOutcome::NotUsed);
    TSelectionTransfer transfer(display);
    return transfer.Fetch(target, limit, waits, x11->connection());
}

#else // built without libxcb: Qt reads every clipboard form

TClipboardFetch FetchX11ClipboardForm(const QByteArray &, qsizetype, const TClipboardWaits &) {
    return {};
}

#endif
