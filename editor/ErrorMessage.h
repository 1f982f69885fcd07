#pragma once
// Turning an error into the text of the error box.

#include <QString>

#include <exception>

// The error's message, in the window's language, with a full stop added when
// its last character sorts after the full stop (letters and digits do; a
// closing parenthesis does not).
QString ExceptionMessage(const std::exception &error);

// A message of the document store in the window's language. The store knows
// no Qt and speaks English; a message it does not know is returned as it is.
QString StoreMessage(const QString &message);
