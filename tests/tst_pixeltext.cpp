// The pixel fonts and the text laid out and drawn in them: every font has a
// glyph for every character of Windows-1252, in one bit, within its line;
// each font's documented metrics; the layout's alignment, lines and carets;
// and a table of texts drawn in the body font, compared with stored rows.
//
// Expected drawings are rows of text ('#' ink, '.' none), produced once by
// the code, looked at, and stored here, so a failure shows the row that went
// wrong.

#include "Ansi.h"
#include "PixelRows.h"
#include "PixelText.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace PixelText;

Q_DECLARE_METATYPE(std::u32string)
Q_DECLARE_METATYPE(PixelText::TAlign)
Q_DECLARE_METATYPE(const PixelText::TPixelFont *)

namespace {

int inkCount(const TGlyph &glyph) {
    return static_cast<int>(std::count(glyph.Pixels.begin(), glyph.Pixels.end(), true));
}

int inkCount(const PictureOps::TPixelBlock &block) {
    return static_cast<int>(std::count(block.Pixels.begin(), block.Pixels.end(), true));
}

// The row of the baseline: the line just under the capital H.
int baseline(const TPixelFont &font, bool bold) {
    const TGlyph &h = font.Glyph(U'H', bold);
    return h.Top + h.Height;
}

// Both faces of a font that has a bold one, the regular one alone otherwise.
std::vector<bool> facesOf(const TPixelFont &font) {
    return font.HasBold() ? std::vector<bool>{false, true} : std::vector<bool>{false};
}

QString hex(char32_t c) {
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class TestPixelText : public QObject {
    Q_OBJECT

private slots:
    // First, while the fonts have not been built yet.
    void severalThreadsAtFirstUse();

    void windows1252Characters();
    void fontList();
    void findFont();
    void everyCharacterHasAGlyph_data();
    void everyCharacterHasAGlyph();
    void glyphsStayWithinTheirBox_data();
    void glyphsStayWithinTheirBox();
    void othersAreReplacedOrSkipped();
    void metrics_data();
    void metrics();
    void fixedWidth();
    void bold();

    void layout_data();
    void layout();
    void defaultFontAndNegativeBox();
    void renderedTexts_data();
    void renderedTexts();
    void everyGlyphDrawnWhole();
    void fastEnoughForEveryKey();
};

void TestPixelText::severalThreadsAtFirstUse() {
    // Fonts() builds the glyphs once; threads that ask at the same time all
    // get the same, whole fonts.
    std::vector<std::vector<bool>> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] {
            results[i] = RenderText(U"Größe 10 €", {Fonts().back(), true, TAlign::Left}).Ink.Pixels;
        });
    for (std::thread &t : threads)
        t.join();
    QVERIFY(!results[0].empty());
    for (const std::vector<bool> &r : results)
        QVERIFY(r == results[0]);
    QVERIFY(results[0] == RenderText(U"Größe 10 €", {Fonts().back(), true, TAlign::Left}).Ink.Pixels);
}

void TestPixelText::windows1252Characters() {
    // The list is the bytes 0x20 to 0xFF read as Windows-1252 (Ansi.h's own
    // table), less DEL and the controls that the five undefined bytes become.
    std::u32string expected;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const std::string utf8 = AnsiToUtf8(std::string(1, static_cast<char>(byte)));
        const QList<uint> ucs4 = QString::fromStdString(utf8).toUcs4();
        QCOMPARE(ucs4.size(), 1);
        const char32_t c = ucs4[0];
        if (c == 0x7F || (c >= 0x80 && c < 0xA0))
            continue;
        expected += c;
    }
    QCOMPARE(expected.size(), std::size_t{218});
    QVERIFY(Windows1252Characters() == expected);
    for (const char32_t c : {U'€', U'Œ', U'Š', U'Ÿ', U'ƒ', U'‚', U'„', U'…', U'†', U'‡', U'‰', U'‹',     U'›',
                             U'‘', U'’', U'“', U'”', U'•', U'–', U'—', U'˜', U'™', U'ß', U'ÿ', U'\u00A0'})
        QVERIFY2(expected.find(c) != std::u32string::npos, qPrintable(hex(c)));
}

