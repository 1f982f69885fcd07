#include "HandCursor.h"

#include <QBitmap>
#include <QColor>
#include <QImage>

#include <array>
#include <string_view>

namespace {

constexpr int CursorSize = 32;
constexpr int HotSpotX = 5;
constexpr int HotSpotY = 0;

// X black, o white, anything else transparent. Rows below the table are transparent.
constexpr std::array<std::string_view, 22> HandPicture = {
    "....XXX.........................", //
    "...XoooX........................", //
    "...XoooX........................", //
    "...XoooX........................", //
    "...XoooX........................", //
    "...XoooXXXX.....................", //
    "...XoooXoooXXXX.................", //
    "...XoooXoooXoooXXXX.............", //
    "...XoooXoooXoooXoooX............", //
    ".XXXoooXoooXoooXoooX............", //
    "XooXoooXoooXoooXoooX............", //
    "XooXoooooooooooooooX............", //
    "XoooooooooooooooooX.............", //
    "XoooooooooooooooooX.............", //
    ".XooooooooooooooooX.............", //
    "..XoooooooooooooooX.............", //
    "..XoooooooooooooooX.............", //
    "...XooooooooooooooX.............", //
    "...XoooooooooooooX..............", //
    "....XooooooooooooX..............", //
    "....XooooooooooooX..............", //
    "....XXXXXXXXXXXXXX..............", //
};

} // namespace

QCursor HandCursor() {
    // A cursor is two bitmaps: the picture (set bits black) and the mask (set
    // bits opaque), so white is a clear picture bit under a set mask bit.
    QImage picture(CursorSize, CursorSize, QImage::Format_Mono);
    QImage mask(CursorSize, CursorSize, QImage::Format_Mono);
    for (QImage *image : {&picture, &mask}) {
        image->setColor(0, QColor(Qt::white).rgb()); // Qt::color0
        image->setColor(1, QColor(Qt::black).rgb()); // Qt::color1
        image->fill(0);
    }
    for (int y = 0; y < int(HandPicture.size()); ++y) {
        for (int x = 0; x < CursorSize; ++x) {
            const char pixel = HandPicture[y][x];
            if (pixel == 'X' || pixel == 'o')
                mask.setPixel(x, y, 1);
            if (pixel == 'X')
                picture.setPixel(x, y, 1);
        }
    }
    return QCursor(QBitmap::fromImage(picture), QBitmap::fromImage(mask), HotSpotX, HotSpotY);
}
