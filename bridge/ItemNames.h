#pragma once
// Item names that come from outside (a file's name, an export folder's index),
// and names as messages show them.

#include <QString>

#include <cstddef>
#include <string>

// The most characters of a name a message shows; a longer one is cut there
// and ends in an ellipsis, so that a name of millions of characters never
// fills a terminal or stretches a message box off the screen.
inline constexpr qsizetype MaxNameInMessage = 40;

// name as a message shows it: at most MaxNameInMessage characters and an
// ellipsis, a control character (a NUL, a line feed, an escape) as its visible
// symbol (U+2400 and on), so that it neither ends nor breaks the message.
QString NameInMessage(const QString &name);

// The store's bytes for an item named name from outside: its first
// `characters` characters, a character that Windows-1252 cannot hold as '?'.
// *cut tells whether anything was left off. A name is looked at only up to
// its cut, however long it is.
std::string ItemNameFrom(const QString &name, std::size_t characters, bool *cut);
