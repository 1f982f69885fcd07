/*
 * Converts between Windows-1252 bytes and UTF-8 by way of single code points. Going out, each byte
 * is looked up and then encoded; coming in, each sequence is decoded, checked and searched for in
 * the same table, so one table serves both directions. No state is kept between calls, and bad
 * input yields question marks instead of an error.
 */
#include "Ansi.h"

#include <array>
#include <cstdint>

namespace {

// Unicode of the bytes 0x80 to 0x9F. The undefined ones keep their own value.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Only 0x80 to 0x9F need the table: 0x99 takes element 25, U+2122. Elsewhere byte and code point
// are equal.
char32_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80u];
    return byte;
}

// The byte for a code point, or -1 when Windows-1252 has none.
int toAnsi(char32_t cp) {
    // U+0080 to U+009F are left to the search, as just five of them are in the table.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Stops at three bytes, enough for code points below 0x10000, which is all the table holds. 0xE9
// becomes 0xC3 0xA9.
void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

char16_t AnsiToUnicode(unsigned char byte) {
    return static_cast<char16_t>(toUnicode(byte));
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (const char c : ansi)
        appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    // Enough for the whole result: each pass writes one byte and uses up at least one.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length; anything lower is an overlong form and
        // is refused.
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            minimum = 0x10000;
        }
        // A length of 0 means the byte cannot start a sequence. The size check keeps the loop
        // below from reading past the end.
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        if (valid && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        if (!valid) {
            // Skip one byte of a malformed sequence and mark it.
            out += '?';
            // Only one byte is passed, so a good character right after a broken lead is kept: 0xE2
            // then 'A' gives "?A".
            ++i;
            continue;
        }
        const int byte = toAnsi(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += length;
    }
    return out;
}
