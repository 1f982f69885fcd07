// The template generators: each one's pixels for parameter sets in small
// areas, written out as rows of text ('#' black, '.' white) and compared
// whole; each one's defaults over the whole drawing against a plain statement
// of where its lines go; a calendar for months starting on every weekday;
// drawing into a selection; and parameters and areas far out of bounds.

#include "Generators.h"
#include "PixelRows.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <climits>
#include <functional>

using namespace Generators;
using PictureOps::TPixelBlock;

Q_DECLARE_METATYPE(Generators::TGenerator)
Q_DECLARE_METATYPE(std::function<bool(int, int)>)

namespace {

using TBlackAt = std::function<bool(int, int)>;

const PixelText::TPixelFont &font(const char *id) {
    return *PixelText::FindFont(id);
}

// The picture's pixels in r as rows of text.
QStringList rowsIn(const TPicture &picture, TPixelRect r) {
    return PixelRows(PictureOps::CopyBlock(picture, r));
}

// The pixels of the picture that differ from blackAt, listed (at most a few).
QStringList wrongPixels(const TPicture &picture, const TBlackAt &blackAt) {
    QStringList wrong;
    for (int y = 0; y < PictureOps::Height; ++y)
        for (int x = 0; x < PictureOps::Width; ++x)
            if (PixelIsBlack(picture, x, y) != blackAt(x, y) && wrong.size() < 8)
                wrong << QStringLiteral("(%1, %2) should be %3")
                             .arg(x)
                             .arg(y)
                             .arg(blackAt(x, y) ? QStringLiteral("black") : QStringLiteral("white"));
    return wrong;
}

bool among(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

TLines lines(int spacing, int first, int left, int right, TRuleStyle style) {
    return {spacing, first, left, right, style};
}

TGrid grid(int rows, int columns, bool frame) {
    TGrid g;
    g.Rows = rows;
    g.Columns = columns;
    g.Frame = frame;
    return g;
}

TGrid cells(int width, int height, bool frame) {
    TGrid g;
    g.Mode = TGridMode::CellSize;
    g.CellWidth = width;
    g.CellHeight = height;
    g.Frame = frame;
    return g;
}

// The ink of a text in a font, as the calendar draws it.
TPixelBlock textInk(std::u32string_view text, const PixelText::TPixelFont &f, bool bold = false) {
    return PixelText::RenderText(text, {&f, bold && f.HasBold(), PixelText::TAlign::Left}).Ink;
}

int textWidth(std::u32string_view text, const PixelText::TPixelFont &f) {
    return PixelText::LayOutText(text, {&f, false, PixelText::TAlign::Left}).Width;
}

std::u32string digits(int number) {
    std::u32string text;
    for (const char c : std::to_string(number))
        text += static_cast<char32_t>(c);
    return text;
}

// The ink of block r of the picture, and a text's ink placed in a block of r's size.
TPixelBlock inkIn(const TPicture &picture, TPixelRect r) {
    return PictureOps::CopyBlock(picture, r);
}
TPixelBlock placed(const TPixelBlock &ink, int width, int height, int x, int y) {
    TPicture picture{};
    PictureOps::PasteBlock(picture, ink, {x, y});
    return PictureOps::CopyBlock(picture, {0, 0, width, height});
}

} // namespace

class TestGenerators : public QObject {
    Q_OBJECT
private slots:
    // Each generator in a small area: the whole ink, row by row.
    void pixels_data() {
        QTest::addColumn<TGenerator>("generator");
        QTest::addColumn<QStringList>("expected");

        QTest::addRow("lines: solid, from row 1, every 3")
            << TGenerator{lines(3, 1, 0, 0, TRuleStyle::Solid)}
            << QStringList{"......", "######", "......", "......", "######", "......", "......"};
        QTest::addRow("lines: dotted within margins, from the rule's first pixel")
            << TGenerator{lines(4, 0, 1, 1, TRuleStyle::Dotted)}
            << QStringList{".#.#.#..", "........", "........", "........", ".#.#.#.."};
        QTest::addRow("lines: dashed, 4 on and 2 off")
            << TGenerator{lines(5, 2, 0, 0, TRuleStyle::Dashed)}
            << QStringList{"............", "............", "####..####.."};
        QTest::addRow("lines: margins that leave no column")
            << TGenerator{lines(2, 0, 3, 3, TRuleStyle::Solid)} << QStringList{"......", "......"};
        QTest::addRow("lines: spacing and first brought within bounds")
            << TGenerator{lines(0, -5, 0, 0, TRuleStyle::Solid)} << QStringList{"###", "...", "###", "..."};
        QTest::addRow("lines: first rule below the area")
            << TGenerator{lines(2, 10, 0, 0, TRuleStyle::Solid)} << QStringList{"...", "...", "...", "..."};

        QTest::addRow("grid: 2 x 3 with its frame")
            << TGenerator{grid(2, 3, true)}
            << QStringList{"#######", "#.#.#.#", "#######", "#.#.#.#", "#######"};
        QTest::addRow("grid: 2 x 2 without its frame")
            << TGenerator{grid(2, 2, false)}
            << QStringList{"...#...", "...#...", "#######", "...#...", "...#..."};
        // 8 pixels between the outer lines in 3 columns: cut at 0, 2, 5, 8.
        QTest::addRow("grid: the pixels left over spread")
            << TGenerator{grid(1, 3, true)} << QStringList{"#########", "#.#..#..#", "#########"};
        TGrid header = grid(2, 1, true);
        header.HeaderRow = true;
        header.HeaderHeight = 2;
        QTest::addRow("grid: a header row, the rows below it from its line on")
            << TGenerator{header}
            << QStringList{"####", "#..#", "####", "#..#", "#..#", "####", "#..#", "#..#", "####"};
        TGrid column = grid(1, 2, true);
        column.HeaderColumn = true;
        column.HeaderWidth = 3;
        QTest::addRow("grid: a header column")
            << TGenerator{column} << QStringList{"###########", "#..#..#...#", "###########"};
        TGrid tall = header;
        tall.HeaderHeight = 50;
        QTest::addRow("grid: a header taller than the area")
            << TGenerator{tall} << QStringList{"####", "#..#", "#..#", "####"};
        QTest::addRow("grid: by cell size, whole cells, the rest white")
            << TGenerator{cells(3, 2, true)}
            << QStringList{"#######.", "#..#..#.", "#######.", "#..#..#.", "#######.", "........"};
        QTest::addRow("grid: by cell size without the frame")
            << TGenerator{cells(3, 2, false)}
            << QStringList{"...#....", "...#....", "#######.", "...#....", "...#....", "........"};
        QTest::addRow("grid: a cell larger than the area")
            << TGenerator{cells(10, 10, true)} << QStringList{"......", "......", "......"};

        QTest::addRow("dots: every 3, offset 1, 0")
            << TGenerator{TDots{3, 1, 0}} << QStringList{".#..#..", ".......", ".......", ".#..#.."};
        QTest::addRow("dots: an offset past the spacing")
            << TGenerator{TDots{2, 5, 5}} << QStringList{"....", ".#.#", "....", ".#.#"};

        QTest::addRow("checklist: boxes with a line to write on")
            << TGenerator{TChecklist{2, 3, true}}
            << QStringList{"###.....", "#.#.....", "###.....", "........", ".....###",
                           "###.....", "#.#.....", "###.....", "........", ".....###"};
        // A tall row: the box centred in height, but no more than 2 pixels from the left.
        QTest::addRow("checklist: one tall row without a rule")
            << TGenerator{TChecklist{1, 5, false}}
            << QStringList{"..........", "..........", "..........", "..#####...", "..#...#...", "..#...#...",
                           "..#...#...", "..#####...", "..........", "..........", ".........."};
        // Rows of 3, 4 and 4 pixels: no room for a box, rules across.
        QTest::addRow("checklist: rows of uneven height, too low for a box")
            << TGenerator{TChecklist{3, 3, true}}
            << QStringList{"......", "......", "######", "......", "......", "......",
                           "######", "......", "......", "......", "######"};
        QTest::addRow("checklist: more rows than the area has")
            << TGenerator{TChecklist{9, 3, true}} << QStringList{"####", "####", "####", "####"};

        QTest::addRow("frames: two side by side")
            << TGenerator{TFrames{1, 2, 1, false, 10}} << QStringList{"###.###", "#.#.#.#", "###.###"};
        QTest::addRow("frames: a caption rule")
            << TGenerator{TFrames{1, 1, 0, true, 2}}
            << QStringList{"#####", "#...#", "#...#", "#...#", "#####", "#...#", "#####"};
        QTest::addRow("frames: a caption leaving no room above it")
            << TGenerator{TFrames{1, 1, 0, true, 5}}
            << QStringList{"####", "#..#", "#..#", "#..#", "#..#", "####"};
        QTest::addRow("frames: the gap shrinks to leave each frame a pixel")
            << TGenerator{TFrames{1, 3, 10, false, 10}} << QStringList{"#..#..#", "#..#..#", "#..#..#"};
        QTest::addRow("frames: uneven widths, no gap")
            << TGenerator{TFrames{1, 2, 0, false, 10}} << QStringList{"#####", "###.#", "#####"};
        QTest::addRow("frames: more frames than pixels")
            << TGenerator{TFrames{1, 5, 0, false, 10}} << QStringList{"....", "...."};
    }
    void pixels() {
        QFETCH(TGenerator, generator);
        QFETCH(QStringList, expected);
        const int width = static_cast<int>(expected.first().size());
        const int height = static_cast<int>(expected.size());
        QCOMPARE(PixelRows(Generate(generator, width, height)), expected);
    }