void TestPixelText::fontList() {
    const std::vector<const TPixelFont *> &fonts = Fonts();
    QCOMPARE(fonts.size(), std::size_t{4});
    QStringList ids;
    for (const TPixelFont *font : fonts) {
        QVERIFY(font);
        ids << QString::fromUtf8(font->Id().data(), static_cast<qsizetype>(font->Id().size()));
        QVERIFY(!font->Name().empty());
    }
    QCOMPARE(ids, (QStringList{"tiny", "fixed", "body", "title"}));
    // Smallest first.
    for (std::size_t i = 1; i < fonts.size(); ++i) {
        QVERIFY(fonts[i - 1]->LineHeight() < fonts[i]->LineHeight());
        QVERIFY(fonts[i - 1]->CapitalHeight() <= fonts[i]->CapitalHeight());
    }
    QCOMPARE(&Fonts(), &fonts); // the same list every time
}

void TestPixelText::findFont() {
    for (const TPixelFont *font : Fonts())
        QCOMPARE(FindFont(font->Id()), font);
    QCOMPARE(FindFont("fixed"), Fonts()[1]);
    for (const char *unknown : {"", "Fixed", "fixed ", "helvetica", "tiny\n", "bold"})
        QVERIFY2(!FindFont(unknown), unknown);
    QVERIFY(!FindFont(std::string_view("fixed\0", 6)));
}

void TestPixelText::everyCharacterHasAGlyph_data() {
    QTest::addColumn<const TPixelFont *>("font");
    for (const TPixelFont *font : Fonts())
        QTest::addRow("%s", font->Id().data()) << font;
}

void TestPixelText::everyCharacterHasAGlyph() {
    QFETCH(const TPixelFont *, font);
    for (const bool bold : facesOf(*font)) {
        const TGlyph &replacement = font->Glyph(U'\U0001F600', bold);
        for (const char32_t c : Windows1252Characters()) {
            const QString what = hex(c) + (bold ? QStringLiteral(" bold") : QString());
            QVERIFY2(font->Covers(c), qPrintable(what));
            const TGlyph &glyph = font->Glyph(c, bold);
            QVERIFY2(&glyph != &replacement, qPrintable(what));
            QVERIFY2(glyph.Advance > 0, qPrintable(what));
            if (c == U' ' || c == U'\u00A0') {
                QVERIFY2(inkCount(glyph) == 0, qPrintable(what)); // blank, with an advance
            } else {
                QVERIFY2(inkCount(glyph) > 0, qPrintable(what));
            }
        }
        // Characters the fonts draw alike are told apart.
        QVERIFY(font->Glyph(U'€', bold).Pixels != font->Glyph(U'E', bold).Pixels);
        QVERIFY(font->Glyph(U'ä', bold).Pixels != font->Glyph(U'a', bold).Pixels);
    }
}

void TestPixelText::glyphsStayWithinTheirBox_data() {
    everyCharacterHasAGlyph_data();
}

void TestPixelText::glyphsStayWithinTheirBox() {
    // One bit a pixel, Width x Height of them, and the ink within the advance
    // and the line: so no ink leaves a block that the layout gives a text.
    QFETCH(const TPixelFont *, font);
    for (const bool bold : facesOf(*font)) {
        std::u32string all = Windows1252Characters();
        all += U'\U0001F600'; // and the replacement glyph
        for (const char32_t c : all) {
            const TGlyph &g = font->Glyph(c, bold);
            const QString what = hex(c) + (bold ? QStringLiteral(" bold") : QString());
            QVERIFY2(g.Width >= 0 && g.Height >= 0, qPrintable(what));
            QCOMPARE(g.Pixels.size(), static_cast<std::size_t>(g.Width * g.Height));
            QVERIFY2(g.Left >= 0 && g.Left + g.Width <= g.Advance, qPrintable(what));
            QVERIFY2(g.Top >= 0 && g.Top + g.Height <= font->LineHeight(), qPrintable(what));
        }
    }
}

