// The drawing operations on a picture: lines and their snapped ends, strokes,
// rectangles and ellipses, flood fill, symmetry, the whole-picture commands,
// and the pieces the selection moves around.
//
// Expected shapes are small pictures written as rows of text ('#' black, '.'
// white), compared whole with what was drawn, so a failure shows the row that
// went wrong. Whole-picture commands are checked against a pixel-by-pixel
// statement of what each one does, on an irregular picture.

#include "PictureOps.h"
#include "PixelRows.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using namespace PictureOps;

using TPoints = std::vector<TPixelPoint>;
using TCommand = std::function<void(TPicture &)>;
// The colour a command leaves at (x, y), read from the picture before it.
using TReference = std::function<bool(const TPicture &, int, int)>;
using TBlockCommand = std::function<void(TPixelBlock &)>;

Q_DECLARE_METATYPE(TPixelPoint)
Q_DECLARE_METATYPE(TPixelRect)
Q_DECLARE_METATYPE(TPoints)
Q_DECLARE_METATYPE(TPixelBlock)
Q_DECLARE_METATYPE(PictureOps::TSymmetry)
Q_DECLARE_METATYPE(PictureOps::TConnectivity)
Q_DECLARE_METATYPE(TCommand)
Q_DECLARE_METATYPE(TReference)
Q_DECLARE_METATYPE(TBlockCommand)

char *toString(const TPixelPoint &p) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(p.X).arg(p.Y));
}

char *toString(const TPixelRect &r) {
    return QTest::toString(
        QStringLiteral("{%1, %2, %3 x %4}").arg(r.Left).arg(r.Top).arg(r.Width).arg(r.Height));
}

char *toString(const TPixelBlock &block) {
    const QStringList rows = PixelRows(block);
    return QTest::toString(QStringLiteral("%1 x %2: ").arg(block.Width).arg(block.Height) +
                           rows.join(QLatin1Char('/')));
}

char *toString(const TPoints &points) {
    QStringList items;
    for (const TPixelPoint p : points)
        items << QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y);
    return QTest::toString(items.join(QLatin1Char(' ')));
}

namespace {

// The rows as a block, '#' black.
TPixelBlock blockOf(const QStringList &rows) {
    TPixelBlock block{
        rows.isEmpty() ? 0 : static_cast<int>(rows.first().size()), static_cast<int>(rows.size()), {}};
    for (const QString &row : rows)
        for (const QChar c : row)
            block.Pixels.push_back(c == QLatin1Char('#'));
    return block;
}

// The points drawn into a grid of the rows' size with its top-left pixel at
// `origin`. A point drawn twice shows as '2' and one off the grid as an extra
// line, so neither can pass unnoticed.
QStringList gridOf(const TPoints &points, int width, int height, TPixelPoint origin = {}) {
    QStringList rows(height, QString(width, QLatin1Char('.')));
    QStringList outside;
    for (const TPixelPoint p : points) {
        const int x = p.X - origin.X;
        const int y = p.Y - origin.Y;
        if (x < 0 || x >= width || y < 0 || y >= height) {
            outside << QStringLiteral("off the grid: (%1, %2)").arg(p.X).arg(p.Y);
            continue;
        }
        QChar &c = rows[y][x];
        c = c == QLatin1Char('.') ? QLatin1Char('#') : QLatin1Char('2');
    }
    return rows + outside;
}

QStringList gridOf(const TPoints &points, const QStringList &expected, TPixelPoint origin = {}) {
    return gridOf(points, expected.isEmpty() ? 0 : static_cast<int>(expected.first().size()),
                  static_cast<int>(expected.size()), origin);
}

// The rows drawn into a white picture with their top-left pixel at `at`.
TPicture pictureOf(const QStringList &rows, TPixelPoint at = {}) {
    TPicture picture{};
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == QLatin1Char('#'))
                SetPixel(picture, at.X + x, at.Y + y, true);
    return picture;
}

// The picture's top-left corner as rows of the expected size, followed by a
// line for each black pixel outside that corner (the rest must be white).
QStringList cornerOf(const TPicture &picture, const QStringList &expected) {
    const int width = expected.isEmpty() ? 0 : static_cast<int>(expected.first().size());
    const int height = static_cast<int>(expected.size());
    QStringList rows;
    QStringList stray;
    for (int y = 0; y < Height; ++y) {
        QString row;
        for (int x = 0; x < Width; ++x) {
            const bool black = PixelIsBlack(picture, x, y);
            if (x < width && y < height)
                row += black ? QLatin1Char('#') : QLatin1Char('.');
            else if (black)
                stray << QStringLiteral("black outside the corner: (%1, %2)").arg(x).arg(y);
        }
        if (y < height)
            rows << row;
    }
    return rows + stray;
}

// An irregular picture (a fixed pseudo-random sequence), so that a command
// that moves pixels to the wrong place cannot land on an identical pixel by
// the picture's own regularity.
TPicture noisePicture() {
    TPicture picture{};
    std::uint32_t state = 0x2545F491u;
    for (auto &byte : picture) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return picture;
}

std::set<std::pair<int, int>> setOf(const TPoints &points) {
    std::set<std::pair<int, int>> set;
    for (const TPixelPoint p : points)
        set.insert({p.X, p.Y});
    return set;
}

bool neighbours8(TPixelPoint p, TPixelPoint q) {
    return p != q && std::abs(p.X - q.X) <= 1 && std::abs(p.Y - q.Y) <= 1;
}

// Whether all the points are one 8-connected shape.
bool connected8(const TPoints &points) {
    if (points.empty())
        return true;
    std::vector<bool> reached(points.size(), false);
    std::vector<std::size_t> pending{0};
    reached[0] = true;
    std::size_t count = 1;
    while (!pending.empty()) {
        const TPixelPoint p = points[pending.back()];
        pending.pop_back();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (!reached[i] && neighbours8(p, points[i])) {
                reached[i] = true;
                ++count;
                pending.push_back(i);
            }
    }
    return count == points.size();
}

int blackCount(const TPicture &picture) {
    int count = 0;
    for (const auto byte : picture)
        count += std::popcount(byte);
    return count;
}

} // namespace

class TestPictureOps : public QObject {
    Q_OBJECT

private slots:
    // Lines
    void line_data();
    void line();
    void lineSweep();
    void evenSteps_data();
    void evenSteps();
    void constrainedEnd_data();
    void constrainedEnd();
    void constrainedLineHasEvenSteps_data();
    void constrainedLineHasEvenSteps();
    void pixelPerfect_data();
    void pixelPerfect();

    // Rectangles and ellipses
    void rectangleGeometry();
    void rectangle_data();
    void rectangle();
    void ellipse_data();
    void ellipse();
    void ellipseSweep();
    void ellipseBeyondPicture();

    // Fill
    void floodFill_data();
    void floodFill();
    void floodFillWholePicture_data();
    void floodFillWholePicture();

    // Symmetry and setting pixels
    void mirrored_data();
    void mirrored();
    void setPixelsClips();

    // Whole-picture commands
    void command_data();
    void command();

