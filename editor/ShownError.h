#pragma once
// An error raised with the very text the user is to see.

#include <QString>

#include <stdexcept>

// An error whose message was made in Qt's words, from tr() and so already in
// the window's language. Text() gives it as it was made, for the error box;
// what() gives the same text in UTF-8, for a caller that knows no Qt.
class EShownError : public std::runtime_error {
public:
    explicit EShownError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &Text() const { return m_text; }

private:
    QString m_text;
};