void TestPixelText::othersAreReplacedOrSkipped() {
    for (const TPixelFont *font : Fonts()) {
        for (const bool bold : facesOf(*font)) {
            // A character outside Windows-1252: the replacement glyph, a box
            // the size of H.
            const TGlyph &box = font->Glyph(U'\u4E00', bold);
            QVERIFY(!font->Covers(U'\u4E00'));
            for (const char32_t c : {U'\u0100', U'\u20AD', U'\uFFFD', U'\U0001F600', char32_t{0x110000}}) {
                QVERIFY(!font->Covers(c));
                QCOMPARE(&font->Glyph(c, bold), &box);
            }
            const TGlyph &h = font->Glyph(U'H', bold);
            QCOMPARE(box.Width, h.Width);
            QCOMPARE(box.Height, h.Height);
            QCOMPARE(box.Top, h.Top);
            QCOMPARE(box.Advance, h.Advance);
            QCOMPARE(inkCount(box), 2 * box.Width + 2 * box.Height - 4);
            // Controls, the undefined bytes' code points and DEL among them:
            // nothing, and no room.
            for (const char32_t c :
                 {U'\0', U'\t', U'\n', U'\r', char32_t{0x1F}, char32_t{0x7F}, char32_t{0x81}, char32_t{0x8D},
                  char32_t{0x8F}, char32_t{0x90}, char32_t{0x9D}, char32_t{0x9F}}) {
                QVERIFY2(!font->Covers(c), qPrintable(hex(c)));
                QCOMPARE(font->Glyph(c, bold).Advance, 0);
                QCOMPARE(inkCount(font->Glyph(c, bold)), 0);
            }
        }
    }
}

void TestPixelText::metrics_data() {
    // Size: from a capital's top to the lowest descender's bottom (the X
    // font's pixel size), as the issue gives it: tiny capitals at most 5 pixels, fixed
    // about 5 x 7, body about 8-9, title about 11-13.
    QTest::addColumn<const TPixelFont *>("font");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("capitalHeight");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("hasBold");
    QTest::addColumn<int>("minSize");
    QTest::addColumn<int>("maxSize");
    QTest::addColumn<int>("maxCapitals");
    QTest::addColumn<int>("baselineRow");
    QTest::addColumn<int>("space");
    QTest::addRow("tiny") << FindFont("tiny") << 6 << 5 << 6 << false << 1 << 99 << 5 << 5 << 4;
    QTest::addRow("fixed") << FindFont("fixed") << 7 << 6 << 7 << false << 7 << 7 << 99 << 6 << 5;
    QTest::addRow("body") << FindFont("body") << 11 << 6 << 8 << true << 8 << 9 << 99 << 9 << 2;
    QTest::addRow("title") << FindFont("title") << 15 << 9 << 12 << true << 11 << 13 << 99 << 12 << 4;
}

