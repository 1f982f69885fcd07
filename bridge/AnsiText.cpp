#include "AnsiText.h"

#include "Ansi.h"

QString FromAnsi(std::string_view ansi) {
    // Byte by byte into UTF-16: one character each, and no UTF-8 between. A
    // search runs through every name of a file of 65 535 items this way.
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : ansi)
        *out++ = QChar(AnsiToUnicode(static_cast<unsigned char>(c)));
    return text;
}

std::string ToAnsi(const QString &text) {
    return Utf8ToAnsi(text.toStdString());
}

QByteArray NoteFileBytes(std::string_view ansiText) {
    QByteArray text = QByteArray::fromStdString(AnsiToUtf8(ansiText));
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    return text;
}
