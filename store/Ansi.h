#pragma once
// Names and texts are stored as 8-bit Windows-1252 bytes, exactly as the
// handheld keeps them. These two functions are the only place where those
// bytes meet Unicode (as UTF-8); the window and the tool convert through them.
//
// Every byte value survives AnsiToUtf8 followed by Utf8ToAnsi: the five bytes
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control characters of the same value and back.

#include <string>
#include <string_view>

// Windows-1252 bytes to UTF-8. Never fails.
std::string AnsiToUtf8(std::string_view ansi);

// The character a Windows-1252 byte stands for; every one is in Unicode's
// first plane, so it fits one UTF-16 unit.
char16_t AnsiToUnicode(unsigned char byte);

// UTF-8 to Windows-1252 bytes. Each character Windows-1252 cannot hold, and
// each byte of a malformed UTF-8 sequence, becomes one '?'.
std::string Utf8ToAnsi(std::string_view utf8);
