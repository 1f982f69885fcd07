#pragma once
// Names and note texts: the store's Windows-1252 bytes to QString and back.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

QString FromAnsi(std::string_view ansi);
// Characters Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString &text);

// A note's text as a text file holds it, as quillo-tool export and the
// window's Export Text write it: UTF-8, its lines ended as the system ends them.
QByteArray NoteFileBytes(std::string_view ansiText);
