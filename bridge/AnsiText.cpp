#include "AnsiText.h"

#include "Ansi.h"

QString FromAnsi(std::string_view ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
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
