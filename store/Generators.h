#pragma once
// Templates drawn in one go: ruled lines, a grid, a dot grid, a checklist, a
// month calendar and storyboard frames, each into a rectangle of a drawing
// (the whole drawing or the selection). Plain functions beside the drawing
// operations, so that the drawing editor and the tool draw the same pixels
// from the same parameters.
//
// Every generator works on the area's own coordinates: (0, 0) is the area's
// top-left pixel, W and H its width and height. It draws ink only (black
// pixels); what lies beneath shows through between them. Lines are one pixel
// thin. Nothing is ever drawn outside the area, whatever the parameters: each
// parameter is first brought within its bounds (Bounded below, the bounds
// written beside each field), and where the area is too small for what is
// asked, the part that does not fit is left out as each rule below says.
//
// The same parameters and the same area size always give the same pixels:
// nothing depends on the clock, the locale or the machine. Texts (a
// calendar's names) come from the caller, already in the user's language.
//
// Sharing pixels among cells ("spread"): n parts over the span from a to b
// are cut at a + floor(i x (b - a) / n) for i = 0 to n, so the first cut is
// at a, the last at b, and the parts differ in size by at most one pixel, the
// larger ones spread along the span as evenly as whole pixels allow.

#include "PictureOps.h"
#include "PixelText.h"

#include <array>
#include <string>
#include <variant>

