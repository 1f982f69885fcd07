#pragma once
// A drawing as the bytes of a PNG file, as quillo-tool export writes it.

#include "Picture.h"

#include <cstdint>
#include <vector>

// The picture as a 160 x 140 PNG of one bit per pixel with a two-colour
// palette, white for 0 and black for 1, so that the picture's own bytes are
// its rows. Any PNG reader gives back the same pixels (DecodePictureCorner
// and Qt's reader among them). Made with libpng at zlib's fastest level: a
// folder of 65 535 drawings is written in seconds, and a smaller file would
// not pay for the time.
std::vector<std::uint8_t> PictureToPng(const TPicture &picture);
