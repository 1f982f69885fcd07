#include "PictureOps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

namespace PictureOps {

namespace {

constexpr int RowBytes = static_cast<int>(Pdb::PictureRowBytes);

// Rows are whole bytes (the width is a multiple of 8), so the whole-picture
// commands below work on bytes and rows and never on single pixels.
static_assert(Width % 8 == 0);

std::uint8_t &byteAt(TPicture &picture, int row, int column) {
    return picture[static_cast<std::size_t>(row * RowBytes + column)];
}

// Each byte with its bits in the opposite order: mirrors the 8 pixels it holds.
constexpr std::array<std::uint8_t, 256> reversedBits = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        unsigned reversed = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (value & (1u << bit))
                reversed |= 0x80u >> bit;
        table[value] = static_cast<std::uint8_t>(reversed);
    }
    return table;
}();

// The pixels x0..x1 of one row (inside the picture) set to the colour, a
// byte at a time between the partial bytes at either end.
void fillSpan(TPicture &picture, int y, int x0, int x1, bool black) {
    const int first = x0 / 8;
    const int last = x1 / 8;
    for (int column = first; column <= last; ++column) {
        unsigned mask = 0xFFu;
        if (column == first)
            mask &= 0xFFu >> (x0 % 8);
        if (column == last)
            mask &= 0xFFu << (7 - x1 % 8);
        auto &byte = byteAt(picture, y, column);
        byte = static_cast<std::uint8_t>(black ? (byte | mask) : (byte & ~mask));
    }
}

int sign(long long value) {
    return value < 0 ? -1 : 1;
}

} // namespace

TPixelRect RectFromCorners(TPixelPoint a, TPixelPoint b) {
    const int left = std::min(a.X, b.X);
    const int top = std::min(a.Y, b.Y);
    return {left, top, std::max(a.X, b.X) - left + 1, std::max(a.Y, b.Y) - top + 1};
}

// Every empty rectangle comes back as the same all-zero one, so callers can
// compare results without caring where an empty rectangle was. The far
// corner is worked out in 64 bits: a rectangle given from outside (a
// template's area) may lie so far off that Right() would overflow.
TPixelRect Clipped(TPixelRect r) {
    if (r.Empty())
        return {};
    const int left = std::max(r.Left, 0);
    const int top = std::max(r.Top, 0);
    const auto right =
        std::min(static_cast<long long>(r.Left) + r.Width - 1, static_cast<long long>(Width - 1));
    const auto bottom =
        std::min(static_cast<long long>(r.Top) + r.Height - 1, static_cast<long long>(Height - 1));
    if (left > right || top > bottom)
        return {};
    return {left, top, static_cast<int>(right) - left + 1, static_cast<int>(bottom) - top + 1};
}

TPixelRect United(TPixelRect a, TPixelRect b) {
    if (a.Empty())
        return b.Empty() ? TPixelRect{} : b;
    if (b.Empty())
        return a;
    return RectFromCorners({std::min(a.Left, b.Left), std::min(a.Top, b.Top)},
                           {std::max(a.Right(), b.Right()), std::max(a.Bottom(), b.Bottom())});
}

std::vector<TPixelPoint> Mirrored(const std::vector<TPixelPoint> &points, TSymmetry symmetry) {
    // Points may lie off the picture, so a seen-set keyed on both coordinates
    // and not a bitmap of the picture; the order of first appearance is kept.
    std::unordered_set<std::uint64_t> seen;
    std::vector<TPixelPoint> result;
    result.reserve(points.size() * (1u + symmetry.Horizontal) * (1u + symmetry.Vertical));
    const auto add = [&](TPixelPoint p) {
        const auto key =
            (std::uint64_t{static_cast<std::uint32_t>(p.X)} << 32) | static_cast<std::uint32_t>(p.Y);
        if (seen.insert(key).second)
            result.push_back(p);
    };
    for (const TPixelPoint p : points) {
        const TPixelPoint across{Width - 1 - p.X, p.Y};
        const TPixelPoint upDown{p.X, Height - 1 - p.Y};
        add(p);
        if (symmetry.Horizontal)
            add(across);
        if (symmetry.Vertical)
            add(upDown);
        if (symmetry.Horizontal && symmetry.Vertical)
            add({across.X, upDown.Y});
    }
    return result;
}

