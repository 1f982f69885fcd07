#pragma once
// Text from outside the tool: the bytes of note files and of file names given
// on the command line. Text is taken whole or refused with the place where it
// goes wrong, never cut short or patched up in silence.

#include "FileErrors.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The offset of the first byte that does not begin a well-formed UTF-8
// character (an overlong form, a surrogate, a sequence cut off, a stray
// continuation byte), or -1 when all of bytes is UTF-8.
qsizetype FirstNonUtf8Byte(QByteArrayView bytes);

// Bytes as they read, for a message: printable ASCII as it is, a double quote
// and a backslash after a backslash, any other byte as \xHH. For a name that
// is not UTF-8, which Qt would read with U+FFFD in place of its odd bytes (and
// that name may be another file's), and for bytes of a file that should be text.
QString EscapedBytes(QByteArrayView bytes);

// The text of a note file: UTF-8, its leading byte order mark dropped, or
// UTF-16 in either byte order when it begins with a byte order mark. Refuses
// text that is not well formed and a NUL character (a note ends at its first
// NUL), with *error saying what and at which byte offset of the file.
// Line ends are left as they are.
std::optional<QString> DecodeNoteFile(const QByteArray &bytes, TFileReason *error);

// Every CR LF and every lone CR as a line feed: text typed on any system.
QString UnifyLineEnds(QString text);
