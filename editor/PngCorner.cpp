/*
 * Decodes just the top left corner of a PNG, so that a huge picture costs a few row buffers and a
 * small image. DecodePngCorner walks the chunks in file order: IHDR sizes the buffers, PLTE and
 * tRNS fill the colour tables, and IDAT data is inflated row by row, unfiltered and converted to
 * ARGB. It returns as soon as the wanted rows are done. A null image means that the data is
 * damaged, ends too early or is of a form not handled here, such as an interlaced one.
 */
#include "PngCorner.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian32(const std::uint8_t *b) {
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would
    // overflow an int.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colourType = 0;
    int channels = 0;
};

int channelsOf(int colourType) {
    switch (colourType) {
    case 0:
        return 1; // grey
    case 2:
        return 3; // RGB
    case 3:
        return 1; // palette index
    case 4:
        return 2; // grey, alpha
    case 6:
        return 4; // RGBA
    default:
        // No channels for an unknown type; validDepth turns the same types down, so the header is
        // refused.
        return 0;
    }
}

bool validDepth(int colourType, int depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// Sample n (0-based) of a row, scaled to 0..255.
int sample(const std::uint8_t *row, std::size_t n, int depth) {
    switch (depth) {
    case 16:
        // Rounded to the nearest: 32768 gives 8388607 / 65535 = 128.
        return (((row[2 * n] << 8) | row[2 * n + 1]) * 255 + 32767) / 65535;
    case 8:
        return row[n];
    default: {
        const std::size_t bit = n * static_cast<std::size_t>(depth);
        // The leftmost sample sits in the highest bits. At depth 2, sample 1 starts at bit 2, so
        // the byte is shifted by 8 - 2 - 2 = 4 and masked with 3; a value of 2 then scales to 2 *
        // 255 / 3 = 170.
        const int value = (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & ((1 << depth) - 1);
        return value * 255 / ((1 << depth) - 1);
    }
    }
}

// The raw sample value (no scaling), for palette indexes and tRNS comparisons.
int rawSample(const std::uint8_t *row, std::size_t n, int depth) {
    if (depth == 16)
        return (row[2 * n] << 8) | row[2 * n + 1];
    if (depth == 8)
        return row[n];
    const std::size_t bit = n * static_cast<std::size_t>(depth);
    return (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & ((1 << depth) - 1);
}

int paeth(int a, int b, int c) {
    // The neighbour nearest to a + b - c wins, ties going to a, then b. For 10, 20 and 10 the
    // estimate is 20, so b is taken. Another tie order would decode wrong colours.
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes a row's filter in place, given the row above (all zero for the first).
bool unfilter(std::uint8_t filter, std::uint8_t *row, const std::uint8_t *above, std::size_t length,
              std::size_t pixelBytes) {
    // Runs forwards, because left must already be restored when the next pixel uses it. The row
    // above must be an unfiltered one too.
    for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
        const int up = above[i];
        const int upLeft = i >= pixelBytes ? above[i - pixelBytes] : 0;
        int predictor = 0;
        switch (filter) {
        case 0:
            predictor = 0;
            break;
        case 1:
            predictor = left;
            break;
        case 2:
            predictor = up;
            break;
        case 3:
            predictor = (left + up) / 2;
            break;
        case 4:
            predictor = paeth(left, up, upLeft);
            break;
        default:
            return false;
        }
        // The sum wraps at 256, as the filter requires: 200 + 100 gives 44.
        row[i] = static_cast<std::uint8_t>(row[i] + predictor);
    }
    return true;
}

} // namespace

QImage DecodePngCorner(const QByteArray &png, QSize corner) {
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(png.constData());
    const auto size = static_cast<std::size_t>(png.size());
    if (size < Signature.size() || !std::equal(Signature.begin(), Signature.end(), bytes))
        return {};

    Header header;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> paletteAlpha;
    std::vector<int> transparent; // tRNS of a grey or RGB picture: the one transparent colour
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK)
        return {};
    // Frees zlib's state on every return below.
    struct End {
        z_stream &stream;
        ~End() { inflateEnd(&stream); }
    } end{inflater};

    QImage image;
    std::size_t rowBytes = 0;
    std::size_t pixelBytes = 0;
    std::vector<std::uint8_t> above, row;
    // This outlives a single IDAT chunk, because a row may begin in one and end in the next.
    std::size_t filled = 0; // bytes of the current row (its filter byte first) inflated so far
    int rowsDone = 0;
    int wantRows = 0;
    int wantColumns = 0;

    std::size_t pos = Signature.size();
    // A chunk takes 12 bytes beside its data: 4 of length, 4 of type and 4 of checksum.
    while (pos + 12 <= size) {
        const std::uint32_t length = bigEndian32(bytes + pos);
        const char *type = reinterpret_cast<const char *>(bytes + pos + 4);
        const std::uint8_t *data = bytes + pos + 8;
        // Subtracting cannot wrap, as the loop has made sure of 12 bytes, whereas adding length to
        // pos could where size_t has 32 bits.
        if (length > size - pos - 12)
            return {};
        pos += 12 + std::size_t{length};

        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            header.width = bigEndian32(data);
            header.height = bigEndian32(data + 4);
            header.depth = data[8];
            header.colourType = data[9];
            header.channels = channelsOf(header.colourType);
            if (header.width == 0 || header.height == 0 || !validDepth(header.colourType, header.depth) ||
                data[10] != 0 || data[11] != 0 || data[12] != 0) // interlaced: left to a full decoder
                return {};
            // Computed in 64 bits: the widest header, 4 channels of 16 bits, stays below 2^38. The
            // limit of 2^34 bits is a row of 2 GiB, which still fits zlib's 32-bit counts.
            const std::uint64_t bits = std::uint64_t{header.width} * header.channels * header.depth;
            if (bits > (std::uint64_t{1} << 34))
                return {};
            rowBytes = static_cast<std::size_t>((bits + 7) / 8);
            // The distance to the left neighbour in the filters, at least one byte: 3 for 8-bit
            // RGB, 1 for 1-bit grey, where 1 / 8 gives 0.
            pixelBytes =
                std::max<std::size_t>(1, static_cast<std::size_t>(header.channels * header.depth / 8));
            wantColumns = static_cast<int>(
                std::min<std::uint32_t>(header.width, static_cast<std::uint32_t>(corner.width())));
            wantRows = static_cast<int>(
                std::min<std::uint32_t>(header.height, static_cast<std::uint32_t>(corner.height())));
            // Rows are held at full width even when the corner is narrow, since the stream can
            // only be read in order. The extra byte in row is the filter's.
            above.assign(rowBytes, 0);
            row.assign(rowBytes + 1, 0);
            image = QImage(wantColumns, wantRows, QImage::Format_ARGB32);
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.clear();
            for (std::uint32_t i = 0; i + 2 < length; i += 3)
                palette.push_back(qRgb(data[i], data[i + 1], data[i + 2]));
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            // What the bytes mean depends on the colour type: one alpha per palette entry, or
            // 16-bit samples of a single colour. IHDR must have been read by now.
            if (header.colourType == 3)
                paletteAlpha.assign(data, data + length);
            else
                for (std::uint32_t i = 0; i + 1 < length; i += 2)
                    transparent.push_back((data[i] << 8) | data[i + 1]);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (image.isNull())
                return {};
            inflater.next_in = const_cast<Bytef *>(data);
            inflater.avail_in = length;
            while (inflater.avail_in > 0 && rowsDone < wantRows) {
                // Resumes where the last chunk left off: with a row of 31 bytes and 12 filled,
                // zlib gets room for the other 19.
                inflater.next_out = row.data() + filled;
                inflater.avail_out = static_cast<uInt>(row.size() - filled);
                const int status = inflate(&inflater, Z_NO_FLUSH);
                // Z_BUF_ERROR means only that no progress was possible, not that the data is bad.
                if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                    return {};
                filled = row.size() - inflater.avail_out;
                if (filled < row.size()) {
                    // No more data can come, so the row would stay short. Otherwise the loop goes
                    // on with the input left, or with the next IDAT.
                    if (status == Z_STREAM_END)
                        return {};
                    continue;
                }
                if (!unfilter(row[0], row.data() + 1, above.data(), rowBytes, pixelBytes))
                    return {};
                auto *out = reinterpret_cast<QRgb *>(image.scanLine(rowsDone));
                const std::uint8_t *pixels = row.data() + 1;
                for (int x = 0; x < wantColumns; ++x) {
                    const auto n = static_cast<std::size_t>(x) * static_cast<std::size_t>(header.channels);
                    const int d = header.depth;
                    switch (header.colourType) {
                    case 0: {
                        const int grey = sample(pixels, n, d);
                        // Raw samples are compared because scaling merges values: 32768 and 32769
                        // both become 128.
                        const bool clear = !transparent.empty() && rawSample(pixels, n, d) == transparent[0];
                        out[x] = qRgba(grey, grey, grey, clear ? 0 : 255);
                        break;
                    }
                    case 2: {
                        const bool clear = transparent.size() >= 3 &&
                                           rawSample(pixels, n, d) == transparent[0] &&
                                           rawSample(pixels, n + 1, d) == transparent[1] &&
                                           rawSample(pixels, n + 2, d) == transparent[2];
                        out[x] = qRgba(sample(pixels, n, d), sample(pixels, n + 1, d),
                                       sample(pixels, n + 2, d), clear ? 0 : 255);
                        break;
                    }
                    case 3: {
                        const auto index = static_cast<std::size_t>(rawSample(pixels, n, d));
                        // An index past the palette shows black, and one past the alpha table is
                        // opaque, as tRNS may list fewer entries than the palette.
                        const QRgb colour = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
                        const int alpha = index < paletteAlpha.size() ? paletteAlpha[index] : 255;
                        out[x] = qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha);
                        break;
                    }
                    case 4: {
                        const int grey = sample(pixels, n, d);
                        out[x] = qRgba(grey, grey, grey, sample(pixels, n + 1, d));
                        break;
                    }
                    default:
                        out[x] = qRgba(sample(pixels, n, d), sample(pixels, n + 1, d),
                                       sample(pixels, n + 2, d), sample(pixels, n + 3, d));
                    }
                }
                // The unfiltered row, without its filter byte, is what the next row's filter
                // refers to.
                std::copy(row.begin() + 1, row.end(), above.begin());
                filled = 0;
                ++rowsDone;
            }
            // The rest of the file is not read, so damage further down does not matter.
            if (rowsDone == wantRows)
                return image;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
    }
    // The chunks ended before all wanted rows were done; a partly filled image is not handed out.
    return {};
}