// The rectangle covers every point inside the picture, changed or not: the
// caller repaints and records exactly what was written.
TPixelRect SetPixels(TPicture &picture, const std::vector<TPixelPoint> &points, bool black) {
    int left = Width, top = Height, right = -1, bottom = -1;
    for (const TPixelPoint p : points) {
        if (!Inside(p))
            continue;
        SetPixel(picture, p.X, p.Y, black);
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    if (right < 0)
        return {};
    return RectFromCorners({left, top}, {right, bottom});
}

// Each column along the main axis gets one pixel, in the row where the line
// between the outer corners of the two end pixels crosses the column's middle.
// Measuring the slope between the outer corners (the pixel box, W x H) and not
// between the end pixels' centres is what makes the steps even: when W is a
// multiple of H every row gets exactly W / H pixels, so 2:1 and 3:1 lines come
// out as pairs and triples (centre to centre, a 3:1 line of three rows would
// step 3, 4, 2). The line is always worked out from the end with the smaller
// main coordinate, so that a line and its reverse are the same pixels even
// where the crossing falls exactly on a row boundary.
std::vector<TPixelPoint> LinePoints(TPixelPoint a, TPixelPoint b) {
    const long long dx = static_cast<long long>(b.X) - a.X;
    const long long dy = static_cast<long long>(b.Y) - a.Y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const bool reversed = xMajor ? dx < 0 : dy < 0;
    const TPixelPoint from = reversed ? b : a;
    const long long major = std::llabs(xMajor ? dx : dy) + 1;
    const long long minor = std::llabs(xMajor ? dy : dx) + 1;
    const int minorSign = sign(xMajor ? (reversed ? -dy : dy) : (reversed ? -dx : dx));

    std::vector<TPixelPoint> points;
    points.reserve(static_cast<std::size_t>(major));
    for (long long i = 0; i < major; ++i) {
        const auto along = static_cast<int>(i);
        const auto across = minorSign * static_cast<int>((2 * i + 1) * minor / (2 * major));
        points.push_back(xMajor ? TPixelPoint{from.X + along, from.Y + across}
                                : TPixelPoint{from.X + across, from.Y + along});
    }
    if (reversed)
        std::reverse(points.begin(), points.end());
    return points;
}

// Each allowed direction gives one possible end; the one nearest to b wins
// (ties to the flatter direction). Judging by the end and not by the angle
// keeps a line the user already drew at 2:1 (say 6 x 3 pixels) at 2:1, where
// its centre-to-centre angle would lie nearer to 3:1.
//
// A run:1 line (run 2 or 3) is made of whole steps: it crosses the whole
// number of rows (columns, for a steep line) nearest to b's extent / run, at
// least one, and its extent along the main axis becomes rows x run. LinePoints
// then puts exactly `run` pixels in each row. Keeping b's extent instead
// would leave one row short wherever it is not a multiple of the run: a drag
// over 41 columns at 2:1 gave 20 pairs and a lone pixel.
TPixelPoint ConstrainedEnd(TPixelPoint a, TPixelPoint b) {
    const long long dx = static_cast<long long>(b.X) - a.X;
    const long long dy = static_cast<long long>(b.Y) - a.Y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long majorDelta = xMajor ? dx : dy;
    const long long minorDelta = xMajor ? dy : dx;
    const long long extent = std::llabs(majorDelta) + 1;

    struct TEnd {
        long long Major;
        long long Minor;
    };
    // Run 0 is the flat line and run 1 the diagonal: both keep the extent.
    const auto endFor = [&](long long run) -> TEnd {
        if (run == 0)
            return {majorDelta, 0};
        if (run == 1)
            return {majorDelta, sign(minorDelta) * (extent - 1)};
        const long long rows = std::max(1LL, (extent + run / 2) / run);
        return {sign(majorDelta) * (rows * run - 1), sign(minorDelta) * (rows - 1)};
    };
    const auto distance = [&](TEnd end) {
        const long long along = end.Major - majorDelta;
        const long long across = end.Minor - minorDelta;
        return along * along + across * across;
    };
    TEnd best = endFor(0);
    for (const long long run : {3LL, 2LL, 1LL}) {
        const TEnd candidate = endFor(run);
        if (distance(candidate) < distance(best))
            best = candidate;
    }
    if (xMajor)
        return {static_cast<int>(a.X + best.Major), static_cast<int>(a.Y + best.Minor)};
    return {static_cast<int>(a.X + best.Minor), static_cast<int>(a.Y + best.Major)};
}

// Works on the points kept so far, not on the raw stroke: after a corner is
// dropped, the next step is judged against the pixel that now comes before
// it. A staircase of one-pixel stairs so becomes a clean diagonal; judged on
// the raw stroke, every pixel between its ends would be a corner and go.
std::vector<TPixelPoint> PixelPerfect(const std::vector<TPixelPoint> &stroke) {
    std::vector<TPixelPoint> kept;
    kept.reserve(stroke.size());
    for (const TPixelPoint p : stroke) {
        if (!kept.empty() && kept.back() == p)
            continue; // the pointer reported the same pixel again
        if (kept.size() >= 2) {
            const TPixelPoint before = kept[kept.size() - 2];
            const TPixelPoint corner = kept.back();
            const bool diagonal = std::abs(before.X - p.X) == 1 && std::abs(before.Y - p.Y) == 1;
            const bool orthogonalToBoth =
                std::abs(corner.X - before.X) + std::abs(corner.Y - before.Y) == 1 &&
                std::abs(corner.X - p.X) + std::abs(corner.Y - p.Y) == 1;
            if (diagonal && orthogonalToBoth)
                kept.pop_back();
        }
        kept.push_back(p);
    }
    return kept;
}

// A zero difference counts as the positive direction, so a square from a
// vertical drag opens to the right and one from a horizontal drag downwards.
TPixelPoint SquareCorner(TPixelPoint a, TPixelPoint b) {
    const int side = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    return {a.X + sign(b.X - a.X) * side, a.Y + sign(b.Y - a.Y) * side};
}

TPixelRect RectFromCentre(TPixelPoint c, TPixelPoint b) {
    const int halfWidth = std::abs(b.X - c.X);
    const int halfHeight = std::abs(b.Y - c.Y);
    return {c.X - halfWidth, c.Y - halfHeight, 2 * halfWidth + 1, 2 * halfHeight + 1};
}

// Row by row, top to bottom, each pixel once.
std::vector<TPixelPoint> RectanglePoints(TPixelRect r, bool filled) {
    std::vector<TPixelPoint> points;
    if (r.Empty())
        return points;
    for (int y = r.Top; y <= r.Bottom(); ++y) {
        if (filled || y == r.Top || y == r.Bottom()) {
            for (int x = r.Left; x <= r.Right(); ++x)
                points.push_back({x, y});
        } else {
            points.push_back({r.Left, y});
            if (r.Width > 1)
                points.push_back({r.Right(), y});
        }
    }
    return points;
}

namespace {

// Zingl's Bresenham ellipse in a rectangle, for a box at least as wide as it
// is high, with its top-left pixel at (0, 0): it steps one quadrant from the
// middle row outwards and sets the four mirror images of each pixel, with the
// error terms for the exact diameters (width - 1 and height - 1), so that even
// sizes, whose centre lies between pixels, come out symmetric too. Integer
// arithmetic in 64 bits: the terms grow with the cube of the size, and boxes
// may reach well beyond the picture while being dragged. The four images
// coincide on the middle row and column, so points may repeat.
std::vector<TPixelPoint> wideEllipse(int width, int height) {
    const long long a = width - 1;
    const long long b = height - 1;
    const long long bOdd = b & 1;
    long long stepX = 4 * (1 - a) * b * b; // error change of the next x step
    long long stepY = 4 * (bOdd + 1) * a * a;
    long long err = stepX + stepY + bOdd * a * a;
    const long long growX = 8 * b * b;
    const long long growY = 8 * a * a;

    int left = 0;
    int right = width - 1;
    int lower = static_cast<int>((b + 1) / 2); // the middle row (the lower one when even)
    int upper = lower - static_cast<int>(bOdd);

    std::vector<TPixelPoint> points;
    const auto plotFour = [&points](int x0, int x1, int y0, int y1) {
        points.insert(points.end(), {{x1, y0}, {x0, y0}, {x0, y1}, {x1, y1}});
    };
    do {
        plotFour(left, right, upper, lower);
        const long long twice = 2 * err;
        if (twice <= stepY) {
            ++lower;
            --upper;
            err += stepY += growY;
        }
        if (twice >= stepX || 2 * err > stepY) {
            ++left;
            --right;
            err += stepX += growX;
        }
    } while (left <= right);

    // A very flat ellipse (two pixels wide) stops before reaching its top and
    // bottom rows: finish them as a short column at each side.
    while (lower - upper <= b) {
        plotFour(left - 1, right + 1, upper, lower);
        ++lower;
        --upper;
    }
    return points;
}

} // namespace

// A tall box is drawn as the wide one turned on its side: the algorithm
// follows the curve less closely along its longer axis when that is the
// vertical one (a 4 x 7 box would get two-pixel caps), and this way an
// ellipse and its transpose are always the same pixels.
//
// The outline comes row by row, left to right, each pixel once; the filled
// shape is each row of the outline filled between its leftmost and rightmost
// pixels.
std::vector<TPixelPoint> EllipsePoints(TPixelRect box, bool filled) {
    if (box.Empty())
        return {};
    const bool tall = box.Height > box.Width;
    std::vector<TPixelPoint> outline =
        tall ? wideEllipse(box.Height, box.Width) : wideEllipse(box.Width, box.Height);
    for (auto &p : outline)
        p = tall ? TPixelPoint{box.Left + p.Y, box.Top + p.X} : TPixelPoint{box.Left + p.X, box.Top + p.Y};
    std::sort(outline.begin(), outline.end(),
              [](TPixelPoint p, TPixelPoint q) { return p.Y != q.Y ? p.Y < q.Y : p.X < q.X; });
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (!filled)
        return outline;

    std::vector<TPixelPoint> area;
    for (std::size_t first = 0; first < outline.size();) {
        std::size_t last = first;
        while (last + 1 < outline.size() && outline[last + 1].Y == outline[first].Y)
            ++last;
        for (int x = outline[first].X; x <= outline[last].X; ++x)
            area.push_back({x, outline[first].Y});
        first = last + 1;
    }
    return area;
}

// A span (scanline) fill: each pass fills a whole run of the row and leaves
// one seed for each run of the old colour it touches in the rows above and
// below. The seeds live on a heap-allocated stack, not in the call stack, so
// filling all 22 400 pixels of a blank picture is no deeper than any other.
// Filled pixels no longer have the old colour, so nothing is visited twice.
TPixelRect FloodFill(TPicture &picture, TPixelPoint start, bool black, TConnectivity connectivity) {
    if (!Inside(start) || PixelIsBlack(picture, start.X, start.Y) == black)
        return {};
    const bool old = !black;
    // With 8 neighbours, a run also reaches the rows above and below through
    // its corners, one pixel beyond each end.
    const int reach = connectivity == TConnectivity::Eight ? 1 : 0;

    TPixelRect changed;
    std::vector<TPixelPoint> seeds{start};
    while (!seeds.empty()) {
        const TPixelPoint seed = seeds.back();
        seeds.pop_back();
        if (PixelIsBlack(picture, seed.X, seed.Y) != old)
            continue; // filled through another seed since it was pushed
        int x0 = seed.X;
        while (x0 > 0 && PixelIsBlack(picture, x0 - 1, seed.Y) == old)
            --x0;
        int x1 = seed.X;
        while (x1 < Width - 1 && PixelIsBlack(picture, x1 + 1, seed.Y) == old)
            ++x1;
        fillSpan(picture, seed.Y, x0, x1, black);
        changed = United(changed, TPixelRect{x0, seed.Y, x1 - x0 + 1, 1});

        for (const int y : {seed.Y - 1, seed.Y + 1}) {
            if (y < 0 || y >= Height)
                continue;
            bool inRun = false;
            for (int x = std::max(x0 - reach, 0); x <= std::min(x1 + reach, Width - 1); ++x) {
                const bool fillable = PixelIsBlack(picture, x, y) == old;
                if (fillable && !inRun)
                    seeds.push_back({x, y});
                inRun = fillable;
            }
        }
    }
    return changed;
}

bool PatternBit(TPattern pattern, int x, int y) {
    static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Places left of or above the picture still tile: the remainders are taken non-negative.
    const int x4 = ((x % 4) + 4) % 4;
    const int y4 = ((y % 4) + 4) % 4;
    switch (pattern) {
    case TPattern::Solid:
        return true;
    case TPattern::Grey12:
        return Bayer[y4][x4] < 2;
    case TPattern::Grey25:
        return Bayer[y4][x4] < 4;
    case TPattern::Grey50:
        return Bayer[y4][x4] < 8;
    case TPattern::Grey75:
        return Bayer[y4][x4] < 12;
    case TPattern::Horizontal:
        return y4 == 0;
    case TPattern::Diagonal:
        return (x4 + y4) % 4 == 0;
    case TPattern::Dots:
        return x4 == 0 && y4 == 0;
    case TPattern::Checks:
        return ((((x % 8) + 8) % 8 < 4) == (((y % 8) + 8) % 8 < 4));
    }
    return true;
}

TPixelRect PatternFill(TPicture &picture, TPixelPoint start, bool black, TConnectivity connectivity,
                       TPattern pattern) {
    // The region the plain fill reaches, then the pattern over just those pixels.
    TPicture reached = picture;
    const TPixelRect changed = FloodFill(reached, start, black, connectivity);
    if (pattern == TPattern::Solid || changed.Empty()) {
        picture = reached;
        return changed;
    }
    for (int y = changed.Top; y <= changed.Bottom(); ++y)
        for (int x = changed.Left; x <= changed.Right(); ++x)
            if (PixelIsBlack(reached, x, y) != PixelIsBlack(picture, x, y))
                SetPixel(picture, x, y, PatternBit(pattern, x, y) == black);
    return changed;
}

TPixelRect SetPatternPixels(TPicture &picture, const std::vector<TPixelPoint> &points, bool black,
                            TPattern pattern) {
    TPixelRect changed;
    for (const TPixelPoint p : points) {
        if (!Inside(p))
            continue;
        SetPixel(picture, p.X, p.Y, PatternBit(pattern, p.X, p.Y) == black);
        changed = United(changed, TPixelRect{p.X, p.Y, 1, 1});
    }
    return changed;
}

std::vector<TPixelPoint> BrushPoints(TPixelPoint p, TBrush brush) {
    const int size = std::clamp(brush.Size, MinBrushSize, MaxBrushSize);
    const int first = -(size - 1) / 2;
    std::vector<TPixelPoint> points;
    points.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A round brush from 3 up leaves out its corner pixels.
            const bool corner = (x == 0 || x == size - 1) && (y == 0 || y == size - 1);
            if (brush.Shape == TBrushShape::Round && size >= 3 && corner)
                continue;
            points.push_back({p.X + first + x, p.Y + first + y});
        }
    return points;
}

