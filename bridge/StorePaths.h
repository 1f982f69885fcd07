#pragma once
// Paths and messages: the store keeps them as UTF-8 bytes, Qt as QString.

#include <QString>

#include <string>

QString FromStorePath(const std::string &utf8);
std::string ToStorePath(const QString &path);
