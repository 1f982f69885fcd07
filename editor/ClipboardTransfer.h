#pragma once
// Fetching one form of another program's clipboard on X11, bounded in size
// and in time.
//
// Qt reads a clipboard form whole before anyone sees its size: a 300 MB
// picture offered by another program took the editor from 22 to 319 MB before
// the decoder refused it by its size. Here the form is fetched on a connection
// of our own to the same X server (so that Qt's event loop does not take its
// events), and its size is known before its bytes are read: a form handed over
// whole is refused by its size unread; one handed over in pieces (INCR) is read
// piece by piece, and given up before a piece would take it past the limit.
// Every wait is bounded, so an owner that never answers, or goes away, ends
// the transfer with a reason instead of a frozen window.

#include <QByteArray>
#include <QtGlobal>

#include <chrono>

// How a fetch ended.
struct TClipboardFetch {
    enum class TOutcome {
        NotUsed,   // not on X11, or its clipboard not reachable our way: Qt reads the form
        Fetched,   // Bytes holds the whole form
        TooLarge,  // the form takes Size bytes, or more than Size with SizeAtLeast
        Refused,   // the owner did not hand the form over
        Malformed, // the owner handed over something other than the form's bytes
        TimedOut,  // the owner did not answer within a step's time, or the transfer's
        OwnerGone, // the owner left the clipboard before the form was handed over
        Broken,    // the connection to the X server failed
    };
    TOutcome Outcome = TOutcome::NotUsed;
    QByteArray Bytes;
    qint64 Size = 0;
    bool SizeAtLeast = false;
};

// How long the owner may take: for each answer (the form, or its next piece),
// and for the whole transfer, however it is cut up.
struct TClipboardWaits {
    std::chrono::milliseconds Step{3000};
    std::chrono::milliseconds Whole{10000};
};

// Fetches the form `target` ("image/png", ...) of the clipboard that another
// program owns, holding at most `limit` bytes of it. Outcome NotUsed on every
// platform but X11 (xcb), in a build without libxcb, and where the X server
// that DISPLAY names is not the one Qt is connected to.
TClipboardFetch FetchX11ClipboardForm(const QByteArray &target, qsizetype limit,
                                      const TClipboardWaits &waits = {});