TPixelPoint SnappedToGrid(TPixelPoint p, int spacing) {
    if (spacing < 1)
        return p;
    const auto nearest = [spacing](int v) {
        // Floor division, so that places left of or above the picture round the same way.
        const int shifted = v + spacing / 2;
        const int q = shifted >= 0 ? shifted / spacing : -((-shifted + spacing - 1) / spacing);
        return q * spacing;
    };
    return {nearest(p.X), nearest(p.Y)};
}

void Clear(TPicture &picture) {
    picture.fill(0);
}

void Invert(TPicture &picture) {
    for (auto &byte : picture)
        byte = static_cast<std::uint8_t>(~byte);
}

void FlipHorizontal(TPicture &picture) {
    for (int row = 0; row < Height; ++row) {
        const auto begin = picture.begin() + row * RowBytes;
        std::reverse(begin, begin + RowBytes);
        for (auto it = begin; it != begin + RowBytes; ++it)
            *it = reversedBits[*it];
    }
}

void FlipVertical(TPicture &picture) {
    for (int top = 0, bottom = Height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(picture.begin() + top * RowBytes, picture.begin() + (top + 1) * RowBytes,
                         picture.begin() + bottom * RowBytes);
}

// The picture is one string of bits, row after row, and rows are whole bytes:
// turning it half round reverses that string, bytes and bits within them.
void Rotate180(TPicture &picture) {
    std::reverse(picture.begin(), picture.end());
    for (auto &byte : picture)
        byte = reversedBits[byte];
}

// Rows move as whole blocks of bytes; within a row, each new byte takes the
// low bits of one old byte and the high bits of the byte to its right, both
// counted round the row.
void Shift(TPicture &picture, int dx, int dy) {
    const int right = (dx % Width + Width) % Width;
    const int down = (dy % Height + Height) % Height;
    if (right == 0 && down == 0)
        return;
    const int byteShift = right / 8;
    const int bitShift = right % 8;
    TPicture shifted;
    for (int row = 0; row < Height; ++row) {
        const int from = (row - down + Height) % Height;
        for (int column = 0; column < RowBytes; ++column) {
            const unsigned here = byteAt(picture, from, (column - byteShift + RowBytes) % RowBytes);
            const unsigned left = byteAt(picture, from, (column - byteShift - 1 + 2 * RowBytes) % RowBytes);
            const unsigned value = bitShift == 0 ? here : (here >> bitShift) | (left << (8 - bitShift));
            byteAt(shifted, row, column) = static_cast<std::uint8_t>(value);
        }
    }
    picture = shifted;
}

namespace {

// The picture emptied, then the block put back centred on the picture: a
// turned drawing cut to the picture.
void putCentred(TPicture &picture, const TPixelBlock &block) {
    picture.fill(0);
    PasteBlock(picture, block, CentredOn(Whole, block.Width, block.Height));
}

} // namespace

void RotateLeft(TPicture &picture) {
    TPixelBlock block = CopyBlock(picture, Whole);
    RotateBlockLeft(block);
    putCentred(picture, block);
}

void RotateRight(TPicture &picture) {
    TPixelBlock block = CopyBlock(picture, Whole);
    RotateBlockRight(block);
    putCentred(picture, block);
}

TPixelBlock CopyBlock(const TPicture &picture, TPixelRect r) {
    const TPixelRect part = Clipped(r);
    TPixelBlock block{part.Width, part.Height, {}};
    block.Pixels.reserve(static_cast<std::size_t>(part.Width * part.Height));
    for (int y = part.Top; y <= part.Bottom(); ++y)
        for (int x = part.Left; x <= part.Right(); ++x)
            block.Pixels.push_back(PixelIsBlack(picture, x, y));
    return block;
}

void FillRect(TPicture &picture, TPixelRect r, bool black) {
    const TPixelRect part = Clipped(r);
    for (int y = part.Top; y <= part.Bottom(); ++y)
        fillSpan(picture, y, part.Left, part.Right(), black);
}

// A block whose pixel count does not match its size is a fault of the caller,
// reported before anything is drawn.
void PasteBlock(TPicture &picture, const TPixelBlock &block, TPixelPoint at, bool whiteTransparent) {
    if (block.Width < 0 || block.Height < 0 ||
        block.Pixels.size() != static_cast<std::size_t>(block.Width) * static_cast<std::size_t>(block.Height))
        throw std::invalid_argument("PasteBlock: the block's pixels do not match its size");
    // Far off places are left out before they are added to: nothing of the block lands there.
    if (at.X <= -block.Width || at.Y <= -block.Height || at.X >= Width || at.Y >= Height)
        return;
    const TPixelRect part = Clipped({at.X, at.Y, block.Width, block.Height});
    for (int y = part.Top; y <= part.Bottom(); ++y)
        for (int x = part.Left; x <= part.Right(); ++x) {
            const bool black = block.At(x - at.X, y - at.Y);
            if (black || !whiteTransparent)
                SetPixel(picture, x, y, black);
        }
}

TPixelRect RepeatBlock(TPicture &picture, const TPixelBlock &block, TPixelPoint from, int count, int dx,
                       int dy, bool whiteTransparent) {
    // Steps and counts beyond the picture's size would only place copies off it.
    count = std::clamp(count, 0, std::max(Width, Height));
    dx = std::clamp(dx, -Width, Width);
    dy = std::clamp(dy, -Height, Height);
    TPixelPoint at = from;
    for (int i = 0; i < count; ++i) {
        at = {at.X + dx, at.Y + dy};
        PasteBlock(picture, block, at, whiteTransparent);
    }
    return {at.X, at.Y, block.Width, block.Height};
}

namespace {

// A block of the given size whose pixel (x, y) is source's pixel at from(x, y).
template <typename TFrom> TPixelBlock remapped(const TPixelBlock &source, int width, int height, TFrom from) {
    TPixelBlock block{width, height, {}};
    block.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TPixelPoint p = from(x, y);
            block.Pixels.push_back(source.At(p.X, p.Y));
        }
    return block;
}

} // namespace

