/*
 * Decodes note files strictly and makes raw bytes readable in messages. DecodeNoteFile picks a
 * decoder by the byte order mark, and the decoder stops at the first bad character with its offset
 * counted from the start of the file, mark included. utf8Length alone decides what is well-formed
 * UTF-8, both for notes and for FirstNonUtf8Byte, which unlike the note decoders accepts a NUL.
 */
#include "TextFiles.h"

namespace {

// The defaults are the range of an ordinary continuation byte; utf8Length narrows it for the
// second byte only.
bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// How many bytes the well-formed character at bytes[at] takes, or 0.
// The second byte's range depends on the first, which rules out overlong
// forms, UTF-16 surrogates and code points beyond U+10FFFF.
int utf8Length(QByteArrayView bytes, qsizetype at) {
    // The caller must pass an offset inside the view, as the first byte is read without a check.
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only spell characters below U+0080, which take one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0, a second byte below A0 would spell a character that fits in two bytes; after
        // ED, one above 9F would spell a surrogate, U+D800 being ED A0 80.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0, a second byte below 90 would stay under U+10000; after F4, 90 would already be
        // U+110000.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so that a character cut off at the end is refused before its
    // missing bytes are read.
    if (bytes.size() - at < length || !isContinuation(byte(at + 1), low, high))
        return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(byte(at + i)))
            return 0;
    return length;
}

TFileReason nulAt(qsizetype offset) {
    return {.Code = TFileReasonCode::NulInNote, .Number = offset};
}

std::optional<QString> decodeUtf8(QByteArrayView bytes, qsizetype start, TFileReason *error) {
    for (qsizetype at = start; at < bytes.size();) {
        // A NUL is a well-formed character to utf8Length, so it has to be caught before that call.
        if (bytes[at] == '\0') {
            *error = nulAt(at);
            return std::nullopt;
        }
        const int length = utf8Length(bytes, at);
        if (length == 0) {
            *error = {.Code = TFileReasonCode::NotUtf8,
                      .Number = at,
                      .Other = static_cast<unsigned char>(bytes[at])};
            return std::nullopt;
        }
        at += length;
    }
    // Everything from start on has been checked, so fromUtf8 has nothing to replace with U+FFFD.
    // An empty file gives an empty text, not a refusal.
    return QString::fromUtf8(bytes.sliced(start));
}

std::optional<QString> decodeUtf16(QByteArrayView bytes, bool bigEndian, TFileReason *error) {
    QString text;
    text.reserve(bytes.size() / 2);
    const auto unitAt = [&bytes, bigEndian](qsizetype at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        // The bytes 00 41 are U+0041 in big-endian order and U+4100 in little-endian.
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    constexpr qsizetype Start = 2; // after the byte order mark
    for (qsizetype at = Start; at < bytes.size(); at += 2) {
        // With an odd number of bytes the last one stands alone: a file of 5 bytes is refused at
        // offset 4.
        if (bytes.size() - at < 2) {
            *error = {.Code = TFileReasonCode::Utf16CutOff, .Number = at};
            return std::nullopt;
        }
        const char16_t unit = unitAt(at);
        if (unit == 0) {
            *error = nulAt(at);
            return std::nullopt;
        }
        // A low surrogate met here has no high one before it, since a pair is taken in one round.
        // The size is tested before the next unit is read.
        if (QChar::isLowSurrogate(unit) ||
            (QChar::isHighSurrogate(unit) &&
             (bytes.size() - at < 4 || !QChar::isLowSurrogate(unitAt(at + 2))))) {
            *error = {.Code = TFileReasonCode::Utf16HalfCharacter, .Number = at};
            return std::nullopt;
        }
        text += QChar(unit);
        if (QChar::isHighSurrogate(unit)) {
            // Together with the loop's own step this passes all four bytes of the pair; U+1F600 is
            // the units D83D DE00.
            at += 2;
            text += QChar(unitAt(at));
        }
    }
    return text;
}

} // namespace

qsizetype FirstNonUtf8Byte(QByteArrayView bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = utf8Length(bytes, at);
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

QString EscapedBytes(QByteArrayView bytes) {
    QString shown;
    for (const char c : bytes) {
        // Where char is signed, E9 would be negative and neither the comparisons nor the
        // hexadecimal digits would come out right.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
            shown += QLatin1String("\\") + QLatin1Char(c);
        else if (byte >= 0x20 && byte < 0x7F)
            shown += QLatin1Char(c);
        else
            shown += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
    }
    return shown;
}

std::optional<QString> DecodeNoteFile(const QByteArray &bytes, TFileReason *error) {
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes, false, error);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes, true, error);
    return decodeUtf8(bytes, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0, error);
}

QString UnifyLineEnds(QString text) {
    // CR LF goes first; if lone CRs were replaced before it, each CR LF would become two line
    // feeds.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
