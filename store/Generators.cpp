/*
 * Turns the parameters of a template into the black pixels of one area and copies them into a
 * picture. Draw clips the area and passes its size to Generate, which bounds the parameters, picks
 * the drawing function for their kind and lets it write into a TInk, the pixel block that is
 * handed back at the end. The drawing functions lay out positions as lists of cuts made by spread
 * or every, and the calendar reuses the grid's layout and lines. They count on bounded parameters
 * and on an area of at least one pixel, so they are reached through Generate. No state outlives a
 * call.
 */
#include "Generators.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Generators {

using PictureOps::TPixelBlock;

namespace {

// The ink of an area, every write checked against its size: whatever a
// generator works out, nothing lands outside the block.
class TInk {
public:
    TInk(int width, int height)
        : m_block{width, height,
                  std::vector<bool>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))} {}

    int Width() const { return m_block.Width; }
    int Height() const { return m_block.Height; }
    void Dot(int x, int y) {
        // The test has to come before the index is worked out: a negative x with a valid y would
        // otherwise land in the row above.
        if (x >= 0 && x < m_block.Width && y >= 0 && y < m_block.Height)
            m_block.Pixels[static_cast<std::size_t>(y) * m_block.Width + x] = true;
    }
    void Row(int y, int x0, int x1) {
        // The ends are cut to the block before the loop, so a span reaching far outside costs no
        // more than the block's width. A row outside the block is turned away by Dot, and x0
        // greater than x1 draws nothing.
        for (int x = std::max(x0, 0); x <= std::min(x1, m_block.Width - 1); ++x)
            Dot(x, y);
    }
    void Column(int x, int y0, int y1) {
        for (int y = std::max(y0, 0); y <= std::min(y1, m_block.Height - 1); ++y)
            Dot(x, y);
    }
    void Outline(int left, int top, int right, int bottom) {
        Row(top, left, right);
        Row(bottom, left, right);
        Column(left, top, bottom);
        Column(right, top, bottom);
    }
    // A text's ink with its top-left at (x, y), only where it falls inside clip.
    void Text(const TPixelBlock &ink, int x, int y, TPixelRect clip) {
        for (int row = 0; row < ink.Height; ++row)
            for (int column = 0; column < ink.Width; ++column)
                if (ink.At(column, row) && clip.Contains({x + column, y + row}))
                    Dot(x + column, y + row);
    }
    // Moves the pixels out, so it must be the last call on the ink.
    TPixelBlock Take() { return std::move(m_block); }

private:
    TPixelBlock m_block;
};

// The cuts of n parts over the span from a to b (see "spread" in the header).
std::vector<int> spread(int a, int b, int parts) {
    // Gives parts + 1 cuts, the start of each part and the end of the last; parts must be at least
    // 1. From 0 to 10 in 4 parts gives 0, 2, 5, 7, 10. With more parts than pixels cuts repeat: 0
    // to 2 in 4 parts gives 0, 0, 1, 1, 2.
    std::vector<int> cuts;
    cuts.reserve(static_cast<std::size_t>(parts) + 1);
    for (int i = 0; i <= parts; ++i)
        cuts.push_back(a + static_cast<int>(static_cast<long long>(i) * (b - a) / parts));
    return cuts;
}

// Lines every `size` pixels from a on, as far as b: the lines of the whole cells that fit.
std::vector<int> every(int a, int b, int size) {
    // The loop ends only because size is positive, which Bounded ensures by its least of 2. From 0
    // to 20 by 8 gives 0, 8, 16; the 4 pixels left over get no line.
    std::vector<int> cuts;
    for (int at = a; at <= b; at += size)
        cuts.push_back(at);
    return cuts;
}

// The line positions of one axis of a grid over `length` pixels: by count or
// by size, after a header of `header` pixels where there is one.
std::vector<int> gridAxis(int length, bool byCount, int count, int size, bool withHeader, int header) {
    // The cells start at the header's line, and the area's edge is put in front afterwards. For 50
    // pixels by size 8 with a header of 24, every gives 24, 32, 40, 48 and the result is 0, 24,
    // 32, 40, 48. By count, a header makes it count + 2 positions, which drawCalendar relies on.
    const int last = length - 1;
    const int start = withHeader ? std::min(header, last) : 0;
    std::vector<int> cuts = byCount ? spread(start, last, count) : every(start, last, size);
    // A single cut means that not one whole cell fits. A header still keeps its two lines: 30
    // pixels by size 8 with a header of 24 gives 0, 24. Without a header the empty list makes
    // drawGrid draw nothing at all.
    if (!byCount && cuts.size() < 2)
        return withHeader ? std::vector<int>{0, start} : std::vector<int>{};
    if (withHeader)
        cuts.insert(cuts.begin(), 0);
    return cuts;
}

