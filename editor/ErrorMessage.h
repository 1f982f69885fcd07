#pragma once
// Turning an error into the text of the error box.

#include <QString>

#include <exception>

// The error's message with a full stop added when its last character sorts
// after the full stop (letters and digits do; a closing parenthesis does not).
QString ExceptionMessage(const std::exception &error);