    // The defaults over the whole drawing: a useful template each, its lines where a plain
    // statement of the rule puts them.
    void wholeDrawing_data() {
        QTest::addColumn<TGenerator>("generator");
        QTest::addColumn<TBlackAt>("blackAt");
        QTest::addRow("lined paper: a rule every 12 rows from row 17")
            << TGenerator{TLines{}} << TBlackAt([](int, int y) { return y >= 17 && (y - 17) % 12 == 0; });
        // 159 columns in 8 and 139 rows in 7, cut where i x 159 / 8 and i x 139 / 7 fall.
        QTest::addRow("a grid of 7 x 8") << TGenerator{TGrid{}} << TBlackAt([](int x, int y) {
            return among(x, {0, 19, 39, 59, 79, 99, 119, 139, 159}) ||
                   among(y, {0, 19, 39, 59, 79, 99, 119, 139});
        });
        QTest::addRow("dots every 8 from 3, 3")
            << TGenerator{TDots{}} << TBlackAt([](int x, int y) { return x % 8 == 3 && y % 8 == 3; });
        // Rows of 14: a box of 7 three rows down and two columns in, the rule on the row's
        // last pixel row from column 11.
        QTest::addRow("a checklist of 10") << TGenerator{TChecklist{}} << TBlackAt([](int x, int y) {
            const int row = y % 14;
            const bool boxSide = (x == 2 || x == 8) && row >= 3 && row <= 9;
            const bool boxEdge = (row == 3 || row == 9) && x >= 2 && x <= 8;
            return boxSide || boxEdge || (row == 13 && x >= 11);
        });
        // Two columns of 78 pixels (156 after the gap) and three rows of 44 (132 after two gaps).
        QTest::addRow("storyboard frames, 3 x 2") << TGenerator{TFrames{}} << TBlackAt([](int x, int y) {
            const bool inColumn = x <= 77 || x >= 82;
            const bool inRow = y <= 43 || (y >= 48 && y <= 91) || y >= 96;
            if (!inColumn || !inRow)
                return false;
            return among(x, {0, 77, 82, 159}) || among(y, {0, 43, 48, 91, 96, 139}) ||
                   among(y, {33, 81, 129});
        });
    }
    void wholeDrawing() {
        QFETCH(TGenerator, generator);
        QFETCH(TBlackAt, blackAt);
        TPicture picture{};
        QCOMPARE(Draw(picture, PictureOps::Whole, generator), PictureOps::Whole);
        QCOMPARE(wrongPixels(picture, blackAt), QStringList());
    }