// The first and last position on each axis are the outer lines, which drawGrid treats as the
// frame. With a header the second position is the header's own line.
struct TGridLines {
    std::vector<int> Columns; // x of each vertical line, left to right
    std::vector<int> Rows;    // y of each horizontal line, top to bottom
};

TGridLines gridLines(const TGrid &grid, int width, int height) {
    const bool byCount = grid.Mode == TGridMode::Count;
    return {gridAxis(width, byCount, grid.Columns, grid.CellWidth, grid.HeaderColumn, grid.HeaderWidth),
            gridAxis(height, byCount, grid.Rows, grid.CellHeight, grid.HeaderRow, grid.HeaderHeight)};
}

// The grid's lines drawn with their top-left at (0, top).
void drawGrid(TInk &ink, const TGridLines &lines, bool frame, int top) {
    const std::vector<int> &xs = lines.Columns;
    const std::vector<int> &ys = lines.Rows;
    // An axis without lines leaves the other one nothing to run between, and front and back need a
    // list that is not empty.
    if (xs.empty() || ys.empty())
        return;
    for (std::size_t i = 0; i < ys.size(); ++i)
        if (frame || (i != 0 && i != ys.size() - 1))
            ink.Row(top + ys[i], xs.front(), xs.back());
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (frame || (i != 0 && i != xs.size() - 1))
            ink.Column(xs[i], top + ys.front(), top + ys.back());
}

void drawLines(TInk &ink, const TLines &lines) {
    const int x0 = lines.LeftMargin;
    const int x1 = ink.Width() - 1 - lines.RightMargin;
    for (int y = lines.First; y < ink.Height(); y += lines.Spacing)
        for (int x = x0; x <= x1; ++x) {
            // The pattern is counted from the margin, not from the area's edge, so it moves with
            // the margin: dashed with a LeftMargin of 3, columns 3 to 6 are black, 7 and 8 stay
            // blank and 9 is black again.
            const int along = x - x0;
            const bool on = lines.Style == TRuleStyle::Solid    ? true
                            : lines.Style == TRuleStyle::Dotted ? along % 2 == 0
                                                                : along % 6 < 4;
            if (on)
                ink.Dot(x, y);
        }
}

void drawDots(TInk &ink, const TDots &dots) {
    for (int y = dots.OffsetY; y < ink.Height(); y += dots.Spacing)
        for (int x = dots.OffsetX; x < ink.Width(); x += dots.Spacing)
            ink.Dot(x, y);
}

void drawChecklist(TInk &ink, const TChecklist &list) {
    const int height = ink.Height();
    const int width = ink.Width();
    const int rows = std::min(list.Rows, height);
    if (rows <= 0 || width <= 0)
        return;
    const std::vector<int> tops = spread(0, height, rows);
    // height / rows is the height of the smallest row, so one box size and one gap suit every row.
    // For 140 pixel rows, 9 list rows, a rule and a box of 7: space is 15 - 1 = 14, gap 3, left 2,
    // the box fills columns 2 to 8 and the rule starts at column 11.
    const int space = height / rows - (list.Rule ? 1 : 0);
    int box = std::min({list.BoxSize, space, width});
    // An outline under 3 pixels wide has no blank inside to tick. The 0 also sends the rule back
    // to column 0.
    if (box < 3)
        box = 0;
    const int gap = box > 0 ? (space - box) / 2 : 0;
    const int left = std::min(gap, 2);
    const int ruleFrom = box > 0 ? left + box + 2 : 0;
    for (int i = 0; i < rows; ++i) {
        const int top = tops[static_cast<std::size_t>(i)];
        if (box > 0)
            ink.Outline(left, top + gap, left + box - 1, top + gap + box - 1);
        // The next row's top less one is this row's last pixel row. The last list row has such a
        // neighbour too, since spread returns one cut more than there are rows.
        if (list.Rule)
            ink.Row(tops[static_cast<std::size_t>(i) + 1] - 1, ruleFrom, width - 1);
    }
}

