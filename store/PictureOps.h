#pragma once
// Drawing on a 160 x 140 one-bit picture: the operations of the drawing editor
// as plain functions on TPicture, so that the editor, the tool and the tests
// share them.
//
// Coordinates are pixels, x to the right from 0 to 159 and y down from 0 to
// 139. Point lists may hold points outside the picture: a shape may be drawn
// partly off the picture, and only the pixels inside are set. Rectangles are
// inclusive of both corners' pixels.

#include "Picture.h"

#include <cstdint>
#include <vector>

struct TPixelPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPixelPoint &) const = default;
};

struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
    bool Contains(TPixelPoint p) const {
        return p.X >= Left && p.X <= Right() && p.Y >= Top && p.Y <= Bottom();
    }
    bool operator==(const TPixelRect &) const = default;
};

namespace PictureOps {

inline constexpr int Width = Pdb::PictureWidth;
inline constexpr int Height = Pdb::PictureHeight;

inline bool Inside(TPixelPoint p) {
    return p.X >= 0 && p.X < Width && p.Y >= 0 && p.Y < Height;
}

// The whole picture as a rectangle.
inline constexpr TPixelRect Whole{0, 0, Width, Height};

// The rectangle spanned by two corner pixels, in either order.
TPixelRect RectFromCorners(TPixelPoint a, TPixelPoint b);
// The part of r inside the picture (empty when none is).
TPixelRect Clipped(TPixelRect r);
// The smallest rectangle holding both (an empty one adds nothing).
TPixelRect United(TPixelRect a, TPixelRect b);

// Mirror symmetry about the picture's middle: the vertical axis lies between
// pixels 79 and 80 (x mirrors to 159 - x), the horizontal one between rows 69
// and 70 (y mirrors to 139 - y). With both, a point has four images.
struct TSymmetry {
    bool Horizontal = false; // left and right mirror each other
    bool Vertical = false;   // top and bottom mirror each other
};
// The points and their mirror images; each point at most once.
std::vector<TPixelPoint> Mirrored(const std::vector<TPixelPoint> &points, TSymmetry symmetry);

// Sets the pixels (black or white) that lie inside the picture; returns the
// rectangle of the pixels set (clipped, empty when none).
TPixelRect SetPixels(TPicture &picture, const std::vector<TPixelPoint> &points, bool black);

// The pixels of the line from a to b, both included, in order from a:
// Bresenham's line, so that a line and its reverse cover the same pixels and
// lines at 1:1, 2:1 and 3:1 make even steps.
std::vector<TPixelPoint> LinePoints(TPixelPoint a, TPixelPoint b);
// The end point b moved to the nearest end from a of a line at 0, 45 or 90
// degrees or at the even 2:1 and 3:1 steps (and their mirrors in every
// octant). A 0, 45 or 90 degree line keeps b's extent along the main axis; a
// 2:1 or 3:1 line takes the nearest whole number of steps, so that its
// extent is a multiple of 2 or 3 and LinePoints gives every step the same
// length (21 rows of exactly 2 pixels, never a lone pixel in one row).
TPixelPoint ConstrainedEnd(TPixelPoint a, TPixelPoint b);
// A stroke's points (successive pixels each a neighbour of the one before,
// 8-connected) without the corner pixel of each L-shaped step, so that a
// freehand line is one pixel thin.
std::vector<TPixelPoint> PixelPerfect(const std::vector<TPixelPoint> &stroke);

// The corner b moved so that the rectangle from a to b is a square, as large
// as the larger side, in b's direction from a.
TPixelPoint SquareCorner(TPixelPoint a, TPixelPoint b);
// The rectangle centred on pixel c with one corner at b.
TPixelRect RectFromCentre(TPixelPoint c, TPixelPoint b);

// A rectangle's outline or its whole area.
std::vector<TPixelPoint> RectanglePoints(TPixelRect r, bool filled);
// The ellipse inscribed in the rectangle (Zingl's algorithm), symmetric at
// odd and even sizes alike: its outline, one pixel thin and 8-connected, or
// its whole area. A rectangle one pixel wide or high gives a line.
std::vector<TPixelPoint> EllipsePoints(TPixelRect box, bool filled);

// Flood fill from start: every pixel of start's colour connected to it (by
// its 4 edge neighbours, or its 8 neighbours) becomes the given colour.
// Returns the rectangle of the pixels changed (empty when start already has
// that colour or lies outside).
enum class TConnectivity { Four, Eight };
TPixelRect FloodFill(TPicture &picture, TPixelPoint start, bool black, TConnectivity connectivity);

// The fill patterns of Fill and the filled shapes, as 8 x 8 tiles aligned to
// the picture's top-left pixel: whether a pixel takes the fill's colour
// depends only on its place, so that fills side by side meet seamlessly.
//   Solid        every pixel
//   Grey12 ...   ordered greys of 12.5, 25, 50 and 75 %: the pixels whose
//   Grey75       4 x 4 Bayer threshold (0 8 2 10 / 12 4 14 6 / 3 11 1 9 /
//                15 7 13 5, at x % 4, y % 4) is below 2, 4, 8 or 12
//   Horizontal   every fourth row (y % 4 == 0)
//   Diagonal     rising lines (x + y) % 4 == 0
//   Dots         one pixel in each 4 x 4 square (x % 4 == 0 and y % 4 == 0)
//   Checks       4 x 4 squares alternating, the top-left one filled
enum class TPattern { Solid, Grey12, Grey25, Grey50, Grey75, Horizontal, Diagonal, Dots, Checks };
inline constexpr int PatternCount = 9;
bool PatternBit(TPattern pattern, int x, int y);
// As FloodFill, the pixels reached taking the colour where the pattern has a
// bit and the other colour elsewhere. Which pixels are reached is decided
// before any changes, so a pattern's holes do not leak the fill.
TPixelRect PatternFill(TPicture &picture, TPixelPoint start, bool black, TConnectivity connectivity,
                       TPattern pattern);
// Sets the points to the colour where the pattern has a bit, else to the other colour.
TPixelRect SetPatternPixels(TPicture &picture, const std::vector<TPixelPoint> &points, bool black,
                            TPattern pattern);

// The Pencil's and the Eraser's brush: 1 to 5 pixels across, square or round.
// A brush of an even size has one more pixel to the right and below its
// pixel than to the left and above. The round ones are
//   3: .#.   4: .##.   5: .###.
//      ###      ####      #####
//      .#.      ####      #####
//               .##.      #####
//                         .###.
// (1 and 2 are the same as square).
enum class TBrushShape { Square, Round };
struct TBrush {
    int Size = 1;
    TBrushShape Shape = TBrushShape::Square;
    bool operator==(const TBrush &) const = default;
};
inline constexpr int MinBrushSize = 1;
inline constexpr int MaxBrushSize = 5;
// The pixels the brush covers when its pixel is at p (sizes outside 1 to 5 are brought within).
std::vector<TPixelPoint> BrushPoints(TPixelPoint p, TBrush brush);

// The grid point nearest to p: both coordinates whole multiples of the
// spacing (halfway rounds up); a spacing below 1 leaves p as it is.
TPixelPoint SnappedToGrid(TPixelPoint p, int spacing);

// Whole-picture commands.
void Clear(TPicture &picture); // all white
void Invert(TPicture &picture);
void FlipHorizontal(TPicture &picture); // left and right swap
void FlipVertical(TPicture &picture);   // top and bottom swap
void Rotate180(TPicture &picture);
// Moves every pixel by (dx, dy), what leaves one side coming back in at the other.
void Shift(TPicture &picture, int dx, int dy);
// A quarter turn to the left (anticlockwise) or right about the picture's
// middle. The turned drawing is 140 wide and 160 high: it is cut to the
// picture, its top and bottom 10 rows lost, and white fills the 10 columns
// at either side.
void RotateLeft(TPicture &picture);
void RotateRight(TPicture &picture);

// A rectangular piece of a picture, for the selection: Width x Height pixels,
// row by row, true for black.
struct TPixelBlock {
    int Width = 0;
    int Height = 0;
    std::vector<bool> Pixels;