    // Pieces for the selection
    void copyBlock_data();
    void copyBlock();
    void pasteBlock_data();
    void pasteBlock();
    void fillRect_data();
    void fillRect();
    void difference_data();
    void difference();
    void blockCommand_data();
    void blockCommand();
    void centredOn_data();
    void centredOn();

    // Placing and repeating
    void pasteBlockWhiteTransparent();
    void repeatBlock_data();
    void repeatBlock();
    void snappedToGrid_data();
    void snappedToGrid();

    // Brushes and patterns
    void brushPoints_data();
    void brushPoints();
    void patternTiles_data();
    void patternTiles();
    void patternFillsMeetSeamlessly();
    void patternFillStaysInItsRegion();
};

// ---- Lines -----------------------------------------------------------------

void TestPictureOps::line_data() {
    QTest::addColumn<TPixelPoint>("a");
    QTest::addColumn<TPixelPoint>("b");
    QTest::addColumn<QStringList>("expected"); // with its top-left pixel at the smaller coordinates

    QTest::addRow("one-pixel") << TPixelPoint{3, 4} << TPixelPoint{3, 4} << QStringList{"#"};
    QTest::addRow("horizontal") << TPixelPoint{0, 0} << TPixelPoint{4, 0} << QStringList{"#####"};
    QTest::addRow("vertical-upwards")
        << TPixelPoint{2, 3} << TPixelPoint{2, 0} << QStringList{"#", "#", "#", "#"};
    QTest::addRow("45-down-right") << TPixelPoint{0, 0} << TPixelPoint{3, 3}
                                   << QStringList{"#...", ".#..", "..#.", "...#"};
    QTest::addRow("45-up-right") << TPixelPoint{0, 3} << TPixelPoint{3, 0}
                                 << QStringList{"...#", "..#.", ".#..", "#..."};
    QTest::addRow("2:1-east") << TPixelPoint{0, 0} << TPixelPoint{5, 2}
                              << QStringList{"##....", "..##..", "....##"};
    QTest::addRow("2:1-west-down") << TPixelPoint{5, 0} << TPixelPoint{0, 2}
                                   << QStringList{"....##", "..##..", "##...."};
    QTest::addRow("2:1-steep-down") << TPixelPoint{0, 0} << TPixelPoint{2, 5}
                                    << QStringList{"#..", "#..", ".#.", ".#.", "..#", "..#"};
    QTest::addRow("2:1-steep-up-left")
        << TPixelPoint{2, 5} << TPixelPoint{0, 0} << QStringList{"#..", "#..", ".#.", ".#.", "..#", "..#"};
    QTest::addRow("3:1-east-up") << TPixelPoint{0, 2} << TPixelPoint{8, 0}
                                 << QStringList{"......###", "...###...", "###......"};
    QTest::addRow("3:1-steep-north-west")
        << TPixelPoint{2, 8} << TPixelPoint{0, 0}
        << QStringList{"#..", "#..", "#..", ".#.", ".#.", ".#.", "..#", "..#", "..#"};
    // Five columns over three rows cannot divide evenly: the short step sits
    // in the middle, so the line looks the same from either end.
    QTest::addRow("5x3-short-middle")
        << TPixelPoint{0, 0} << TPixelPoint{4, 2} << QStringList{"##...", "..#..", "...##"};
    QTest::addRow("7x3-long-middle") << TPixelPoint{0, 0} << TPixelPoint{6, 2}
                                     << QStringList{"##.....", "..###..", ".....##"};
    QTest::addRow("shallow-off-picture")
        << TPixelPoint{-3, -1} << TPixelPoint{2, 0} << QStringList{"###...", "...###"};
}

// The exact pixels, the order from a to b, and the same pixels drawn backwards.
void TestPictureOps::line() {
    QFETCH(TPixelPoint, a);
    QFETCH(TPixelPoint, b);
    QFETCH(QStringList, expected);

    const TPixelPoint origin{std::min(a.X, b.X), std::min(a.Y, b.Y)};
    const TPoints points = LinePoints(a, b);
    QCOMPARE(gridOf(points, expected, origin), expected);
    QCOMPARE(points.front(), a);
    QCOMPARE(points.back(), b);
    QCOMPARE(gridOf(LinePoints(b, a), expected, origin), expected);
}

// Every line from a point to each end within 14 pixels: both ends included,
// one pixel per step along the longer axis, each an 8-neighbour of the one
// before, and the reverse line the same pixels (where ties in the rounding
// would otherwise differ by direction).
void TestPictureOps::lineSweep() {
    const TPixelPoint a{40, 30};
    for (int dy = -14; dy <= 14; ++dy) {
        for (int dx = -14; dx <= 14; ++dx) {
            const TPixelPoint b{a.X + dx, a.Y + dy};
            const TPoints points = LinePoints(a, b);
            const QByteArray where = QStringLiteral("to (%1, %2)").arg(dx).arg(dy).toLatin1();
            QVERIFY2(points.front() == a && points.back() == b, where.constData());
            QVERIFY2(points.size() == static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1),
                     where.constData());
            for (std::size_t i = 1; i < points.size(); ++i)
                QVERIFY2(neighbours8(points[i - 1], points[i]), where.constData());
            QVERIFY2(setOf(points) == setOf(LinePoints(b, a)), where.constData());
        }
    }
}

void TestPictureOps::evenSteps_data() {
    QTest::addColumn<int>("run"); // pixels along the main axis per pixel across
    QTest::addRow("1:1") << 1;
    QTest::addRow("2:1") << 2;
    QTest::addRow("3:1") << 3;
}

// A line whose box is `run` times as long as it is wide steps by exactly
// `run` pixels, at every length and in all eight octants.
void TestPictureOps::evenSteps() {
    QFETCH(int, run);
    for (int steps = 1; steps <= 20; ++steps) {
        for (const int sx : {1, -1}) {
            for (const int sy : {1, -1}) {
                for (const bool steep : {false, true}) {
                    const int along = run * steps - 1;
                    const int across = steps - 1;
                    const TPixelPoint a{80, 70};
                    const TPixelPoint b = steep ? TPixelPoint{a.X + sx * across, a.Y + sy * along}
                                                : TPixelPoint{a.X + sx * along, a.Y + sy * across};
                    const TPoints points = LinePoints(a, b);
                    // Count the pixels in each row (each column when steep).
                    std::vector<int> counts(static_cast<std::size_t>(steps), 0);
                    for (const TPixelPoint p : points)
                        ++counts[static_cast<std::size_t>(std::abs(steep ? p.X - a.X : p.Y - a.Y))];
                    const QByteArray where =
                        QStringLiteral("to (%1, %2)").arg(b.X - a.X).arg(b.Y - a.Y).toLatin1();
                    QVERIFY2(std::all_of(counts.begin(), counts.end(), [run](int n) { return n == run; }),
                             where.constData());
                }
            }
        }
    }
}

