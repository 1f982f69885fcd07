#include "ThumbnailImages.h"

#include "PdbFormat.h"
#include "PictureImage.h"

#include <algorithm>
#include <array>
#include <bit>

int HalfSizeGrey(int blacks) {
    // Evenly spaced from white to black, rounded: 255, 191, 128, 64, 0.
    static constexpr std::array<int, 5> greys{255, 191, 128, 64, 0};
    return greys[static_cast<std::size_t>(std::clamp(blacks, 0, 4))];
}

QImage HalfSizeThumbnail(const TPicture &picture) {
    constexpr int width = Pdb::PictureWidth / 2;
    constexpr int height = Pdb::PictureHeight / 2;
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *top = picture.data() + Pdb::PictureRowBytes * static_cast<std::size_t>(2 * y);
        const std::uint8_t *bottom = top + Pdb::PictureRowBytes;
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Two bits of each row: the drawing's pixels 2x and 2x + 1.
            const std::size_t byte = static_cast<std::size_t>(x) / 4;
            const int shift = 6 - 2 * (x % 4);
            const int pair = ((top[byte] >> shift) & 3) | (((bottom[byte] >> shift) & 3) << 2);
            line[x] = static_cast<uchar>(HalfSizeGrey(std::popcount(static_cast<unsigned>(pair))));
        }
    }
    return image;
}

namespace {

// A QImage's own bookkeeping (its data block and colour table), about.
constexpr qsizetype ImageOverheadBytes = 256;

} // namespace

TThumbnailImages::TThumbnailImages() {
    FCache.setMaxCost(MaxBytes);
}

const QImage &TThumbnailImages::Image(int entry, bool halfSize, const TPicture &picture) {
    const quint64 key = Key(entry, halfSize);
    if (const QImage *kept = FCache.object(key))
        return *kept;
    QImage made = halfSize ? HalfSizeThumbnail(picture) : PictureToImage(picture);
    // The pixels and what QImage keeps beside them.
    const qsizetype cost = made.sizeInBytes() + ImageOverheadBytes;
    auto *image = new QImage(std::move(made));
    if (FCache.insert(key, image, cost))
        return *image;
    // QCache took and deleted it: too large to keep (not at these sizes).
    FLast = halfSize ? HalfSizeThumbnail(picture) : PictureToImage(picture);
    return FLast;
}

void TThumbnailImages::Forget(int entry) {
    FCache.remove(Key(entry, false));
    FCache.remove(Key(entry, true));
}

void TThumbnailImages::Clear() {
    FCache.clear();
}