void TestPixelText::metrics() {
    QFETCH(const TPixelFont *, font);
    QFETCH(int, lineHeight);
    QFETCH(int, capitalHeight);
    QFETCH(int, size);
    QFETCH(bool, hasBold);
    QFETCH(int, minSize);
    QFETCH(int, maxSize);
    QFETCH(int, maxCapitals);
    QFETCH(int, baselineRow);
    QFETCH(int, space);
    QVERIFY(font);
    QCOMPARE(font->LineHeight(), lineHeight);
    QCOMPARE(font->CapitalHeight(), capitalHeight);
    QCOMPARE(font->HasBold(), hasBold);
    QVERIFY(capitalHeight <= maxCapitals);

    // The line is as high as the glyphs need: the highest accent touches
    // its top, the lowest descender its bottom.
    int highest = font->LineHeight();
    int lowest = 0;
    int deepest = 0; // below the baseline
    for (const bool bold : facesOf(*font)) {
        const int base = baseline(*font, bold);
        QCOMPARE(base, baselineRow); // one baseline for both faces
        QCOMPARE(font->Glyph(U' ', bold).Advance, space);
        QCOMPARE(font->Glyph(U'\u00A0', bold).Advance, space);
        // Capitals stand on the baseline, CapitalHeight high.
        for (const char32_t c : std::u32string(U"EHILTZ")) {
            const TGlyph &g = font->Glyph(c, bold);
            QCOMPARE(g.Top + g.Height, base);
            QCOMPARE(g.Height, capitalHeight);
        }
        // Accented capitals stand on it too, their accents within the line.
        for (const char32_t c : std::u32string(U"ÄÅÉÖÜŠŽŸÑ")) {
            const TGlyph &g = font->Glyph(c, bold);
            QCOMPARE(g.Top + g.Height, base);
            QVERIFY2(g.Height >= capitalHeight, qPrintable(hex(c)));
        }
        for (const char32_t c : Windows1252Characters()) {
            const TGlyph &g = font->Glyph(c, bold);
            if (g.Height == 0)
                continue;
            highest = std::min(highest, g.Top);
            lowest = std::max(lowest, g.Top + g.Height);
            deepest = std::max(deepest, g.Top + g.Height - base);
        }
    }
    QCOMPARE(highest, 0);
    QCOMPARE(lowest, lineHeight);
    QCOMPARE(capitalHeight + deepest, size);
    QVERIFY(size >= minSize && size <= maxSize);
}

void TestPixelText::fixedWidth() {
    // The fixed fonts: every character one advance, the tiny font's 4 and
    // the fixed one's 5 (the replacement box too); the proportional ones vary.
    for (const auto &[id, advance] : {std::pair{"tiny", 4}, std::pair{"fixed", 5}}) {
        const TPixelFont *font = FindFont(id);
        std::u32string all = Windows1252Characters();
        all += U'\U0001F600';
        for (const char32_t c : all)
            QVERIFY2(font->Glyph(c, false).Advance == advance, qPrintable(QString::fromLatin1(id) + hex(c)));
    }
    for (const char *id : {"body", "title"}) {
        const TPixelFont *font = FindFont(id);
        QVERIFY(font->Glyph(U'i', false).Advance < font->Glyph(U'm', false).Advance);
        QVERIFY(font->Glyph(U'i', true).Advance < font->Glyph(U'W', true).Advance);
    }
}

void TestPixelText::bold() {
    for (const TPixelFont *font : Fonts()) {
        if (font->HasBold()) {
            // Bolder: more ink in the same letters.
            int regular = 0;
            int heavy = 0;
            for (const char32_t c : std::u32string(U"AHMOaemo")) {
                regular += inkCount(font->Glyph(c, false));
                heavy += inkCount(font->Glyph(c, true));
            }
            QVERIFY2(heavy > regular, font->Id().data());
        } else {
            // Bold asked of a font without: its regular glyphs.
            for (const char32_t c : Windows1252Characters())
                QCOMPARE(&font->Glyph(c, true), &font->Glyph(c, false));
            QCOMPARE(RenderText(U"Abc", {font, true, TAlign::Left}).Ink,
                     RenderText(U"Abc", {font, false, TAlign::Left}).Ink);
        }
    }
}