void TestPictureOps::constrainedEnd_data() {
    QTest::addColumn<TPixelPoint>("a");
    QTest::addColumn<TPixelPoint>("b");
    QTest::addColumn<TPixelPoint>("expected");

    QTest::addRow("same-point") << TPixelPoint{5, 5} << TPixelPoint{5, 5} << TPixelPoint{5, 5};
    QTest::addRow("near-horizontal") << TPixelPoint{0, 0} << TPixelPoint{11, 1} << TPixelPoint{11, 0};
    QTest::addRow("near-vertical-up") << TPixelPoint{10, 20} << TPixelPoint{11, 8} << TPixelPoint{10, 8};
    QTest::addRow("near-3:1") << TPixelPoint{0, 0} << TPixelPoint{11, 2} << TPixelPoint{11, 3};
    QTest::addRow("exact-2:1-kept") << TPixelPoint{0, 0} << TPixelPoint{5, 2} << TPixelPoint{5, 2};
    QTest::addRow("near-2:1") << TPixelPoint{0, 0} << TPixelPoint{11, 6} << TPixelPoint{11, 5};
    QTest::addRow("near-45") << TPixelPoint{0, 0} << TPixelPoint{11, 9} << TPixelPoint{11, 11};
    QTest::addRow("near-2:1-west-up") << TPixelPoint{0, 0} << TPixelPoint{-11, -6} << TPixelPoint{-11, -5};
    QTest::addRow("near-1:2-steep") << TPixelPoint{0, 0} << TPixelPoint{6, -11} << TPixelPoint{5, -11};
    QTest::addRow("near-1:3-steep-left") << TPixelPoint{0, 0} << TPixelPoint{-2, 11} << TPixelPoint{-3, 11};
    QTest::addRow("away-from-origin") << TPixelPoint{50, 60} << TPixelPoint{61, 66} << TPixelPoint{61, 65};
    // 41 columns at 2:1 are 20.5 steps: made 21 whole steps of 42 columns.
    QTest::addRow("2:1-whole-steps") << TPixelPoint{10, 90} << TPixelPoint{50, 111} << TPixelPoint{51, 110};
    QTest::addRow("3:1-steps-rounded-down")
        << TPixelPoint{0, 0} << TPixelPoint{39, 12} << TPixelPoint{38, 12};
    QTest::addRow("1:2-steep-whole-steps")
        << TPixelPoint{0, 0} << TPixelPoint{-10, -18} << TPixelPoint{-9, -19};
}

void TestPictureOps::constrainedEnd() {
    QFETCH(TPixelPoint, a);
    QFETCH(TPixelPoint, b);
    QFETCH(TPixelPoint, expected);
    QCOMPARE(ConstrainedEnd(a, b), expected);
}

void TestPictureOps::constrainedLineHasEvenSteps_data() {
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::addColumn<bool>("steep");
    for (const int run : {2, 3})
        for (const bool steep : {false, true})
            for (const int sx : {1, -1})
                for (const int sy : {1, -1})
                    QTest::addRow("%d:1 %s %s %s", run, steep ? "steep" : "flat", sx > 0 ? "right" : "left",
                                  sy > 0 ? "down" : "up")
                        << run << sx << sy << steep;
}

// A Shift-drag over 41 pixels, near a 2:1 or 3:1 slope, in each of the eight
// directions: the line snaps to whole steps, pixel i of it lying i / run
// rows (columns, when steep) across from the start.
void TestPictureOps::constrainedLineHasEvenSteps() {
    QFETCH(int, run);
    QFETCH(int, sx);
    QFETCH(int, sy);
    QFETCH(bool, steep);
    const TPixelPoint a{80, 70};
    const int along = 40;
    const int across = 41 / run;
    const TPixelPoint b = steep ? TPixelPoint{a.X + sx * across, a.Y + sy * along}
                                : TPixelPoint{a.X + sx * along, a.Y + sy * across};
    const int steps = (41 + run / 2) / run; // 21 of 2 pixels, 14 of 3
    TPoints expected;
    for (int i = 0; i < steps * run; ++i) {
        const int major = i;
        const int minor = i / run;
        expected.push_back(steep ? TPixelPoint{a.X + sx * minor, a.Y + sy * major}
                                 : TPixelPoint{a.X + sx * major, a.Y + sy * minor});
    }
    QCOMPARE(LinePoints(a, ConstrainedEnd(a, b)), expected);
}

void TestPictureOps::pixelPerfect_data() {
    QTest::addColumn<TPoints>("stroke");
    QTest::addColumn<TPoints>("expected");

    QTest::addRow("straight-kept") << TPoints{{0, 0}, {1, 0}, {2, 0}} << TPoints{{0, 0}, {1, 0}, {2, 0}};
    QTest::addRow("diagonal-kept") << TPoints{{0, 0}, {1, 1}, {2, 2}} << TPoints{{0, 0}, {1, 1}, {2, 2}};
    QTest::addRow("one-corner") << TPoints{{0, 0}, {1, 0}, {1, 1}} << TPoints{{0, 0}, {1, 1}};
    QTest::addRow("corner-going-up-left") << TPoints{{5, 5}, {5, 4}, {4, 4}} << TPoints{{5, 5}, {4, 4}};
    // Each step judged against what is kept, not the raw stroke: the stairs
    // become a diagonal and stay connected.
    QTest::addRow("staircase") << TPoints{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}
                               << TPoints{{0, 0}, {1, 1}, {2, 2}, {3, 2}};
    QTest::addRow("repeated-pixel-ignored")
        << TPoints{{0, 0}, {1, 0}, {1, 0}, {1, 1}} << TPoints{{0, 0}, {1, 1}};
    QTest::addRow("u-turn-kept") << TPoints{{0, 0}, {1, 0}, {1, 1}, {0, 1}}
                                 << TPoints{{0, 0}, {1, 1}, {0, 1}};
    QTest::addRow("single") << TPoints{{3, 3}} << TPoints{{3, 3}};
    QTest::addRow("empty") << TPoints{} << TPoints{};
}

void TestPictureOps::pixelPerfect() {
    QFETCH(TPoints, stroke);
    QFETCH(TPoints, expected);
    QCOMPARE(PixelPerfect(stroke), expected);
}

// ---- Rectangles and ellipses -------------------------------------------------

void TestPictureOps::rectangleGeometry() {
    QCOMPARE(RectFromCorners({5, 2}, {1, 7}), (TPixelRect{1, 2, 5, 6}));
    QCOMPARE(RectFromCentre({10, 10}, {7, 12}), (TPixelRect{7, 8, 7, 5}));
    QCOMPARE(SquareCorner({10, 10}, {14, 2}), (TPixelPoint{18, 2}));
    QCOMPARE(SquareCorner({10, 10}, {7, 11}), (TPixelPoint{7, 13}));
    QCOMPARE(Clipped({-5, 130, 10, 20}), (TPixelRect{0, 130, 5, 10}));
    QCOMPARE(Clipped({160, 0, 3, 3}), TPixelRect{});
    QCOMPARE(United({}, {3, 4, 1, 1}), (TPixelRect{3, 4, 1, 1}));
    QCOMPARE(United({0, 0, 2, 2}, {5, 1, 1, 4}), (TPixelRect{0, 0, 6, 5}));
}