void ClearBlock(TPixelBlock &block) {
    std::fill(block.Pixels.begin(), block.Pixels.end(), false);
}

void InvertBlock(TPixelBlock &block) {
    block.Pixels.flip();
}

void FlipBlockHorizontal(TPixelBlock &block) {
    const int w = block.Width;
    block = remapped(block, w, block.Height, [w](int x, int y) { return TPixelPoint{w - 1 - x, y}; });
}

void FlipBlockVertical(TPixelBlock &block) {
    const int h = block.Height;
    block = remapped(block, block.Width, h, [h](int x, int y) { return TPixelPoint{x, h - 1 - y}; });
}

// Row after row, the pixels are one string: half a turn reverses it.
void RotateBlock180(TPixelBlock &block) {
    std::reverse(block.Pixels.begin(), block.Pixels.end());
}

// Anticlockwise: the old right column becomes the top row.
void RotateBlockLeft(TPixelBlock &block) {
    const int w = block.Width;
    block = remapped(block, block.Height, w, [w](int x, int y) { return TPixelPoint{w - 1 - y, x}; });
}

// Clockwise: the old left column becomes the top row.
void RotateBlockRight(TPixelBlock &block) {
    const int h = block.Height;
    block = remapped(block, h, block.Width, [h](int x, int y) { return TPixelPoint{y, h - 1 - x}; });
}