void TestPixelText::layout_data() {
    // In the fixed font, 5 pixels a character and 7 a line.
    QTest::addColumn<std::u32string>("text");
    QTest::addColumn<TAlign>("align");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<QList<int>>>("carets");

    using C = QList<QList<int>>;
    using L = QList<int>;
    QTest::addRow("empty") << std::u32string() << TAlign::Left << 0 << 0 << L{0} << C{{0}};
    QTest::addRow("empty, centred in a box")
        << std::u32string() << TAlign::Centre << 21 << 21 << L{10} << C{{10}};
    QTest::addRow("empty, right in a box")
        << std::u32string() << TAlign::Right << 21 << 21 << L{21} << C{{21}};
    QTest::addRow("one line") << std::u32string(U"abc") << TAlign::Left << 0 << 15 << L{0}
                              << C{{0, 5, 10, 15}};
    QTest::addRow("spaces count") << std::u32string(U" a ") << TAlign::Right << 0 << 15 << L{0}
                                  << C{{0, 5, 10, 15}};
    QTest::addRow("two lines, left") << std::u32string(U"ab\ncde") << TAlign::Left << 0 << 15 << L{0, 0}
                                     << C{{0, 5, 10}, {0, 5, 10, 15}};
    QTest::addRow("two lines, centred") << std::u32string(U"ab\ncde") << TAlign::Centre << 0 << 15 << L{2, 0}
                                        << C{{2, 7, 12}, {0, 5, 10, 15}};
    QTest::addRow("two lines, right") << std::u32string(U"ab\ncde") << TAlign::Right << 0 << 15 << L{5, 0}
                                      << C{{5, 10, 15}, {0, 5, 10, 15}};
    QTest::addRow("in a wider box, centred") << std::u32string(U"ab\ncde") << TAlign::Centre << 20 << 20
                                             << L{5, 2} << C{{5, 10, 15}, {2, 7, 12, 17}};
    QTest::addRow("in a wider box, right") << std::u32string(U"ab\ncde") << TAlign::Right << 20 << 20
                                           << L{10, 5} << C{{10, 15, 20}, {5, 10, 15, 20}};
    QTest::addRow("in a narrower box: the widest line") << std::u32string(U"ab\ncde") << TAlign::Right << 12
                                                        << 15 << L{5, 0} << C{{5, 10, 15}, {0, 5, 10, 15}};
    QTest::addRow("empty lines") << std::u32string(U"\na\n") << TAlign::Centre << 0 << 5 << L{2, 0, 2}
                                 << C{{2}, {0, 5}, {2}};
    QTest::addRow("controls take no room")
        << std::u32string(U"a\tb\r") << TAlign::Left << 0 << 10 << L{0} << C{{0, 5, 5, 10, 10}};
    QTest::addRow("an unknown character: its box")
        << std::u32string(U"a\u4E00b") << TAlign::Left << 0 << 15 << L{0} << C{{0, 5, 10, 15}};
    QTest::addRow("Windows-1252 beyond Latin-1")
        << std::u32string(U"€‰—") << TAlign::Left << 0 << 15 << L{0} << C{{0, 5, 10, 15}};
}

void TestPixelText::layout() {
    QFETCH(std::u32string, text);
    QFETCH(TAlign, align);
    QFETCH(int, boxWidth);
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<QList<int>>, carets);

    const TTextStyle style{FindFont("fixed"), false, align};
    const TTextLayout layout = LayOutText(text, style, boxWidth);
    QCOMPARE(layout.Width, width);
    QCOMPARE(layout.LineHeight, 7);
    QCOMPARE(layout.Height, 7 * static_cast<int>(lefts.size()));
    QCOMPARE(static_cast<qsizetype>(layout.Lines.size()), lefts.size());
    for (qsizetype i = 0; i < lefts.size(); ++i) {
        const TTextLine &line = layout.Lines[static_cast<std::size_t>(i)];
        QCOMPARE(line.Left, lefts[i]);
        QCOMPARE(line.Top, 7 * static_cast<int>(i));
        QCOMPARE(QList<int>(line.Carets.begin(), line.Carets.end()), carets[i]);
    }
    // The drawing has the layout's size and the same layout.
    const TRenderedText rendered = RenderText(text, style, boxWidth);
    QCOMPARE(rendered.Ink.Width, layout.Width);
    QCOMPARE(rendered.Ink.Height, layout.Height);
    QCOMPARE(rendered.Ink.Pixels.size(), static_cast<std::size_t>(layout.Width * layout.Height));
    QCOMPARE(rendered.Layout.Width, layout.Width);
    QCOMPARE(rendered.Layout.Lines.size(), layout.Lines.size());
    for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
        QCOMPARE(rendered.Layout.Lines[i].Left, layout.Lines[i].Left);
        QVERIFY(rendered.Layout.Lines[i].Carets == layout.Lines[i].Carets);
    }
}