void TestPictureOps::rectangle_data() {
    QTest::addColumn<TPixelRect>("rect");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("outline") << TPixelRect{0, 0, 5, 4} << false
                             << QStringList{"#####", "#...#", "#...#", "#####"};
    QTest::addRow("filled") << TPixelRect{0, 0, 5, 4} << true
                            << QStringList{"#####", "#####", "#####", "#####"};
    QTest::addRow("one-pixel") << TPixelRect{0, 0, 1, 1} << false << QStringList{"#"};
    QTest::addRow("one-wide") << TPixelRect{0, 0, 1, 3} << false << QStringList{"#", "#", "#"};
    QTest::addRow("one-high") << TPixelRect{0, 0, 3, 1} << false << QStringList{"###"};
    QTest::addRow("two-by-two") << TPixelRect{0, 0, 2, 2} << false << QStringList{"##", "##"};
    QTest::addRow("empty") << TPixelRect{0, 0, 0, 3} << false << QStringList{};
}

void TestPictureOps::rectangle() {
    QFETCH(TPixelRect, rect);
    QFETCH(bool, filled);
    QFETCH(QStringList, expected);
    QCOMPARE(gridOf(RectanglePoints(rect, filled), expected), expected);
}

void TestPictureOps::ellipse_data() {
    QTest::addColumn<TPixelRect>("box");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("5x5") << TPixelRect{0, 0, 5, 5} << false
                         << QStringList{".###.", "#...#", "#...#", "#...#", ".###."};
    QTest::addRow("6x6-even") << TPixelRect{0, 0, 6, 6} << false
                              << QStringList{"..##..", ".#..#.", "#....#", "#....#", ".#..#.", "..##.."};
    QTest::addRow("7x4") << TPixelRect{0, 0, 7, 4} << false
                         << QStringList{".#####.", "#.....#", "#.....#", ".#####."};
    QTest::addRow("4x7-tall") << TPixelRect{0, 0, 4, 7} << false
                              << QStringList{".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."};
    QTest::addRow("12x5") << TPixelRect{0, 0, 12, 5} << false
                          << QStringList{"...######...", ".##......##.", "#..........#", ".##......##.",
                                         "...######..."};
    QTest::addRow("10x7-even-odd") << TPixelRect{0, 0, 10, 7} << false
                                   << QStringList{"...####...", ".##....##.", "#........#", "#........#",
                                                  "#........#", ".##....##.", "...####..."};
    QTest::addRow("one-pixel") << TPixelRect{0, 0, 1, 1} << false << QStringList{"#"};
    QTest::addRow("one-wide-line") << TPixelRect{0, 0, 1, 4} << false << QStringList{"#", "#", "#", "#"};
    QTest::addRow("one-high-line") << TPixelRect{0, 0, 4, 1} << false << QStringList{"####"};
    QTest::addRow("two-wide") << TPixelRect{0, 0, 2, 3} << false << QStringList{"##", "##", "##"};
    QTest::addRow("off-origin") << TPixelRect{2, 1, 3, 3} << false
                                << QStringList{".....", "...#.", "..#.#", "...#."};
    QTest::addRow("6x6-filled") << TPixelRect{0, 0, 6, 6} << true
                                << QStringList{"..##..", ".####.", "######", "######", ".####.", "..##.."};
    QTest::addRow("12x5-filled") << TPixelRect{0, 0, 12, 5} << true
                                 << QStringList{"...######...", ".##########.", "############",
                                                ".##########.", "...######..."};
    QTest::addRow("empty") << TPixelRect{0, 0, 4, 0} << true << QStringList{};
}

void TestPictureOps::ellipse() {
    QFETCH(TPixelRect, box);
    QFETCH(bool, filled);
    QFETCH(QStringList, expected);
    QCOMPARE(gridOf(EllipsePoints(box, filled), expected), expected);
}

// Every box up to 40 x 40: the outline fills the box to its four sides, is the
// same mirrored left to right and top to bottom (the even sizes included) and
// transposed, is one 8-connected line, and the filled shape is the outline
// with each row filled between its ends.
void TestPictureOps::ellipseSweep() {
    for (int height = 1; height <= 40; ++height) {
        for (int width = 1; width <= 40; ++width) {
            const TPixelRect box{3, 2, width, height};
            const TPoints outline = EllipsePoints(box, false);
            const auto set = setOf(outline);
            const QByteArray where = QStringLiteral("%1 x %2").arg(width).arg(height).toLatin1();
            QVERIFY2(set.size() == outline.size(), where.constData());

            std::set<std::pair<int, int>> mirroredX, mirroredY, transposed;
            int left = box.Right(), right = box.Left, top = box.Bottom(), bottom = box.Top;
            for (const TPixelPoint p : outline) {
                mirroredX.insert({box.Left + box.Right() - p.X, p.Y});
                mirroredY.insert({p.X, box.Top + box.Bottom() - p.Y});
                left = std::min(left, p.X);
                right = std::max(right, p.X);
                top = std::min(top, p.Y);
                bottom = std::max(bottom, p.Y);
            }
            for (const TPixelPoint p : EllipsePoints({box.Top, box.Left, height, width}, false))
                transposed.insert({p.Y, p.X});
            QVERIFY2(mirroredX == set, where.constData());
            QVERIFY2(mirroredY == set, where.constData());
            QVERIFY2(transposed == set, where.constData());
            QVERIFY2(RectFromCorners({left, top}, {right, bottom}) == box, where.constData());
            QVERIFY2(connected8(outline), where.constData());

            std::set<std::pair<int, int>> filled;
            for (const TPixelPoint p : outline) {
                int rowLeft = p.X, rowRight = p.X;
                for (const TPixelPoint q : outline)
                    if (q.Y == p.Y) {
                        rowLeft = std::min(rowLeft, q.X);
                        rowRight = std::max(rowRight, q.X);
                    }
                for (int x = rowLeft; x <= rowRight; ++x)
                    filled.insert({x, p.Y});
            }
            const TPoints area = EllipsePoints(box, true);
            QVERIFY2(setOf(area) == filled && area.size() == filled.size(), where.constData());
        }
    }
}

// A box far larger than the picture gives points off it; setting them clips
// and reports only what lies on the picture.
void TestPictureOps::ellipseBeyondPicture() {
    const TPoints outline = EllipsePoints({-100, -100, 200, 200}, false);
    QVERIFY(std::any_of(outline.begin(), outline.end(), [](TPixelPoint p) { return !Inside(p); }));
    QVERIFY(std::any_of(outline.begin(), outline.end(), [](TPixelPoint p) { return Inside(p); }));
    TPicture picture{};
    const TPixelRect set = SetPixels(picture, outline, true);
    QVERIFY(!set.Empty());
    QCOMPARE(Clipped(set), set);
    QCOMPARE(Difference(picture, TPicture{}), set);

    TPicture whole{};
    // Centred on the picture and reaching past all four of its corners.
    QCOMPARE(SetPixels(whole, EllipsePoints({-100, -100, 361, 341}, true), true), Whole);
    QCOMPARE(blackCount(whole), Width * Height);
}

// ---- Fill ------------------------------------------------------------------