// The longest beginning of the text no wider than room, drawn.
PixelText::TRenderedText fitted(std::u32string_view text, const PixelText::TTextStyle &style, int room) {
    // The text is laid out once to measure it and only the part that fits is rendered. The caret
    // at length + 1 tells how wide the text would be with one more character, so the loop stops
    // before the first character that would pass room.
    const PixelText::TTextLayout whole = PixelText::LayOutText(text, style);
    const std::vector<int> &carets = whole.Lines.front().Carets;
    std::size_t length = 0;
    while (length + 1 < carets.size() && carets[length + 1] <= room)
        ++length;
    return PixelText::RenderText(text.substr(0, length), style);
}

int textWidth(const PixelText::TTextLayout &layout) {
    const std::vector<int> &carets = layout.Lines.front().Carets;
    return carets.back() - carets.front();
}

void drawCalendar(TInk &ink, const TCalendar &calendar) {
    // Font is dereferenced without a test: Bounded has put the first font in place of a null one.
    const PixelText::TPixelFont &font = *calendar.Font;
    const int lineHeight = font.LineHeight();
    const int width = ink.Width();
    const TPixelRect area{0, 0, width, ink.Height()};
    int top = 0;
    if (!calendar.Title.empty()) {
        const PixelText::TTextStyle bold{&font, font.HasBold(), PixelText::TAlign::Left};
        const PixelText::TRenderedText title = fitted(calendar.Title, bold, width);
        ink.Text(title.Ink, (width - textWidth(title.Layout)) / 2, 0, area);
        top = lineHeight + 1;
    }
    const int weeks = WeekRows(calendar.Year, calendar.Month, calendar.FirstWeekday);
    TGrid grid;
    grid.Rows = weeks;
    grid.Columns = 7;
    grid.HeaderRow = true;
    // The header's rows add up as the grid's top line, a blank row, the name's lineHeight rows and
    // another blank row, with the header's line following at lineHeight + 3. The names are drawn
    // at ys[0] + 2 to match.
    grid.HeaderHeight = lineHeight + 3;
    const int gridHeight = ink.Height() - top;
    // A tall title font can use up the whole area; the title then stands alone and no grid is laid
    // out over a height of zero or less.
    if (gridHeight <= 0)
        return;
    const TGridLines lines = gridLines(grid, width, gridHeight);
    drawGrid(ink, lines, true, top);
    const std::vector<int> &xs = lines.Columns;
    const std::vector<int> &ys = lines.Rows;
    // The inside of the cell between the column lines c, c + 1 and the row lines r, r + 1.
    const auto inside = [&](std::size_t c, std::size_t r) {
        // Leaves out the lines on all four sides: column lines at 0 and 22 give a left of 1 and a
        // width of 21. Row 0 is the header, so the weeks are rows 1 to weeks.
        return TPixelRect{xs[c] + 1, top + ys[r] + 1, xs[c + 1] - xs[c] - 1, ys[r + 1] - ys[r] - 1};
    };

    const PixelText::TTextStyle plain{&font, false, PixelText::TAlign::Left};
    for (std::size_t c = 0; c < 7; ++c) {
        const TPixelRect cell = inside(c, 0);
        // Turns a column into an index in the list that starts with Monday. With FirstWeekday 7,
        // column 0 gives 6, Sunday, and column 1 wraps to 0, Monday.
        const auto weekday = (static_cast<std::size_t>(calendar.FirstWeekday) - 1 + c) % 7;
        const PixelText::TRenderedText name = fitted(calendar.WeekdayNames[weekday], plain, cell.Width - 2);
        ink.Text(name.Ink, cell.Left + (cell.Width - textWidth(name.Layout)) / 2, top + ys[0] + 2, cell);
    }

    // The empty boxes before the 1st; the + 7 keeps the remainder from going negative. March 2025
    // begins on a Saturday (6), so with Monday first the offset is 5, and the 31st has index 35:
    // column 0 of week row 6.
    const int offset = (Weekday(calendar.Year, calendar.Month, 1) - calendar.FirstWeekday + 7) % 7;
    const int days = DaysInMonth(calendar.Year, calendar.Month);
    for (int day = 1; day <= days; ++day) {
        const int index = offset + day - 1;
        // The + 1 steps over the header row. The row stays within the grid because WeekRows rounds
        // up from the same offset; the two calculations must stay alike.
        const TPixelRect cell =
            inside(static_cast<std::size_t>(index % 7), static_cast<std::size_t>(index / 7 + 1));
        std::u32string digits;
        for (const char digit : std::to_string(day))
            digits += static_cast<char32_t>(digit);
        const PixelText::TRenderedText number = PixelText::RenderText(digits, plain);
        if (textWidth(number.Layout) <= cell.Width - 2)
            ink.Text(number.Ink, cell.Left + 1, cell.Top + 1, cell);
    }
}