void TestPixelText::defaultFontAndNegativeBox() {
    // No font: the first (the smallest); a box of no width or less: none.
    const TTextLayout layout = LayOutText(U"ab", {}, -5);
    QCOMPARE(layout.LineHeight, Fonts().front()->LineHeight());
    QCOMPARE(layout.Width, 2 * Fonts().front()->Glyph(U'a', false).Advance);
    QCOMPARE(RenderText(U"ab", {}).Ink, RenderText(U"ab", {Fonts().front(), false, TAlign::Left}).Ink);
    // Bold in the proportional fonts: the bold advances.
    const TPixelFont *body = FindFont("body");
    QCOMPARE(LayOutText(U"Wm", {body, true, TAlign::Left}).Width,
             body->Glyph(U'W', true).Advance + body->Glyph(U'm', true).Advance);
}

void TestPixelText::renderedTexts_data() {
    // In the body font (Helvetica 8): 11 rows a line, the baseline under row 8.
    QTest::addColumn<std::u32string>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<TAlign>("align");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("Größe") << std::u32string(U"Größe") << false << TAlign::Left
                           << QStringList{
                                  ".........................", ".........................",
                                  "...........#..#..........", "..###.............##.....",
                                  ".#.....#.#..##...#..#..#.", ".#..##.##..#..#..#.#..#.#",
                                  ".#...#.#...#..#..#..#.###", ".#...#.#...#..#..#..#.#..",
                                  "..###..#....##...#.#...##", ".................#.......",
                                  ".........................",
                              };
    QTest::addRow("Noël") << std::u32string(U"Noël") << false << TAlign::Left
                          << QStringList{
                                 ".................", ".................", "............#.#.#",
                                 ".#...#..........#", ".##..#..##...#..#", ".#.#.#.#..#.#.#.#",
                                 ".#.#.#.#..#.###.#", ".#..##.#..#.#...#", ".#...#..##...##.#",
                                 ".................", ".................",
                             };
    QTest::addRow("Señor") << std::u32string(U"Señor") << false << TAlign::Left
                           << QStringList{
                                  "........................", "............#.#.........",
                                  "...........#.#..........", "...###..................",
                                  "..#.....#..###...##..#.#", "..###..#.#.#..#.#..#.##.",
                                  ".....#.###.#..#.#..#.#..", ".....#.#...#..#.#..#.#..",
                                  "..###...##.#..#..##..#..", "........................",
                                  "........................",
                              };
    QTest::addRow("10 €") << std::u32string(U"10 €") << false << TAlign::Left
                          << QStringList{
                                 "..................", "..................", "..................",
                                 "...#...##......###", "..##..#..#....#...", "...#..#..#...####.",
                                 "...#..#..#....#...", "...#..#..#...####.", "...#...##......###",
                                 "..................", "..................",
                             };
    QTest::addRow("ÄÖÜ äöü ß")
        << std::u32string(U"ÄÖÜ äöü ß") << false << TAlign::Left
        << QStringList{
               "..........................................", "..#.#...#.#...#.#.........................",
               ".....................#.#..#..#.#.#........", "...#....###..#...#.....................##.",
               "...#...#...#.#...#...##....##..#.#....#..#", "..#.#..#...#.#...#.....#..#..#.#.#....#.#.",
               "..###..#...#.#...#...###..#..#.#.#....#..#", ".#...#.#...#.#...#...#.#..#..#.#.#....#..#",
               ".#...#..###...###....##.#..##...##....#.#.", "......................................#...",
               "..........................................",
           };
    QTest::addRow("Œuvre") << std::u32string(U"Œuvre") << false << TAlign::Left
                           << QStringList{
                                  ".........................", ".........................",
                                  ".........................", "..######.................",
                                  ".#..#....#.#.#..#.#.#..#.", ".#..###..#.#.#..#.##..#.#",
                                  ".#..#....#.#.#..#.#...###", ".#..#....#.#.#.#..#...#..",
                                  "..######..##..#...#....##", ".........................",
                                  ".........................",
                              };
    // No width, one line's height.
    QTest::addRow("empty") << std::u32string() << false << TAlign::Left << QStringList(11, QString());
    QTest::addRow("two lines, centred")
        << std::u32string(U"Ça va?\nOui!") << false << TAlign::Centre
        << QStringList{
               "............................", "............................", "............................",
               "..###.......................", ".#...#.##.....#..#.##....##.", ".#...#...#....#..#...#.....#",
               ".#.....###....#..#.###....#.", ".#...#.#.#....#.#..#.#......", "..###..##.#....#...##.#...#.",
               "..#.........................", ".#..........................", "............................",
               "............................", "..................#.........", ".........###........#.......",
               "........#...#.#.#.#.#.......", "........#...#.#.#.#.#.......", "........#...#.#.#.#.#.......",
               "........#...#.#.#.#.........", ".........###...##.#.#.......", "............................",
               "............................",
           };
    QTest::addRow("Größe, bold") << std::u32string(U"Größe") << true << TAlign::Left
                                 << QStringList{
                                        "........................", "........................",
                                        "..........#.#...........", ".####.........###.......",
                                        "##..#.#.#.##..##.#..##..", "##....#####.#.###..##.#.",
                                        "##.##.##.##.#.##.#.####.", "##..#.##.##.#.##.#.##...",
                                        ".####.##..##..#.#...##..", "........................",
                                        "........................",
                                    };
}