void TestPictureOps::floodFill_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<TPixelPoint>("start");
    QTest::addColumn<bool>("black");
    QTest::addColumn<TConnectivity>("connectivity");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<TPixelRect>("changed");

    // Two rooms whose wall has a diagonal gap between (3, 2) and (4, 3):
    // only a fill through corners crosses it.
    const QStringList rooms{"#########", "#...#...#", "#...#...#", "#..#....#", "#########"};
    QTest::addRow("4-stops-at-diagonal-gap")
        << rooms << TPixelPoint{1, 1} << true << TConnectivity::Four
        << QStringList{"#########", "#####...#", "#####...#", "####....#", "#########"}
        << TPixelRect{1, 1, 3, 3};
    QTest::addRow("8-crosses-diagonal-gap")
        << rooms << TPixelPoint{1, 1} << true << TConnectivity::Eight
        << QStringList{"#########", "#########", "#########", "#########", "#########"}
        << TPixelRect{1, 1, 7, 3};
    QTest::addRow("black-walls-to-white")
        << rooms << TPixelPoint{0, 0} << false << TConnectivity::Four
        << QStringList{".........", ".........", ".........", ".........", "........."}
        << TPixelRect{0, 0, 9, 5};
    QTest::addRow("already-that-colour")
        << rooms << TPixelPoint{0, 0} << true << TConnectivity::Four << rooms << TPixelRect{};
    QTest::addRow("outside-picture") << rooms << TPixelPoint{-1, 0} << true << TConnectivity::Eight << rooms
                                     << TPixelRect{};
    // A room shaped so that its runs split and join again below and above.
    QTest::addRow("runs-split-and-join")
        << QStringList{"#######", "#.....#", "#.#.#.#", "#.....#", "###.###", "#.....#", "#######"}
        << TPixelPoint{3, 5} << true << TConnectivity::Four
        << QStringList{"#######", "#######", "#######", "#######", "#######", "#######", "#######"}
        << TPixelRect{1, 1, 5, 5};
}

void TestPictureOps::floodFill() {
    QFETCH(QStringList, before);
    QFETCH(TPixelPoint, start);
    QFETCH(bool, black);
    QFETCH(TConnectivity, connectivity);
    QFETCH(QStringList, after);
    QFETCH(TPixelRect, changed);

    TPicture picture = pictureOf(before);
    QCOMPARE(FloodFill(picture, start, black, connectivity), changed);
    QCOMPARE(cornerOf(picture, after), after);
}

void TestPictureOps::floodFillWholePicture_data() {
    QTest::addColumn<TConnectivity>("connectivity");
    QTest::addRow("4") << TConnectivity::Four;
    QTest::addRow("8") << TConnectivity::Eight;
}

// All 22 400 pixels in one fill, from a corner and from the middle; and a
// checkerboard, where every run is one pixel long, which only the 8-connected
// fill crosses, leaving one seed per pixel on the stack.
void TestPictureOps::floodFillWholePicture() {
    QFETCH(TConnectivity, connectivity);
    for (const TPixelPoint start : {TPixelPoint{0, 0}, TPixelPoint{159, 139}, TPixelPoint{80, 70}}) {
        TPicture picture{};
        QCOMPARE(FloodFill(picture, start, true, connectivity), Whole);
        QCOMPARE(blackCount(picture), Width * Height);
    }

    TPicture board{};
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            SetPixel(board, x, y, (x + y) % 2 == 1);
    const TPixelRect changed = FloodFill(board, {80, 70}, true, connectivity);
    if (connectivity == TConnectivity::Eight) {
        QCOMPARE(changed, Whole);
        QCOMPARE(blackCount(board), Width * Height);
    } else {
        QCOMPARE(changed, (TPixelRect{80, 70, 1, 1}));
        QCOMPARE(blackCount(board), Width * Height / 2 + 1);
    }
}

// ---- Symmetry and setting pixels ----------------------------------------------

void TestPictureOps::mirrored_data() {
    QTest::addColumn<TPoints>("points");
    QTest::addColumn<TSymmetry>("symmetry");
    QTest::addColumn<TPoints>("expected");

    QTest::addRow("none-drops-repeats")
        << TPoints{{1, 2}, {1, 2}, {3, 4}} << TSymmetry{} << TPoints{{1, 2}, {3, 4}};
    QTest::addRow("left-right") << TPoints{{0, 5}, {79, 6}} << TSymmetry{true, false}
                                << TPoints{{0, 5}, {159, 5}, {79, 6}, {80, 6}};
    QTest::addRow("top-bottom") << TPoints{{5, 0}, {6, 69}} << TSymmetry{false, true}
                                << TPoints{{5, 0}, {5, 139}, {6, 69}, {6, 70}};
    QTest::addRow("both") << TPoints{{1, 2}} << TSymmetry{true, true}
                          << TPoints{{1, 2}, {158, 2}, {1, 137}, {158, 137}};
    QTest::addRow("images-of-each-other") << TPoints{{79, 69}, {80, 70}} << TSymmetry{true, true}
                                          << TPoints{{79, 69}, {80, 69}, {79, 70}, {80, 70}};
    QTest::addRow("off-picture") << TPoints{{-1, 140}} << TSymmetry{true, true}
                                 << TPoints{{-1, 140}, {160, 140}, {-1, -1}, {160, -1}};
}

void TestPictureOps::mirrored() {
    QFETCH(TPoints, points);
    QFETCH(TSymmetry, symmetry);
    QFETCH(TPoints, expected);
    QCOMPARE(Mirrored(points, symmetry), expected);
}

void TestPictureOps::setPixelsClips() {
    TPicture picture{};
    QCOMPARE(SetPixels(picture, {{-1, 0}, {2, 1}, {0, 3}, {160, 3}}, true), (TPixelRect{0, 1, 3, 3}));
    QCOMPARE(cornerOf(picture, {"...", "..#", "...", "#.."}), (QStringList{"...", "..#", "...", "#.."}));
    QCOMPARE(SetPixels(picture, {{-1, -1}, {200, 3}}, true), TPixelRect{});
    // Setting white over white still reports the pixels written.
    QCOMPARE(SetPixels(picture, {{5, 5}}, false), (TPixelRect{5, 5, 1, 1}));
}

// ---- Whole-picture commands ----------------------------------------------------

void TestPictureOps::command_data() {
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<TReference>("reference");

    QTest::addRow("clear") << TCommand(Clear) << TReference([](const TPicture &, int, int) { return false; });
    QTest::addRow("invert") << TCommand(Invert) << TReference([](const TPicture &p, int x, int y) {
        return !PixelIsBlack(p, x, y);
    });
    QTest::addRow("flip-horizontal") << TCommand(FlipHorizontal)
                                     << TReference([](const TPicture &p, int x, int y) {
                                            return PixelIsBlack(p, Width - 1 - x, y);
                                        });
    QTest::addRow("flip-vertical") << TCommand(FlipVertical)
                                   << TReference([](const TPicture &p, int x, int y) {
                                          return PixelIsBlack(p, x, Height - 1 - y);
                                      });
    QTest::addRow("rotate-180") << TCommand(Rotate180) << TReference([](const TPicture &p, int x, int y) {
        return PixelIsBlack(p, Width - 1 - x, Height - 1 - y);
    });

    // A quarter turn about the middle, cut to the picture: the turned
    // drawing is 140 wide, from column 10, and its rows 0 to 9 and 150 to 159
    // are lost.
    QTest::addRow("rotate-left") << TCommand(RotateLeft) << TReference([](const TPicture &p, int x, int y) {
        return x >= 10 && x < 150 && PixelIsBlack(p, 149 - y, x - 10);
    });
    QTest::addRow("rotate-right") << TCommand(RotateRight) << TReference([](const TPicture &p, int x, int y) {
        return x >= 10 && x < 150 && PixelIsBlack(p, y + 10, 149 - x);
    });

    // Shifts, by whole bytes and by bits within them, both ways, by more than
    // a picture, and back in at the other side.
    const QList<QPair<int, int>> shifts{{1, 0}, {-1, 0},     {0, 1},      {0, -1},   {3, 2},   {-5, -7},
                                        {8, 0}, {-16, 0},    {9, 0},      {-17, 3},  {79, 69}, {160, 140},
                                        {0, 0}, {163, -143}, {-321, 281}, {159, 139}};
    for (const auto &[dx, dy] : shifts) {
        QTest::addRow("shift-%d-%d", dx, dy) << TCommand([dx, dy](TPicture &p) { Shift(p, dx, dy); })
                                             << TReference([dx, dy](const TPicture &p, int x, int y) {
                                                    const int fromX = ((x - dx) % Width + Width) % Width;
                                                    const int fromY = ((y - dy) % Height + Height) % Height;
                                                    return PixelIsBlack(p, fromX, fromY);
                                                });
    }
}

