#pragma once
// A 160 x 140 one-bit drawing, kept in its 2800-byte file form: 140 rows of
// 20 bytes, top row first, the most significant bit the leftmost pixel, a set
// bit black. An all-zero picture is white.

#include "PdbFormat.h"

#include <array>
#include <cstdint>

using TPicture = std::array<std::uint8_t, Pdb::PictureBytes>;

inline bool PixelIsBlack(const TPicture &p, int x, int y) {
    return (p[Pdb::PictureRowBytes * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) / 8] >>
            (7 - x % 8)) &
           1;
}

inline void SetPixel(TPicture &p, int x, int y, bool black) {
    auto &byte = p[Pdb::PictureRowBytes * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) / 8];
    const auto mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
    byte = black ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}