void ShiftBlock(TPixelBlock &block, int dx, int dy) {
    const int w = block.Width;
    const int h = block.Height;
    if (w <= 0 || h <= 0)
        return;
    const int right = (dx % w + w) % w;
    const int down = (dy % h + h) % h;
    block = remapped(block, w, h, [=](int x, int y) {
        return TPixelPoint{(x - right + w) % w, (y - down + h) % h};
    });
}

// Integer division rounds towards zero, for a difference of either sign: a
// quarter turn and its reverse move the block by opposite amounts.
TPixelPoint CentredOn(TPixelRect r, int width, int height) {
    return {r.Left + (r.Width - width) / 2, r.Top + (r.Height - height) / 2};
}

// Byte by byte: the differing bits of each byte give its leftmost and
// rightmost changed pixel.
TPixelRect Difference(const TPicture &a, const TPicture &b) {
    int left = Width, top = Height, right = -1, bottom = -1;
    for (int row = 0; row < Height; ++row) {
        for (int column = 0; column < RowBytes; ++column) {
            const auto index = static_cast<std::size_t>(row * RowBytes + column);
            const auto changed = static_cast<std::uint8_t>(a[index] ^ b[index]);
            if (changed == 0)
                continue;
            top = std::min(top, row);
            bottom = row;
            left = std::min(left, column * 8 + std::countl_zero(changed));
            right = std::max(right, column * 8 + 7 - std::countr_zero(changed));
        }
    }
    if (right < 0)
        return {};
    return RectFromCorners({left, top}, {right, bottom});
}

} // namespace PictureOps