void TestPictureOps::command() {
    QFETCH(TCommand, command);
    QFETCH(TReference, reference);

    const TPicture before = noisePicture();
    TPicture after = before;
    command(after);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (PixelIsBlack(after, x, y) != reference(before, x, y))
                QFAIL(qPrintable(QStringLiteral("wrong pixel at (%1, %2)").arg(x).arg(y)));
}

// ---- Pieces for the selection -----------------------------------------------------

void TestPictureOps::copyBlock_data() {
    QTest::addColumn<TPixelRect>("rect");
    QTest::addColumn<TPixelBlock>("expected");

    // The picture holds the corner pattern below at each of its four corners.
    QTest::addRow("inside") << TPixelRect{0, 0, 3, 2}
                            << TPixelBlock{3, 2, {true, false, true, false, true, true}};
    QTest::addRow("clipped-top-left")
        << TPixelRect{-2, -1, 4, 3} << TPixelBlock{2, 2, {true, false, false, true}};
    QTest::addRow("clipped-bottom-right")
        << TPixelRect{158, 138, 5, 5} << TPixelBlock{2, 2, {true, false, false, true}};
    QTest::addRow("off-picture") << TPixelRect{160, 0, 5, 5} << TPixelBlock{};
}

void TestPictureOps::copyBlock() {
    QFETCH(TPixelRect, rect);
    QFETCH(TPixelBlock, expected);
    TPicture picture = pictureOf({"#.#", ".##"});
    SetPixel(picture, 158, 138, true);
    SetPixel(picture, 159, 139, true);
    QCOMPARE(CopyBlock(picture, rect), expected);
}

void TestPictureOps::pasteBlock_data() {
    QTest::addColumn<TPixelPoint>("at");
    QTest::addColumn<QStringList>("expected"); // the picture's top-left corner

    // A 3 x 2 block (#.# over .#.) pasted over a black 4 x 3 corner: the
    // block's white pixels are set white too.
    QTest::addRow("inside") << TPixelPoint{1, 1} << QStringList{"####", "##.#", "#.#."};
    QTest::addRow("clipped-top-left") << TPixelPoint{-1, -1} << QStringList{"#.##", "####", "####"};
    QTest::addRow("clipped-left") << TPixelPoint{-2, 1} << QStringList{"####", "####", ".###"};
    QTest::addRow("off-picture") << TPixelPoint{-3, 0} << QStringList{"####", "####", "####"};
}

void TestPictureOps::pasteBlock() {
    QFETCH(TPixelPoint, at);
    QFETCH(QStringList, expected);
    const TPixelBlock block{3, 2, {true, false, true, false, true, false}};
    TPicture picture = pictureOf({"####", "####", "####"});
    PasteBlock(picture, block, at);
    QCOMPARE(cornerOf(picture, expected), expected);

    // The same block at the far corner keeps only its top-left pixel.
    TPicture far{};
    PasteBlock(far, block, {159, 139});
    QCOMPARE(Difference(far, TPicture{}), (TPixelRect{159, 139, 1, 1}));
}

void TestPictureOps::fillRect_data() {
    QTest::addColumn<TPixelRect>("rect");
    QTest::addColumn<TPixelRect>("filled");

    QTest::addRow("inside-one-byte") << TPixelRect{2, 3, 4, 2} << TPixelRect{2, 3, 4, 2};
    QTest::addRow("across-bytes") << TPixelRect{5, 0, 20, 1} << TPixelRect{5, 0, 20, 1};
    QTest::addRow("clipped-bottom-right") << TPixelRect{150, 130, 20, 20} << TPixelRect{150, 130, 10, 10};
    QTest::addRow("clipped-top-left") << TPixelRect{-5, -5, 7, 6} << TPixelRect{0, 0, 2, 1};
    QTest::addRow("beyond-all") << TPixelRect{-10, -10, 200, 200} << Whole;
    QTest::addRow("off-picture") << TPixelRect{-10, 0, 10, 5} << TPixelRect{};
}

void TestPictureOps::fillRect() {
    QFETCH(TPixelRect, rect);
    QFETCH(TPixelRect, filled);

    TPicture picture{};
    FillRect(picture, rect, true);
    QCOMPARE(Difference(picture, TPicture{}), filled);
    QCOMPARE(blackCount(picture), filled.Width * filled.Height);

    FillRect(picture, rect, false);
    QCOMPARE(picture, TPicture{});
}

void TestPictureOps::difference_data() {
    QTest::addColumn<TPoints>("changes");
    QTest::addColumn<TPixelRect>("expected");

    QTest::addRow("none") << TPoints{} << TPixelRect{};
    QTest::addRow("first-pixel") << TPoints{{0, 0}} << TPixelRect{0, 0, 1, 1};
    QTest::addRow("last-pixel") << TPoints{{159, 139}} << TPixelRect{159, 139, 1, 1};
    QTest::addRow("within-one-byte") << TPoints{{9, 4}, {14, 4}} << TPixelRect{9, 4, 6, 1};
    QTest::addRow("spread") << TPoints{{100, 2}, {3, 10}, {50, 6}} << TPixelRect{3, 2, 98, 9};
}

// Changes flip pixels of an irregular picture, so both colours count.
void TestPictureOps::difference() {
    QFETCH(TPoints, changes);
    QFETCH(TPixelRect, expected);
    const TPicture a = noisePicture();
    TPicture b = a;
    for (const TPixelPoint p : changes)
        SetPixel(b, p.X, p.Y, !PixelIsBlack(b, p.X, p.Y));
    QCOMPARE(Difference(a, b), expected);
    QCOMPARE(Difference(b, a), expected);
}