// The frames' first and last pixel along one axis of `length` pixels.
std::vector<std::pair<int, int>> frameSpans(int length, int count, int gap) {
    if (length < count)
        return {};
    // Guards the division for a single frame, which has no gap to shrink. With 10 pixels, 4 frames
    // and a gap of 4, the gap becomes 6 / 3 = 2 and the frames are one pixel each at 0, 3, 6 and
    // 9.
    if (count > 1)
        gap = std::min(gap, (length - count) / (count - 1));
    // Spreads the frames as if they touched, then moves frame i along by i gaps. For 160 pixels, 3
    // frames and a gap of 4, the cuts are 0, 50, 101, 152 and the spans 0 to 49, 54 to 104 and 109
    // to 159.
    const std::vector<int> cuts = spread(0, length - (count - 1) * gap, count);
    std::vector<std::pair<int, int>> spans;
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        spans.emplace_back(cuts[at] + i * gap, cuts[at + 1] + i * gap - 1);
    }
    return spans;
}

void drawFrames(TInk &ink, const TFrames &frames) {
    for (const auto &[top, bottom] : frameSpans(ink.Height(), frames.Rows, frames.Gap))
        for (const auto &[left, right] : frameSpans(ink.Width(), frames.Columns, frames.Gap)) {
            ink.Outline(left, top, right, bottom);
            const int rule = bottom - frames.CaptionHeight;
            if (frames.Caption && rule >= top + 2)
                ink.Row(rule, left, right);
        }
}

int bounded(int value, int least, int most) {
    return std::clamp(value, least, most);
}

constexpr int Width = PictureOps::Width;
constexpr int Height = PictureOps::Height;

} // namespace

TLines Bounded(TLines lines) {
    lines.Spacing = bounded(lines.Spacing, 2, Height);
    lines.First = bounded(lines.First, 0, Height - 1);
    lines.LeftMargin = bounded(lines.LeftMargin, 0, Width - 1);
    lines.RightMargin = bounded(lines.RightMargin, 0, Width - 1);
    if (lines.Style != TRuleStyle::Dotted && lines.Style != TRuleStyle::Dashed)
        lines.Style = TRuleStyle::Solid;
    return lines;
}

TGrid Bounded(TGrid grid) {
    if (grid.Mode != TGridMode::CellSize)
        grid.Mode = TGridMode::Count;
    grid.Rows = bounded(grid.Rows, 1, Height / 2);
    grid.Columns = bounded(grid.Columns, 1, Width / 2);
    grid.CellWidth = bounded(grid.CellWidth, 2, Width);
    grid.CellHeight = bounded(grid.CellHeight, 2, Height);
    grid.HeaderHeight = bounded(grid.HeaderHeight, 2, Height - 1);
    grid.HeaderWidth = bounded(grid.HeaderWidth, 2, Width - 1);
    return grid;
}

TDots Bounded(TDots dots) {
    // Spacing has to be bounded first, as it sets the limit of both offsets. An offset too large
    // is cut, not wrapped: 9 with a spacing of 8 becomes 7.
    dots.Spacing = bounded(dots.Spacing, 2, Width / 2);
    dots.OffsetX = bounded(dots.OffsetX, 0, dots.Spacing - 1);
    dots.OffsetY = bounded(dots.OffsetY, 0, dots.Spacing - 1);
    return dots;
}

TChecklist Bounded(TChecklist checklist) {
    checklist.Rows = bounded(checklist.Rows, 1, Height / 2);
    checklist.BoxSize = bounded(checklist.BoxSize, 3, 40);
    return checklist;
}

