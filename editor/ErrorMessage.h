#pragma once
// Turning an error into the text of the error box.

#include <QString>

#include <exception>

// The error's message in the window's language, with a full stop added when
// its last character sorts after the full stop (letters and digits do; a
// closing parenthesis does not). The store's errors and the files' errors are
// worded from their code and values (ErrorText.h), errors raised with a text
// from tr() show that text; any other error shows its own message.
QString ExceptionMessage(const std::exception &error);
