#include "PicturePng.h"

#include "PdbFormat.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// libpng reports errors by longjmp to the setjmp of the function that called
// it, which skips destructors: encodePng keeps only plain data, and the
// structures' owner lives in its caller.

// Room for the whole file: the rows stored without compression (zlib's
// worst case adds a few bytes per block) and the chunks around them.
constexpr std::size_t MaxPngBytes = 4096;
static_assert(MaxPngBytes > Pdb::PictureHeight * (Pdb::PictureRowBytes + 1) + 256);

struct PngOutput {
    unsigned char bytes[MaxPngBytes];
    std::size_t size = 0;
    bool overflow = false;
};

void writePngOutput(png_structp png, png_bytep data, std::size_t length) {
    auto *output = static_cast<PngOutput *>(png_get_io_ptr(png));
    if (length > MaxPngBytes - output->size) {
        output->overflow = true;
        png_error(png, "the picture does not fit its room");
    }
    std::memcpy(output->bytes + output->size, data, length);
    output->size += length;
}

void flushPngOutput(png_structp) {}

[[noreturn]] void onPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngWriter() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    PngWriter(const PngWriter &) = delete;
    PngWriter &operator=(const PngWriter &) = delete;
};

bool encodePng(png_structp png, png_infop info, const TPicture &picture, PngOutput &output) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &output, writePngOutput, flushPngOutput);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_mem_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, Pdb::PictureWidth, Pdb::PictureHeight, 1, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_color palette[2] = {{255, 255, 255}, {0, 0, 0}};
    png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    for (int y = 0; y < Pdb::PictureHeight; ++y)
        png_write_row(png, picture.data() + Pdb::PictureRowBytes * static_cast<std::size_t>(y));
    png_write_end(png, info);
    return true;
}

} // namespace

std::vector<std::uint8_t> PictureToPng(const TPicture &picture) {
    PngWriter writer;
    if (!writer.png || !writer.info)
        throw std::bad_alloc();
    PngOutput output;
    if (!encodePng(writer.png, writer.info, picture, output))
        throw std::runtime_error(output.overflow ? "a drawing's PNG outgrew its room"
                                                 : "libpng ran out of memory");
    return {output.bytes, output.bytes + output.size};
}