    bool At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
    bool operator==(const TPixelBlock &) const = default;
};
// The pixels of r (clipped to the picture).
TPixelBlock CopyBlock(const TPicture &picture, TPixelRect r);
// Sets every pixel of r (clipped) to the colour.
void FillRect(TPicture &picture, TPixelRect r, bool black);
// Puts the block with its top-left pixel at `at`; the parts off the picture
// are dropped. With white transparent only its black pixels are put: what lies
// under its white ones shows through.
void PasteBlock(TPicture &picture, const TPixelBlock &block, TPixelPoint at, bool whiteTransparent = false);
// Edit > Repeat: count copies of the block, the first moved by (dx, dy) from
// `from`, each following one moved as much again from the one before; the
// parts off the picture are dropped. Returns the rectangle the last copy
// covers (possibly reaching off the picture).
TPixelRect RepeatBlock(TPicture &picture, const TPixelBlock &block, TPixelPoint from, int count, int dx,
                       int dy, bool whiteTransparent);

// The Picture commands on a block (the selected pixels); Shift wraps within
// the block. A quarter turn makes a Width x Height block Height x Width.
// Named apart from the picture's commands, so that either can be passed by
// name where a function is expected.
void ClearBlock(TPixelBlock &block);
void InvertBlock(TPixelBlock &block);
void FlipBlockHorizontal(TPixelBlock &block);
void FlipBlockVertical(TPixelBlock &block);
void RotateBlock180(TPixelBlock &block);
void RotateBlockLeft(TPixelBlock &block);
void RotateBlockRight(TPixelBlock &block);
void ShiftBlock(TPixelBlock &block, int dx, int dy);
// The top-left pixel of a width x height block centred on r. Where the
// centres cannot meet exactly (the sizes differ by an odd number), a larger
// block lies half a pixel towards the bottom-right and a smaller one half a
// pixel towards the top-left, so that turning a block a quarter and back
// brings it to where it was.
TPixelPoint CentredOn(TPixelRect r, int width, int height);

// The rectangle of the pixels that differ between a and b (empty when none).
TPixelRect Difference(const TPicture &a, const TPicture &b);

} // namespace PictureOps