void TestPixelText::renderedTexts() {
    QFETCH(std::u32string, text);
    QFETCH(bool, bold);
    QFETCH(TAlign, align);
    QFETCH(QStringList, expected);
    const TRenderedText rendered = RenderText(text, {FindFont("body"), bold, align});
    QCOMPARE(PixelRows(rendered.Ink), expected);
}

void TestPixelText::everyGlyphDrawnWhole() {
    // All the characters in a row, in every font and face: the ink is the
    // sum of the glyphs' (none cut off, none overlapping another), and each
    // glyph's pixels lie where the carets and its offsets put them.
    const std::u32string all = Windows1252Characters() + U"\U0001F600";
    for (const TPixelFont *font : Fonts()) {
        for (const bool bold : facesOf(*font)) {
            const TRenderedText rendered = RenderText(all, {font, bold, TAlign::Left});
            const std::vector<int> &carets = rendered.Layout.Lines.at(0).Carets;
            int expectedInk = 0;
            for (std::size_t i = 0; i < all.size(); ++i) {
                const TGlyph &g = font->Glyph(all[i], bold);
                expectedInk += inkCount(g);
                for (int y = 0; y < g.Height; ++y)
                    for (int x = 0; x < g.Width; ++x)
                        if (g.Pixels[static_cast<std::size_t>(y * g.Width + x)] &&
                            !rendered.Ink.At(carets[i] + g.Left + x, g.Top + y))
                            QFAIL(qPrintable(hex(all[i])));
            }
            QCOMPARE(inkCount(rendered.Ink), expectedInk);
        }
    }
}

void TestPixelText::fastEnoughForEveryKey() {
    // The editor draws the text again at every key: a line of 40 characters
    // in the largest font takes well under a millisecond (here: 200 of them
    // within a second, which also holds in a sanitizer build).
    const std::u32string line = U"Größe, Noël, Señor: 10 € — ÄÖÜ äöü ß xyz";
    QCOMPARE(line.size(), std::size_t{40});
    QElapsedTimer timer;
    timer.start();
    int ink = 0;
    for (int i = 0; i < 200; ++i)
        ink += inkCount(RenderText(line, {Fonts().back(), (i & 1) != 0, TAlign::Centre}, 160).Ink);
    QVERIFY(ink > 0);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_APPLESS_MAIN(TestPixelText)
#include "tst_pixeltext.moc"