void TestPictureOps::blockCommand_data() {
    QTest::addColumn<TBlockCommand>("command");
    QTest::addColumn<QStringList>("expected"); // from ##.. / .#.# / ...#

    const auto block = [](void (*op)(TPixelBlock &)) { return TBlockCommand(op); };
    const auto shift = [](int dx, int dy) {
        return TBlockCommand([=](TPixelBlock &b) { ShiftBlock(b, dx, dy); });
    };
    QTest::addRow("clear") << block(ClearBlock) << QStringList{"....", "....", "...."};
    QTest::addRow("invert") << block(InvertBlock) << QStringList{"..##", "#.#.", "###."};
    QTest::addRow("flip-horizontal") << block(FlipBlockHorizontal) << QStringList{"..##", "#.#.", "#..."};
    QTest::addRow("flip-vertical") << block(FlipBlockVertical) << QStringList{"...#", ".#.#", "##.."};
    QTest::addRow("rotate-180") << block(RotateBlock180) << QStringList{"#...", "#.#.", "..##"};
    // Turned a quarter, 4 x 3 becomes 3 x 4: the top row becomes the left
    // column read upwards (left) or the right column read downwards (right).
    QTest::addRow("rotate-left") << block(RotateBlockLeft) << QStringList{".##", "...", "##.", "#.."};
    QTest::addRow("rotate-right") << block(RotateBlockRight) << QStringList{"..#", ".##", "...", "##."};
    // Shifts wrap within the block, also by more than its size.
    QTest::addRow("shift-right") << shift(1, 0) << QStringList{".##.", "#.#.", "#..."};
    QTest::addRow("shift-left") << shift(-1, 0) << QStringList{"#..#", "#.#.", "..#."};
    QTest::addRow("shift-down") << shift(0, 1) << QStringList{"...#", "##..", ".#.#"};
    QTest::addRow("shift-5-up-4") << shift(5, -4) << QStringList{"#.#.", "#...", ".##."};
}

void TestPictureOps::blockCommand() {
    QFETCH(TBlockCommand, command);
    QFETCH(QStringList, expected);
    TPixelBlock block = blockOf({"##..", ".#.#", "...#"});
    command(block);
    QCOMPARE(block, blockOf(expected));
}

void TestPictureOps::centredOn_data() {
    QTest::addColumn<TPixelRect>("rect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<TPixelPoint>("expected");

    QTest::addRow("same-size") << TPixelRect{5, 6, 4, 3} << 4 << 3 << TPixelPoint{5, 6};
    QTest::addRow("turned-even") << TPixelRect{10, 10, 6, 2} << 2 << 6 << TPixelPoint{12, 8};
    QTest::addRow("whole-picture-turned") << Whole << 140 << 160 << TPixelPoint{10, -10};
    // Sizes differing by an odd number: turned and back, the same place.
    QTest::addRow("turned-odd") << TPixelRect{10, 10, 5, 2} << 2 << 5 << TPixelPoint{11, 9};
    QTest::addRow("turned-odd-back") << TPixelRect{11, 9, 2, 5} << 5 << 2 << TPixelPoint{10, 10};
}

void TestPictureOps::centredOn() {
    QFETCH(TPixelRect, rect);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(TPixelPoint, expected);
    QCOMPARE(CentredOn(rect, width, height), expected);
}

// ---- Placing and repeating ---------------------------------------------------

// With white transparent only the block's black pixels are put: the rule under
// its white ones stays; without, the block covers it.
void TestPictureOps::pasteBlockWhiteTransparent() {
    const TPixelBlock block = blockOf({"#.#", "...", "#.#"});
    const QStringList ruled{".....", "#####", "....."};
    TPicture picture = pictureOf(ruled);
    PasteBlock(picture, block, {1, 0}, true);
    QCOMPARE(cornerOf(picture, ruled), (QStringList{".#.#.", "#####", ".#.#."}));
    picture = pictureOf(ruled);
    PasteBlock(picture, block, {1, 0}, false);
    QCOMPARE(cornerOf(picture, ruled), (QStringList{".#.#.", "#...#", ".#.#."}));
}

void TestPictureOps::repeatBlock_data() {
    QTest::addColumn<TPixelPoint>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("whiteTransparent");
    QTest::addColumn<QStringList>("expected"); // the corner, with the block itself drawn at `from` first
    QTest::addColumn<TPixelRect>("last");

    // The block is "##" over "#.": a checklist's box and its row, in small.
    QTest::addRow("rows-down") << TPixelPoint{0, 0} << 2 << 0 << 2 << false
                               << QStringList{"##..", "#...", "##..", "#...", "##..", "#..."}
                               << TPixelRect{0, 4, 2, 2};
    QTest::addRow("diagonal") << TPixelPoint{0, 0} << 2 << 2 << 1 << false
                              << QStringList{"##....", "#.##..", "..#.##", "....#."}
                              << TPixelRect{4, 2, 2, 2};
    // Overlapping copies: an opaque copy's white pixel covers the black one before it.
    QTest::addRow("overlap-opaque") << TPixelPoint{0, 0} << 1 << 1 << 1 << false
                                    << QStringList{"##.", "###", ".#."} << TPixelRect{1, 1, 2, 2};
    QTest::addRow("overlap-transparent") << TPixelPoint{0, 0} << 1 << 1 << 1 << true
                                         << QStringList{"##.", "###", ".#."} << TPixelRect{1, 1, 2, 2};
    QTest::addRow("none") << TPixelPoint{0, 0} << 0 << 0 << 2 << false << QStringList{"##", "#.", ".."}
                          << TPixelRect{0, 0, 2, 2};
    // Upwards and to the left from the far corner: the copies off the picture are cut off.
    QTest::addRow("up-left-cut-off") << TPixelPoint{0, 0} << 3 << -2 << -2 << false << QStringList{"##", "#."}
                                     << TPixelRect{-6, -6, 2, 2};
}

void TestPictureOps::repeatBlock() {
    QFETCH(TPixelPoint, from);
    QFETCH(int, count);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, whiteTransparent);
    QFETCH(QStringList, expected);
    QFETCH(TPixelRect, last);
    const TPixelBlock block = blockOf({"##", "#."});
    TPicture picture{};
    PasteBlock(picture, block, from);
    QCOMPARE(RepeatBlock(picture, block, from, count, dx, dy, whiteTransparent), last);
    QCOMPARE(cornerOf(picture, expected), expected);
}

// ---- Snapping ------------------------------------------------------------------

void TestPictureOps::snappedToGrid_data() {
    QTest::addColumn<TPixelPoint>("p");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<TPixelPoint>("expected");

    QTest::addRow("on-a-point") << TPixelPoint{16, 8} << 8 << TPixelPoint{16, 8};
    QTest::addRow("nearest-down") << TPixelPoint{19, 3} << 8 << TPixelPoint{16, 0};
    QTest::addRow("halfway-rounds-up") << TPixelPoint{4, 12} << 8 << TPixelPoint{8, 16};
    QTest::addRow("odd-spacing") << TPixelPoint{7, 8} << 5 << TPixelPoint{5, 10};
    QTest::addRow("left-of-the-picture") << TPixelPoint{-3, -5} << 8 << TPixelPoint{0, -8};
    QTest::addRow("far-corner") << TPixelPoint{159, 139} << 40 << TPixelPoint{160, 120};
    QTest::addRow("no-spacing") << TPixelPoint{7, 9} << 0 << TPixelPoint{7, 9};
}

