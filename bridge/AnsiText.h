#pragma once
// Names and note texts: the store's Windows-1252 bytes to QString and back.

#include <QString>

#include <string>
#include <string_view>

QString FromAnsi(std::string_view ansi);
// Characters Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString &text);