    // Into a selection: the ink lands at the selection's top-left over what is there; the
    // pixels beneath stay black, and nothing outside the selection changes. A selection
    // reaching off the drawing gets the ink of its part inside.
    void intoASelection() {
        TPicture picture{};
        for (int x = 0; x < PictureOps::Width; ++x)
            SetPixel(picture, x, 4, true);
        const TPicture before = picture;
        QCOMPARE(Draw(picture, {3, 2, 7, 5}, TGenerator{grid(2, 3, true)}), (TPixelRect{3, 2, 7, 5}));
        QCOMPARE(rowsIn(picture, {0, 0, 12, 8}),
                 (QStringList{"............", "............", "...#######..", "...#.#.#.#..", "############",
                              "...#.#.#.#..", "...#######..", "............"}));
        QCOMPARE(PictureOps::Difference(before, picture), (TPixelRect{3, 2, 7, 5}));

        TPicture corner{};
        QCOMPARE(Draw(corner, {155, 136, 10, 10}, TGenerator{grid(1, 1, true)}),
                 (TPixelRect{155, 136, 5, 4}));
        QCOMPARE(rowsIn(corner, {154, 135, 6, 5}),
                 (QStringList{"......", ".#####", ".#...#", ".#...#", ".#####"}));
        TPicture nothing{};
        QCOMPARE(Draw(nothing, {-20, 5, 10, 10}, TGenerator{TDots{}}), TPixelRect{});
        // So far off that its far corner is past the largest int (found by fuzz_generators).
        QCOMPARE(Draw(nothing, {INT_MAX - 5, INT_MAX - 5, 100, 100}, TGenerator{TDots{}}), TPixelRect{});
        QCOMPARE(nothing, TPicture{});
        TPicture everything{};
        QCOMPARE(Draw(everything, {-5, -5, INT_MAX, INT_MAX}, TGenerator{TLines{}}), PictureOps::Whole);
    }

