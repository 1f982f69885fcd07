#include "ItemNames.h"

#include "AnsiText.h"

namespace {

// Where the first count characters of text end, in UTF-16 units: a character
// beyond the Basic Multilingual Plane takes two units and counts as one, as
// it becomes one byte in the store.
qsizetype endOfCharacters(const QString &text, qsizetype count) {
    qsizetype at = 0;
    for (qsizetype characters = 0; characters < count && at < text.size(); ++characters)
        at +=
            text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
    return at;
}

QChar visible(QChar c) {
    constexpr char16_t ControlPictures = 0x2400; // U+2400 SYMBOL FOR NULL, then one for each C0 control
    constexpr char16_t SymbolForDelete = 0x2421;
    if (c.unicode() < 0x20)
        return QChar(char16_t(ControlPictures + c.unicode()));
    return c.unicode() == 0x7F ? QChar(SymbolForDelete) : c;
}

} // namespace

QString NameInMessage(const QString &name) {
    const qsizetype end = endOfCharacters(name, MaxNameInMessage);
    QString shown;
    shown.reserve(end + 1);
    for (qsizetype i = 0; i < end; ++i)
        shown += visible(name.at(i));
    if (end < name.size())
        shown += QChar(0x2026); // HORIZONTAL ELLIPSIS
    return shown;
}

std::string ItemNameFrom(const QString &name, std::size_t characters, bool *cut) {
    const qsizetype end = endOfCharacters(name, qsizetype(characters));
    *cut = end < name.size();
    return ToAnsi(name.left(end));
}