void TestPictureOps::snappedToGrid() {
    QFETCH(TPixelPoint, p);
    QFETCH(int, spacing);
    QFETCH(TPixelPoint, expected);
    QCOMPARE(SnappedToGrid(p, spacing), expected);
}

// ---- Brushes and patterns --------------------------------------------------------

void TestPictureOps::brushPoints_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QStringList>("expected"); // a 7 x 7 grid, the brush's pixel at (3, 3)

    const QStringList one{".......", ".......", ".......", "...#...", ".......", ".......", "......."};
    const QStringList two{".......", ".......", ".......", "...##..", "...##..", ".......", "......."};
    QTest::addRow("1-square") << 1 << false << one;
    QTest::addRow("1-round") << 1 << true << one;
    QTest::addRow("2-square") << 2 << false << two;
    QTest::addRow("2-round") << 2 << true << two;
    QTest::addRow("3-square") << 3 << false << QStringList{".......", ".......", "..###..", "..###..",
                                                           "..###..", ".......", "......."};
    QTest::addRow("3-round") << 3 << true << QStringList{".......", ".......", "...#...", "..###..",
                                                         "...#...", ".......", "......."};
    QTest::addRow("4-square") << 4 << false << QStringList{".......", ".......", "..####.", "..####.",
                                                           "..####.", "..####.", "......."};
    QTest::addRow("4-round") << 4 << true << QStringList{".......", ".......", "...##..", "..####.",
                                                         "..####.", "...##..", "......."};
    QTest::addRow("5-square") << 5 << false << QStringList{".......", ".#####.", ".#####.", ".#####.",
                                                           ".#####.", ".#####.", "......."};
    QTest::addRow("5-round") << 5 << true << QStringList{".......", "..###..", ".#####.", ".#####.",
                                                         ".#####.", "..###..", "......."};
    // Sizes beyond the menu's are brought within it.
    QTest::addRow("0-is-1") << 0 << false << one;
    QTest::addRow("9-is-5") << 9 << false << QStringList{".......", ".#####.", ".#####.", ".#####.",
                                                         ".#####.", ".#####.", "......."};
}

void TestPictureOps::brushPoints() {
    QFETCH(int, size);
    QFETCH(bool, round);
    QFETCH(QStringList, expected);
    const TBrush brush{size, round ? TBrushShape::Round : TBrushShape::Square};
    QCOMPARE(gridOf(BrushPoints({3, 3}, brush), expected), expected);
}

void TestPictureOps::patternTiles_data() {
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QStringList>("tile"); // 8 x 8 from the picture's top-left pixel
    QTest::addColumn<int>("black");        // of the 64

    const auto row = [](const char *name, TPattern pattern, const QStringList &tile, int black) {
        QTest::addRow("%s", name) << static_cast<int>(pattern) << tile << black;
    };
    row("solid", TPattern::Solid, QStringList(8, QStringLiteral("########")), 64);
    row("grey-12.5", TPattern::Grey12,
        {"#...#...", "........", "..#...#.", "........", "#...#...", "........", "..#...#.", "........"}, 8);
    row("grey-25", TPattern::Grey25,
        {"#.#.#.#.", "........", "#.#.#.#.", "........", "#.#.#.#.", "........", "#.#.#.#.", "........"}, 16);
    row("grey-50", TPattern::Grey50,
        {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}, 32);
    row("grey-75", TPattern::Grey75,
        {"########", ".#.#.#.#", "########", ".#.#.#.#", "########", ".#.#.#.#", "########", ".#.#.#.#"}, 48);
    row("horizontal", TPattern::Horizontal,
        {"########", "........", "........", "........", "########", "........", "........", "........"}, 16);
    row("diagonal", TPattern::Diagonal,
        {"#...#...", "...#...#", "..#...#.", ".#...#..", "#...#...", "...#...#", "..#...#.", ".#...#.."}, 16);
    row("dots", TPattern::Dots,
        {"#...#...", "........", "........", "........", "#...#...", "........", "........", "........"}, 4);
    row("checks", TPattern::Checks,
        {"####....", "####....", "####....", "####....", "....####", "....####", "....####", "....####"}, 32);
}

// Each pattern's tile, whole; it repeats every 8 pixels across the picture and beyond its edges.
void TestPictureOps::patternTiles() {
    QFETCH(int, pattern);
    QFETCH(QStringList, tile);
    QFETCH(int, black);
    const auto p = static_cast<TPattern>(pattern);
    QStringList rows;
    int count = 0;
    for (int y = 0; y < 8; ++y) {
        QString row;
        for (int x = 0; x < 8; ++x) {
            row += PatternBit(p, x, y) ? QLatin1Char('#') : QLatin1Char('.');
            count += PatternBit(p, x, y);
        }
        rows << row;
    }
    QCOMPARE(rows, tile);
    QCOMPARE(count, black);
    for (int y = -8; y < Height + 8; ++y)
        for (int x = -8; x < Width + 8; ++x)
            if (PatternBit(p, x, y) != (tile[(y + 8) % 8][(x + 8) % 8] == QLatin1Char('#')))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is not the tile's").arg(x).arg(y)));
}

// Two regions side by side, each filled from a place of its own: away from the
// line between them, the picture is the pattern as one whole-picture fill
// would lay it, so the two fills meet seamlessly.
void TestPictureOps::patternFillsMeetSeamlessly() {
    for (const TPattern pattern : {TPattern::Grey25, TPattern::Diagonal, TPattern::Checks}) {
        TPicture picture{};
        for (int y = 0; y < Height; ++y)
            SetPixel(picture, 61, y, true);
        const TPixelRect left = PatternFill(picture, {5, 7}, true, TConnectivity::Four, pattern);
        const TPixelRect right = PatternFill(picture, {150, 93}, true, TConnectivity::Four, pattern);
        QCOMPARE(left, (TPixelRect{0, 0, 61, Height}));
        QCOMPARE(right, (TPixelRect{62, 0, 98, Height}));
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (x != 61 && PixelIsBlack(picture, x, y) != PatternBit(pattern, x, y))
                    QFAIL(qPrintable(
                        QStringLiteral("pattern %1: (%2, %3)").arg(static_cast<int>(pattern)).arg(x).arg(y)));
    }
}

// The region is the one the plain fill reaches: the pattern's white pixels
// inside a box do not let the fill out of it, and the white fill of a black
// region leaves the pattern's pixels black where the pattern has none.
void TestPictureOps::patternFillStaysInItsRegion() {
    const QStringList box{"######..", "#....#..", "#....#..", "#....#..", "######..", "........"};
    TPicture picture = pictureOf(box);
    PatternFill(picture, {1, 1}, true, TConnectivity::Four, TPattern::Grey50);
    QCOMPARE(cornerOf(picture, box),
             (QStringList{"######..", "##.#.#..", "#.#.##..", "##.#.#..", "######..", "........"}));

    TPicture black{};
    FillRect(black, {0, 0, 4, 2}, true);
    PatternFill(black, {0, 0}, false, TConnectivity::Four, TPattern::Dots);
    QCOMPARE(cornerOf(black, {"......", "......"}), (QStringList{".###..", "####.."}));
}

QTEST_APPLESS_MAIN(TestPictureOps)
#include "tst_pictureops.moc"