    // The calendar's arithmetic against known dates, the Gregorian leap years among them.
    void calendarDates_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("days");
        QTest::addRow("1 January 1 was a Monday") << 1 << 1 << 1 << 1 << 31;
        QTest::addRow("1 January 1970 a Thursday") << 1970 << 1 << 1 << 4 << 31;
        QTest::addRow("1900 no leap year") << 1900 << 2 << 28 << 3 << 28;
        QTest::addRow("2000 a leap year") << 2000 << 2 << 29 << 2 << 29;
        QTest::addRow("2023 no leap year") << 2023 << 2 << 1 << 3 << 28;
        QTest::addRow("29 February 2024 a Thursday") << 2024 << 2 << 29 << 4 << 29;
        QTest::addRow("31 December 9999 a Friday") << 9999 << 12 << 31 << 5 << 31;
    }
    void calendarDates() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, weekday);
        QFETCH(int, days);
        QCOMPARE(Weekday(year, month, day), weekday);
        QCOMPARE(DaysInMonth(year, month), days);
    }

    // A month starting on each weekday, with weeks starting on Monday or on Sunday, in English
    // and German, over the whole drawing: the title, the grid of 7 columns and the month's weeks
    // under a header of the names, each name and each day's number in its cell.
    void calendar_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstDayColumn"); // Monday first
        QTest::addColumn<int>("firstWeekday");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<QString>("language");
        const struct {
            int month;
            int column; // of the 1st, in a week from Monday
            const char *name;
        } months2024[] = {{1, 0, "Monday"}, {10, 1, "Tuesday"}, {5, 2, "Wednesday"}, {2, 3, "Thursday"},
                          {3, 4, "Friday"}, {6, 5, "Saturday"}, {9, 6, "Sunday"}};
        for (const auto &m : months2024) {
            const int days = DaysInMonth(2024, m.month);
            for (const int first : {1, 7}) {
                const int column = (m.column + 8 - first) % 7;
                const char *language = first == 1 ? "English" : "German";
                QTest::addRow("2024-%02d, starting on a %s, weeks from %s, %s", m.month, m.name,
                              first == 1 ? "Monday" : "Sunday", language)
                    << 2024 << m.month << column << first << (column + days + 6) / 7
                    << QString::fromLatin1(language);
            }
        }
        QTest::addRow("February 2015, four weeks from Sunday") << 2015 << 2 << 0 << 7 << 4 << "English";
    }
    void calendar() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstDayColumn);
        QFETCH(int, firstWeekday);
        QFETCH(int, weeks);
        QFETCH(QString, language);
        const bool german = language == QLatin1String("German");
        const std::array<std::u32string, 7> names =
            german ? std::array<std::u32string, 7>{U"Mo", U"Di", U"Mi", U"Do", U"Fr", U"Sa", U"So"}
                   : std::array<std::u32string, 7>{U"Mon", U"Tue", U"Wed", U"Thu", U"Fri", U"Sat", U"Sun"};
        const PixelText::TPixelFont &fixed = font("fixed");
        TCalendar calendar;
        calendar.Year = year;
        calendar.Month = month;
        calendar.FirstWeekday = firstWeekday;
        calendar.WeekdayNames = names;
        calendar.Title = german ? U"März" : U"Month";
        calendar.Font = &fixed;
        QCOMPARE(WeekRows(year, month, firstWeekday), weeks);
        TPicture picture{};
        Draw(picture, PictureOps::Whole, calendar);

        // The title, bold where the font has bold, centred, one blank row under it.
        const int line = fixed.LineHeight();
        const int titleWidth = textWidth(calendar.Title, fixed);
        QCOMPARE(inkIn(picture, {0, 0, 160, line + 1}),
                 placed(textInk(calendar.Title, fixed, true), 160, line + 1, (160 - titleWidth) / 2, 0));

        // 7 columns over 159 pixels; the header's line LineHeight + 3 below the top line; the
        // weeks spread over the rest.
        const int top = line + 1;
        const int columns[] = {0, 22, 45, 68, 90, 113, 136, 159};
        QList<int> rows{top, top + line + 3};
        for (int i = 1; i <= weeks; ++i)
            rows << rows[1] + i * (139 - rows[1]) / weeks;
        for (int c = 0; c < 7; ++c)
            for (int y = top; y < 140; ++y)
                QVERIFY2(PixelIsBlack(picture, columns[c], y),
                         qPrintable(QStringLiteral("column %1 at %2").arg(c).arg(y)));
        for (const int y : rows)
            for (int x = 0; x < 160; ++x)
                QVERIFY2(PixelIsBlack(picture, x, y),
                         qPrintable(QStringLiteral("row line %1 at %2").arg(y).arg(x)));

        // Each name centred 2 rows under the top line; each day's number 2 pixels in from its
        // box's corner; the boxes before the 1st and after the last empty. With the lines and the
        // title band, these cells are every pixel of the drawing.
        for (int c = 0; c < 7; ++c) {
            const TPixelRect cell{columns[c] + 1, rows[0] + 1, columns[c + 1] - columns[c] - 1,
                                  rows[1] - rows[0] - 1};
            const std::u32string &name = names[static_cast<std::size_t>((firstWeekday - 1 + c) % 7)];
            QCOMPARE(inkIn(picture, cell), placed(textInk(name, fixed), cell.Width, cell.Height,
                                                  (cell.Width - textWidth(name, fixed)) / 2, 1));
        }
        const int days = DaysInMonth(year, month);
        for (int index = 0; index < weeks * 7; ++index) {
            const int c = index % 7;
            const int r = index / 7 + 1;
            const TPixelRect cell{columns[c] + 1, rows[r] + 1, columns[c + 1] - columns[c] - 1,
                                  rows[r + 1] - rows[r] - 1};
            const int day = index - firstDayColumn + 1;
            const TPixelBlock expected =
                day >= 1 && day <= days ? placed(textInk(digits(day), fixed), cell.Width, cell.Height, 1, 1)
                                        : placed({}, cell.Width, cell.Height, 0, 0);
            QVERIFY2(inkIn(picture, cell) == expected,
                     qPrintable(QStringLiteral("day %1 in row %2, column %3").arg(day).arg(r).arg(c)));
        }
    }

    // Where cells are too small for the texts: names cut to the characters that fit with a
    // pixel free either side, numbers left out, the title cut to the width.
    void calendarInASmallArea() {
        const PixelText::TPixelFont &tiny = font("tiny"); // every character 4 pixels apart
        TCalendar calendar;
        calendar.Year = 2024;
        calendar.Month = 9; // from Sunday: one day in the first week
        calendar.Font = &tiny;
        calendar.WeekdayNames = {U"Mon", U"Tue", U"Wed", U"Thu", U"Fri", U"Sat", U"Sun"};
        calendar.Title = U"September 2024"; // 56 pixels: cut to "September 20"
        // 7 columns over 36 pixels: cells 6 or 7 wide inside, room for one character of 4.
        const TPixelBlock ink = Generate(calendar, 50, 60);
        TPicture picture{};
        PictureOps::PasteBlock(picture, ink, {});
        const int line = tiny.LineHeight();
        QCOMPARE(inkIn(picture, {0, 0, 50, line}), placed(textInk(U"September 20", tiny), 50, line, 1, 0));
        const int columns[] = {0, 7, 14, 21, 28, 35, 42, 49};
        const int top = line + 1;
        for (int c = 0; c < 7; ++c) {
            const TPixelRect cell{columns[c] + 1, top + 1, columns[c + 1] - columns[c] - 1, line + 2};
            const std::u32string first(1, calendar.WeekdayNames[static_cast<std::size_t>(c)][0]);
            QCOMPARE(inkIn(picture, cell), placed(textInk(first, tiny), cell.Width, cell.Height, 1, 1));
        }
        // Single digits fit (4 <= 6 - 2); two digits do not.
        const int header = top + line + 3;
        const int weeks = WeekRows(2024, 9, 1);
        QCOMPARE(weeks, 6);
        const int secondRow = header + (59 - header) / weeks;
        const TPixelRect sunday1{columns[6] + 1, header + 1, 6, secondRow - header - 1};
        QCOMPARE(inkIn(picture, sunday1), placed(textInk(U"1", tiny), 6, sunday1.Height, 1, 1));
        const int thirdRow = header + 2 * (59 - header) / weeks;
        const TPixelRect sunday8{columns[6] + 1, secondRow + 1, 6, thirdRow - secondRow - 1};
        QCOMPARE(inkIn(picture, sunday8), placed(textInk(U"8", tiny), 6, sunday8.Height, 1, 1));
        const int fourthRow = header + 3 * (59 - header) / weeks;
        const TPixelRect sunday15{columns[6] + 1, thirdRow + 1, 6, fourthRow - thirdRow - 1};
        QCOMPARE(inkIn(picture, sunday15), placed({}, 6, sunday15.Height, 0, 0));
    }

    // Whatever the parameters and the area, the ink has the area's size (within the drawing) and
    // nothing lands outside the area.
    void outOfBounds_data() {
        QTest::addColumn<TGenerator>("generator");
        TCalendar longTexts;
        longTexts.Title = std::u32string(5000, U'W');
        longTexts.WeekdayNames.fill(std::u32string(5000, U'M'));
        longTexts.Year = INT_MAX;
        longTexts.Month = INT_MIN;
        longTexts.FirstWeekday = 99;
        for (const int value : {INT_MIN, -1, 0, 1, INT_MAX}) {
            QTest::addRow("lines, %d", value)
                << TGenerator{TLines{value, value, value, value, static_cast<TRuleStyle>(value)}};
            QTest::addRow("grid by count, %d", value) << TGenerator{
                TGrid{TGridMode::Count, value, value, value, value, true, value, true, value, true}};
            QTest::addRow("grid by size, %d", value) << TGenerator{TGrid{
                static_cast<TGridMode>(value), value, value, value, value, true, value, true, value, false}};
            QTest::addRow("dots, %d", value) << TGenerator{TDots{value, value, value}};
            QTest::addRow("checklist, %d", value) << TGenerator{TChecklist{value, value, true}};
            QTest::addRow("frames, %d", value) << TGenerator{TFrames{value, value, value, true, value}};
            TCalendar calendar;
            calendar.Year = value;
            calendar.Month = value;
            calendar.FirstWeekday = value;
            QTest::addRow("calendar, %d", value) << TGenerator{calendar};
        }
        QTest::addRow("calendar with texts far too long") << TGenerator{longTexts};
    }
    void outOfBounds() {
        QFETCH(TGenerator, generator);
        for (const auto &[width, height] :
             {std::pair{INT_MIN, INT_MIN}, std::pair{0, 5}, std::pair{1, 1}, std::pair{2, 3},
              std::pair{13, 7}, std::pair{160, 140}, std::pair{INT_MAX, INT_MAX}}) {
            const TPixelBlock ink = Generate(generator, width, height);
            QCOMPARE(ink.Width, std::clamp(width, 0, 160));
            QCOMPARE(ink.Height, std::clamp(height, 0, 140));
            QCOMPARE(ink.Pixels.size(),
                     static_cast<std::size_t>(ink.Width) * static_cast<std::size_t>(ink.Height));
        }
        TPicture picture{};
        Draw(picture, {150, 130, 40, 40}, generator);
        const TPixelRect changed = PictureOps::Difference(TPicture{}, picture);
        QVERIFY(changed.Empty() || (changed.Left >= 150 && changed.Top >= 130));
    }
};

QTEST_APPLESS_MAIN(TestGenerators)
#include "tst_generators.moc"