namespace Generators {

// Lined paper. Rules lie on the rows First, First + Spacing, First +
// 2 x Spacing, ... while inside the area; each runs from column LeftMargin to
// column W - 1 - RightMargin (no rule at all when the margins leave no
// column). Dotted: every other pixel, dashed: 4 pixels on and 2 off, both
// counted from the rule's first pixel, which is always black.
enum class TRuleStyle { Solid, Dotted, Dashed };
struct TLines {
    int Spacing = 12;    // 2 to 140
    int First = 17;      // 0 to 139: room for a title above the first rule
    int LeftMargin = 0;  // 0 to 159
    int RightMargin = 0; // 0 to 159
    TRuleStyle Style = TRuleStyle::Solid;
    bool operator==(const TLines &) const = default;
};

// A table of cells, by their count or by their size.
//
// By count: the rows spread over the span from row 0 to row H - 1 (the
// columns likewise over the width): a line at each cut, so the outer lines lie
// on the area's edges and each cell is as large as the others or one pixel
// larger. By size: a line every CellWidth columns (CellHeight rows) from the
// area's left (top) edge, as many whole cells as fit; the pixels left over at
// the right and the bottom stay white; an area smaller than one cell gets no
// grid.
//
// A header row takes the HeaderHeight rows from the top line to a line of
// its own (the header's line, at row HeaderHeight, or at the last row where
// the area is not that tall); the other rows divide what lies below it, from
// the header's line on, as above. A header column likewise at the left. The
// lines between the columns pass through the header row, and the lines
// between the rows through the header column. Without the frame the outer
// lines are left out; the others stay where they were. Horizontal lines run
// from the first to the last column line, vertical lines from the first to
// the last row line (all the area, by count).
enum class TGridMode { Count, CellSize };
struct TGrid {
    TGridMode Mode = TGridMode::Count;
    int Rows = 7;        // 1 to 70
    int Columns = 8;     // 1 to 80
    int CellWidth = 16;  // 2 to 160: column lines apart, by size
    int CellHeight = 16; // 2 to 140: row lines apart, by size
    bool HeaderRow = false;
    int HeaderHeight = 12; // 2 to 139
    bool HeaderColumn = false;
    int HeaderWidth = 24; // 2 to 159
    bool Frame = true;
    bool operator==(const TGrid &) const = default;
};

// A dot grid for handwriting: a dot at (OffsetX + i x Spacing, OffsetY + j x
// Spacing) for every i, j that falls inside the area.
struct TDots {
    int Spacing = 8; // 2 to 80
    int OffsetX = 3; // 0 to Spacing - 1
    int OffsetY = 3; // 0 to Spacing - 1
    bool operator==(const TDots &) const = default;
};

// A to-do list: Rows rows spread over the height (each row as tall as the
// others or one pixel taller, the taller ones spread), each with a box to
// tick. The row's last pixel row holds its rule when Rule is on; the box is a
// square outline BoxSize pixels wide, cut to the smallest row's height above
// its rule, and to the width; with less than 3 pixels it is left out. Every
// box lies at the same place within its row, so the boxes line up: its top is
// (smallest row's height above the rule - box) / 2 rows below the row's top,
// its left that many columns from the area's left, but at most 2. The rule
// runs from the third column after the box (from column 0 without a box) to
// the area's right edge: a line to write on. More rows than the area has
// pixel rows are as many rows as it has.
struct TChecklist {
    int Rows = 10;   // 1 to 70
    int BoxSize = 7; // 3 to 40
    bool Rule = true;
    bool operator==(const TChecklist &) const = default;
};

// A month as a calendar page. Above it, where Title is not empty, the title
// in the font (bold where the font has a bold face), centred on the area's
// width (cut to the characters that fit), with one blank row under it. Below,
// the grid of the month: by count, 7 columns and as many week rows as the
// month needs (4 to 6), with the frame and a header row for the weekday
// names LineHeight + 3 rows high; the rows and columns spread over what the
// title leaves (TGrid's rules).
//
// Each weekday's name is centred in its header cell, 2 rows below the grid's
// top line, cut to the longest beginning of it whose width leaves a pixel free
// either side within the cell. Each day's number stands 2 pixels right of and
// below its box's top-left line crossing, in the plain face, and is left out
// where it is not at least 2 pixels narrower than the box's inside. Names and
// numbers are cut to the inside of their cells: no ink ever touches a line.
// The first column is FirstWeekday; the days before the 1st and after the
// last are empty boxes. Dates are Gregorian, also before 1582.
struct TCalendar {
    int Year = 2025;      // 1 to 9999
    int Month = 1;        // 1 to 12
    int FirstWeekday = 1; // 1 Monday to 7 Sunday
    // Monday first; each at most MaxNameLength characters (longer ones are cut).
    std::array<std::u32string, 7> WeekdayNames{U"Mo", U"Tu", U"We", U"Th", U"Fr", U"Sa", U"Su"};
    std::u32string Title;                        // at most MaxTitleLength characters
    const PixelText::TPixelFont *Font = nullptr; // nullptr: the first of PixelText::Fonts()
    bool operator==(const TCalendar &) const = default;
};
inline constexpr std::size_t MaxNameLength = 16;
inline constexpr std::size_t MaxTitleLength = 40;

// Storyboard frames: Rows x Columns rectangles (outlines), Gap white pixels
// apart, filling the area edge to edge. Along each axis the frames spread
// over what the gaps leave (W - (Columns - 1) x Gap columns), each as large as
// the others or one pixel larger. Where the gaps leave less than a pixel per
// frame, the gap shrinks to what leaves each frame one pixel; an area with
// fewer pixels than frames gets none along that axis. With Caption on, each
// frame has a caption rule across it CaptionHeight rows above its bottom line,
// where that leaves at least one row inside the frame above the rule.
struct TFrames {
    int Rows = 3;    // 1 to 35
    int Columns = 2; // 1 to 40
    int Gap = 4;     // 0 to 40
    bool Caption = true;
    int CaptionHeight = 10; // 2 to 70
    bool operator==(const TFrames &) const = default;
};

using TGenerator = std::variant<TLines, TGrid, TDots, TChecklist, TCalendar, TFrames>;

// Each parameter brought within its bounds: a value below its least is the
// least, above its most the most; a style or mode outside its enumeration is
// the first one; a calendar's missing font is the first font, its texts cut.
TLines Bounded(TLines lines);
TGrid Bounded(TGrid grid);
TDots Bounded(TDots dots);
TChecklist Bounded(TChecklist checklist);
TCalendar Bounded(TCalendar calendar);
TFrames Bounded(TFrames frames);
TGenerator Bounded(const TGenerator &generator);

// The generator's ink for an area of width x height pixels (each brought to
// 0 to the drawing's size), true where black; the parameters bounded first.
PictureOps::TPixelBlock Generate(const TGenerator &generator, int width, int height);

// Draws the generator's ink black into the area of the picture (clipped to
// the picture); the other pixels keep their colour. Returns the area drawn
// into (empty when it lies outside the picture).
TPixelRect Draw(TPicture &picture, TPixelRect area, const TGenerator &generator);

// The calendar's arithmetic (Gregorian, years 1 to 9999): the weekday of a
// date, 1 Monday to 7 Sunday, and the days of a month.
int Weekday(int year, int month, int day);
int DaysInMonth(int year, int month);
// The week rows a month takes when its weeks start on firstWeekday (1 to 7).
int WeekRows(int year, int month, int firstWeekday);

} // namespace Generators