TCalendar Bounded(TCalendar calendar) {
    calendar.Year = bounded(calendar.Year, 1, 9999);
    calendar.Month = bounded(calendar.Month, 1, 12);
    calendar.FirstWeekday = bounded(calendar.FirstWeekday, 1, 7);
    for (std::u32string &name : calendar.WeekdayNames)
        name.resize(std::min(name.size(), MaxNameLength));
    calendar.Title.resize(std::min(calendar.Title.size(), MaxTitleLength));
    if (!calendar.Font)
        calendar.Font = PixelText::Fonts().front();
    return calendar;
}

TFrames Bounded(TFrames frames) {
    frames.Rows = bounded(frames.Rows, 1, 35);
    frames.Columns = bounded(frames.Columns, 1, 40);
    frames.Gap = bounded(frames.Gap, 0, 40);
    frames.CaptionHeight = bounded(frames.CaptionHeight, 2, 70);
    return frames;
}

TGenerator Bounded(const TGenerator &generator) {
    // Overload resolution picks the Bounded for the kind held. A new kind needs an overload of its
    // own: without one its parameters would convert back to TGenerator and this function would
    // call itself without end.
    return std::visit([](const auto &parameters) { return TGenerator{Bounded(parameters)}; }, generator);
}

TPixelBlock Generate(const TGenerator &generator, int width, int height) {
    TInk ink(bounded(width, 0, Width), bounded(height, 0, Height));
    // An empty area must leave here, since the grid's layout takes the last pixel to be at length
    // - 1 and needs that to be 0 or more.
    if (ink.Width() == 0 || ink.Height() == 0)
        return ink.Take();
    // The bounded copy is kept in a variable because the get_if pointers below point into it. A
    // kind missing from this chain would give a blank block.
    const TGenerator parameters = Bounded(generator);
    if (const auto *lines = std::get_if<TLines>(&parameters))
        drawLines(ink, *lines);
    else if (const auto *grid = std::get_if<TGrid>(&parameters))
        drawGrid(ink, gridLines(*grid, ink.Width(), ink.Height()), grid->Frame, 0);
    else if (const auto *dots = std::get_if<TDots>(&parameters))
        drawDots(ink, *dots);
    else if (const auto *checklist = std::get_if<TChecklist>(&parameters))
        drawChecklist(ink, *checklist);
    else if (const auto *calendar = std::get_if<TCalendar>(&parameters))
        drawCalendar(ink, *calendar);
    else if (const auto *frames = std::get_if<TFrames>(&parameters))
        drawFrames(ink, *frames);
    return ink.Take();
}

TPixelRect Draw(TPicture &picture, TPixelRect area, const TGenerator &generator) {
    const TPixelRect inside = PictureOps::Clipped(area);
    if (inside.Empty())
        return {};
    // The template is laid out for the clipped size, not cut out of a larger one: an area partly
    // outside the picture gets whole cells or frames in the part that is left.
    const TPixelBlock ink = Generate(generator, inside.Width, inside.Height);
    for (int y = 0; y < ink.Height; ++y)
        for (int x = 0; x < ink.Width; ++x)
            if (ink.At(x, y))
                SetPixel(picture, inside.Left + x, inside.Top + y, true);
    return inside;
}

// Sakamoto's method: the year counted from March, so that a leap day falls at its end.
int Weekday(int year, int month, int day) {
    static constexpr int monthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    year = bounded(year, 1, 9999);
    month = bounded(month, 1, 12);
    day = bounded(day, 1, 31);
    // January and February count as the end of the year before. For 1 January 2025 the sum is 2024
    // + 506 - 20 + 5 + 0 + 1 = 2516, which leaves 3, Wednesday.
    if (month < 3)
        --year;
    const int sunday0 = (year + year / 4 - year / 100 + year / 400 + monthOffset[month - 1] + day) % 7;
    // The remainder has Sunday as 0, while the callers count Monday as 1 to Sunday as 7.
    return sunday0 == 0 ? 7 : sunday0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = bounded(month, 1, 12);
    // Century years are leap years only when divisible by 400: February has 29 days in 2000 but 28
    // in 1900.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int WeekRows(int year, int month, int firstWeekday) {
    const int offset = (Weekday(year, month, 1) - bounded(firstWeekday, 1, 7) + 7) % 7;
    // Adding 6 rounds the division up to whole weeks. February 2021 starts on a Monday, so with
    // Monday first it takes (0 + 28 + 6) / 7 = 4 rows; an offset of 6 with 31 days takes 43 / 7 =
    // 6, the most there can be.
    return (offset + DaysInMonth(year, month) + 6) / 7;
}

} // namespace Generators
