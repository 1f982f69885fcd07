// The drawing editor driven as a user drives it, offscreen: strokes, shapes,
// the keyboard, the selection, the history, and OK and Cancel against the
// document.

#include "DrawingEditor.h"
#include "EditorFixture.h"
#include "GeneratorDialog.h"
#include "ImportPictureDialog.h"
#include "NumbersDialog.h"
#include "PictureDecode.h"
#include "PictureImage.h"
#include "Settings.h"
#include "Translation.h"
#include "ZoomedPixels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>

Q_DECLARE_METATYPE(TPixelPoint)
Q_DECLARE_METATYPE(TPixelRect)
Q_DECLARE_METATYPE(Generators::TGenerator)

namespace {

// The top-left corner of a picture as rows of text, '#' black and '.' white,
// and the number of black pixels outside that corner.
QStringList corner(const TPicture &picture, int width, int height) {
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row += PixelIsBlack(picture, x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    int outside = 0;
    for (int y = 0; y < Pdb::PictureHeight; ++y)
        for (int x = 0; x < Pdb::PictureWidth; ++x)
            if ((x >= width || y >= height) && PixelIsBlack(picture, x, y))
                ++outside;
    rows << QStringLiteral("outside: %1").arg(outside);
    return rows;
}

// The picture with a text's ink put over it at a place, in a colour.
TPicture withText(TPicture picture, std::u32string_view text, const PixelText::TTextStyle &style,
                  TPixelPoint at, bool black, int boxWidth = 0) {
    const PixelText::TRenderedText rendered = PixelText::RenderText(text, style, boxWidth);
    for (int y = 0; y < rendered.Ink.Height; ++y)
        for (int x = 0; x < rendered.Ink.Width; ++x)
            if (rendered.Ink.At(x, y) && PictureOps::Inside({at.X + x, at.Y + y}))
                SetPixel(picture, at.X + x, at.Y + y, black);
    return picture;
}

// The picture with a generator's template drawn into the area.
TPicture generated(TPicture picture, TPixelRect area, const Generators::TGenerator &generator) {
    Generators::Draw(picture, area, generator);
    return picture;
}

// The generator's dialog the editor has open (one closed goes only once the events are handled).
TGeneratorDialog *openGenerator(TDrawingEditor &editor) {
    for (TGeneratorDialog *dialog : editor.findChildren<TGeneratorDialog *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

QStringList rowsWithNothingOutside(QStringList rows) {
    rows << QStringLiteral("outside: 0");
    return rows;
}

// The small dialog of numbers the editor has open under that name, or nothing.
TNumbersDialog *numbersDialog(TDrawingEditor &editor, const char *name) {
    auto *dialog = editor.findChild<TNumbersDialog *>(QString::fromLatin1(name));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

QSpinBox *spinBox(QWidget *dialog, const char *name) {
    return dialog->findChild<QSpinBox *>(QString::fromLatin1(name));
}

// The picture with the points set black.
TPicture withPoints(TPicture picture, const std::vector<TPixelPoint> &points) {
    PictureOps::SetPixels(picture, points, true);
    return picture;
}

// Mouse events at the middle of a pixel, with the modifiers a user holds.
struct TPointer {
    TDrawingCanvas *canvas;
    Qt::MouseButton button = Qt::LeftButton;

    QPointF at(TPixelPoint p) const {
        const int z = canvas->Zoom();
        return QPointF(p.X * z + z / 2.0, p.Y * z + z / 2.0);
    }
    void send(QEvent::Type type, TPixelPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, at(p), canvas->mapToGlobal(at(p)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
        QApplication::sendEvent(canvas, &event);
    }
    void drag(const QList<TPixelPoint> &points, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::MouseButtonPress, points.first(), button, modifiers);
        for (const TPixelPoint &p : points.mid(1))
            send(QEvent::MouseMove, p, button, modifiers);
        send(QEvent::MouseButtonRelease, points.last(), Qt::NoButton, modifiers);
    }
};

struct TEditorWindow {
    TFakeDialogs dialogs;
    TDrawingEditor editor;

    explicit TEditorWindow(const TPicture &picture = TPicture{})
        : editor(QStringLiteral("Pic A"), picture, dialogs) {}
    TDrawingCanvas *canvas() { return editor.Canvas(); }
    QAction *action(const char *name) { return editor.findChild<QAction *>(QString::fromLatin1(name)); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(canvas(), Qt::Key(key), modifiers);
    }
};

// How much of an icon is smeared: the share of its pixels that are partly
// transparent, or opaque in a colour its picture does not name (a blend of two
// of them at an edge between pixels). Where no colours are given, only the first.
double smearedShare(const QImage &icon, const QSet<QRgb> &colours = {}) {
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    int smeared = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if ((alpha > 0 && alpha < 255) ||
                (alpha == 255 && !colours.isEmpty() && !colours.contains(pixel)))
                ++smeared;
        }
    return double(smeared) / (image.width() * image.height());
}

// The most of an icon that may be smeared at the size it is drawn for and at
// twice that: a few edge pixels (a well-drawn icon has none; a diagonal hairline
// across it smears a tenth of it, the same icon drawn a pixel smaller a fifth).
constexpr double MaxSmeared = 0.02;

QImage rendered(QSvgRenderer &svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

int opaquePixels(const QImage &image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    return opaque;
}

// The colours an SVG names ("#RRGGBB").
QSet<QRgb> coloursNamedIn(const QByteArray &svg) {
    QSet<QRgb> colours;
    static const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{6}\\b"));
    for (const QRegularExpressionMatch &match : colour.globalMatch(QString::fromLatin1(svg)))
        colours << QColor(match.captured()).rgba();
    return colours;
}

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    }
    void init() { QFile::remove(m_dir.filePath(QStringLiteral("config/Tessary.ini"))); }

    void strokesAndShapes_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QList<TPixelPoint>>("points");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("expected");
        const QList<TPixelPoint> step{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}};
        for (const int zoom : {1, 2, 4, 16}) {
            // A staircase drawn square by square: its corners go, one pixel thin.
            QTest::addRow("pixel-perfect stroke at %dx", zoom)
                << zoom << "Pencil1" << step << 0 << rowsWithNothingOutside({"#..", ".#.", "..#"});
            // A fast pointer skips pixels: the positions are joined.
            QTest::addRow("joined stroke at %dx", zoom)
                << zoom << "Pencil1" << QList<TPixelPoint>{{0, 1}, {5, 1}} << 0
                << rowsWithNothingOutside({"......", "######"});
            QTest::addRow("shift line at %dx", zoom)
                << zoom << "Line1" << QList<TPixelPoint>{{0, 0}, {3, 1}, {8, 1}} << int(Qt::ShiftModifier)
                << rowsWithNothingOutside({"#########", "........."});
            // 5 columns over 3 rows snaps to three whole steps of two.
            QTest::addRow("shift 2:1 line at %dx", zoom)
                << zoom << "Line1" << QList<TPixelPoint>{{0, 0}, {4, 2}} << int(Qt::ShiftModifier)
                << rowsWithNothingOutside({"##....", "..##..", "....##", "......"});
            QTest::addRow("filled rectangle at %dx", zoom)
                << zoom << "filled Rectangle1" << QList<TPixelPoint>{{1, 1}, {9, 9}, {3, 3}} << 0
                << rowsWithNothingOutside({".....", ".###.", ".###.", ".###.", "....."});
            QTest::addRow("square from its centre at %dx", zoom)
                << zoom << "Rectangle1" << QList<TPixelPoint>{{3, 3}, {5, 4}}
                << int(Qt::ShiftModifier | Qt::ControlModifier)
                << rowsWithNothingOutside(
                       {".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."});
        }
    }
    void strokesAndShapes() {
        QFETCH(int, zoom);
        QFETCH(QString, tool);
        QFETCH(QList<TPixelPoint>, points);
        QFETCH(int, modifiers);
        QFETCH(QStringList, expected);
        TEditorWindow w;
        w.editor.show();
        w.canvas()->SetZoom(zoom);
        if (tool.startsWith(QLatin1String("filled "))) {
            w.action("FilledShapes1")->setChecked(true);
            tool.remove(0, 7);
        }
        w.action(qPrintable(tool))->trigger();
        TPointer{w.canvas()}.drag(points, Qt::KeyboardModifiers(modifiers));
        const int width = int(expected.first().size());
        QCOMPARE(corner(w.canvas()->Picture(), width, int(expected.size()) - 1), expected);
        // One step for the whole gesture, named after the tool in the menu and the tool tip.
        const QString step = QString(w.action(qPrintable(tool))->text()).remove(QLatin1Char('&'));
        QVERIFY(w.action("Undo1")->isEnabled());
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo ") + step);
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo %1 (Ctrl+Z)").arg(step));
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == TPicture{});
        QVERIFY(!w.action("Undo1")->isEnabled());
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo"));
        QCOMPARE(w.action("Redo1")->text(), QStringLiteral("&Redo ") + step);
        w.action("Redo1")->trigger();
        QCOMPARE(corner(w.canvas()->Picture(), width, int(expected.size()) - 1), expected);
    }

    // The right button draws white, X swaps the buttons, the eraser draws white with the left.
    void buttonsAndColours() {
        TPicture black{};
        black.fill(0xFF);
        TEditorWindow w(black);
        w.editor.show();
        TPointer right{w.canvas(), Qt::RightButton};
        right.drag({{0, 0}});
        QVERIFY(!PixelIsBlack(w.canvas()->Picture(), 0, 0));
        w.action("SwapColours1")->trigger();
        TPointer{w.canvas()}.drag({{1, 0}});
        QVERIFY(!PixelIsBlack(w.canvas()->Picture(), 1, 0));
        w.action("SwapColours1")->trigger();
        w.action("Eraser1")->trigger();
        TPointer{w.canvas()}.drag({{2, 0}});
        QVERIFY(!PixelIsBlack(w.canvas()->Picture(), 2, 0));
        QVERIFY(PixelIsBlack(w.canvas()->Picture(), 3, 0));
    }

    // Arrows move the cursor, Space and Shift+Space set pixels, two Enters draw a line.
    void drawingFromTheKeyboard() {
        TEditorWindow w;
        w.editor.show();
        w.canvas()->setFocus();
        const TPixelPoint start = w.canvas()->Cursor();
        w.key(Qt::Key_Space);
        w.key(Qt::Key_Right);
        w.key(Qt::Key_Space);
        w.key(Qt::Key_Space, Qt::ShiftModifier);
        QVERIFY(PixelIsBlack(w.canvas()->Picture(), start.X, start.Y));
        QVERIFY(!PixelIsBlack(w.canvas()->Picture(), start.X + 1, start.Y));
        w.action("Line1")->trigger();
        w.key(Qt::Key_Return);
        for (int i = 0; i < 4; ++i)
            w.key(Qt::Key_Down);
        w.key(Qt::Key_Return);
        for (int y = 0; y <= 4; ++y)
            QVERIFY(PixelIsBlack(w.canvas()->Picture(), start.X + 1, start.Y + y));
        QVERIFY(w.editor.isVisible()); // Enter drew; it did not press OK
        // Escape ends a shape under way before it closes anything.
        w.key(Qt::Key_Return);
        w.key(Qt::Key_Escape);
        QVERIFY(w.editor.isVisible());
    }

    // Shift+click with the Pencil or the Eraser draws the line from the last
    // pixel drawn, mirrored where a mirror is on, as one step; with nothing
    // drawn yet it is an ordinary click.
    void shiftClickDrawsALineFromTheLastPixel_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("mirror");
        for (const int zoom : {1, 2}) {
            QTest::addRow("pencil at %dx", zoom) << zoom << "Pencil1" << false;
            QTest::addRow("eraser at %dx", zoom) << zoom << "Eraser1" << false;
            QTest::addRow("pencil mirrored at %dx", zoom) << zoom << "Pencil1" << true;
        }
    }
    void shiftClickDrawsALineFromTheLastPixel() {
        QFETCH(int, zoom);
        QFETCH(QString, tool);
        QFETCH(bool, mirror);
        const bool eraser = tool == QLatin1String("Eraser1");
        TPicture start{};
        if (eraser)
            start.fill(0xFF);
        // What is drawn, from the top-left corner: the first click at (1, 1),
        // then the line to the Shift+click at (5, 3).
        const QStringList first{".......", ".#.....", "......."};
        const QStringList line{".......", ".##....", "...#...", "....##.", "......."};
        const auto drawn = [&](const QStringList &rows) {
            TPicture picture = start;
            for (int y = 0; y < rows.size(); ++y)
                for (int x = 0; x < rows[y].size(); ++x)
                    if (rows[y][x] == QLatin1Char('#')) {
                        SetPixel(picture, x, y, !eraser);
                        if (mirror)
                            SetPixel(picture, Pdb::PictureWidth - 1 - x, y, !eraser);
                    }
            return picture;
        };

        TEditorWindow w(start);
        w.editor.show();
        w.canvas()->SetZoom(zoom);
        w.action(qPrintable(tool))->trigger();
        w.action("MirrorLeftRight1")->setChecked(mirror);
        TPointer pointer{w.canvas()};
        pointer.drag({{1, 1}});
        pointer.drag({{5, 3}}, Qt::ShiftModifier);
        QCOMPARE(corner(w.canvas()->Picture(), 7, 5), corner(drawn(line), 7, 5));
        QVERIFY(w.canvas()->Picture() == drawn(line));
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == drawn(first));

        // In a new editor nothing was drawn yet: only the clicked pixel.
        TEditorWindow fresh(start);
        fresh.editor.show();
        fresh.canvas()->SetZoom(zoom);
        fresh.action(qPrintable(tool))->trigger();
        fresh.action("MirrorLeftRight1")->setChecked(mirror);
        TPointer{fresh.canvas()}.drag({{1, 1}}, Qt::ShiftModifier);
        QVERIFY(fresh.canvas()->Picture() == drawn(first));
    }

    // The pixel cursor's keys: Space then draws exactly at the pixel reached.
    void keyboardCursorSteps_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QList<int>>("keys"); // each a key combined with its modifiers
        QTest::addColumn<TPixelPoint>("expected");
        const auto keys = [](QKeyCombination key, int times = 1) {
            return QList<int>(times, key.toCombined());
        };
        for (const int zoom : {1, 2}) {
            // From the middle, (80, 70).
            QTest::addRow("shift+right at %dx", zoom)
                << zoom << keys(Qt::SHIFT | Qt::Key_Right) << TPixelPoint{88, 70};
            QTest::addRow("shift+down at %dx", zoom)
                << zoom << keys(Qt::SHIFT | Qt::Key_Down) << TPixelPoint{80, 78};
            QTest::addRow("shift+left to the edge at %dx", zoom)
                << zoom << keys(Qt::SHIFT | Qt::Key_Left, 11) << TPixelPoint{0, 70};
            QTest::addRow("shift+right to the edge at %dx", zoom)
                << zoom << keys(Qt::SHIFT | Qt::Key_Right, 10) << TPixelPoint{159, 70};
            QTest::addRow("shift+up to the edge at %dx", zoom)
                << zoom << keys(Qt::SHIFT | Qt::Key_Up, 9) << TPixelPoint{80, 0};
            QTest::addRow("home at %dx", zoom) << zoom << keys(Qt::Key_Home) << TPixelPoint{0, 70};
            QTest::addRow("end at %dx", zoom) << zoom << keys(Qt::Key_End) << TPixelPoint{159, 70};
            QTest::addRow("page up at %dx", zoom) << zoom << keys(Qt::Key_PageUp) << TPixelPoint{80, 0};
            QTest::addRow("page down at %dx", zoom) << zoom << keys(Qt::Key_PageDown) << TPixelPoint{80, 139};
            QTest::addRow("ctrl+home at %dx", zoom)
                << zoom << keys(Qt::CTRL | Qt::Key_Home) << TPixelPoint{0, 0};
            QTest::addRow("ctrl+end at %dx", zoom)
                << zoom << keys(Qt::CTRL | Qt::Key_End) << TPixelPoint{159, 139};
            QTest::addRow("end, then shift+left at %dx", zoom)
                << zoom << (keys(Qt::Key_End) + keys(Qt::SHIFT | Qt::Key_Left)) << TPixelPoint{151, 70};
        }
    }
    void keyboardCursorSteps() {
        QFETCH(int, zoom);
        QFETCH(QList<int>, keys);
        QFETCH(TPixelPoint, expected);
        TEditorWindow w;
        w.editor.show();
        w.canvas()->SetZoom(zoom);
        w.canvas()->setFocus();
        QCOMPARE(w.canvas()->Cursor(), (TPixelPoint{80, 70}));
        for (const int key : keys) {
            const QKeyCombination combination = QKeyCombination::fromCombined(key);
            w.key(combination.key(), combination.keyboardModifiers());
        }
        w.key(Qt::Key_Space);
        QCOMPARE(PictureOps::Difference(w.canvas()->Picture(), TPicture{}),
                 (TPixelRect{expected.X, expected.Y, 1, 1}));
    }

    // Where the drawing is larger than the window, the view follows the cursor.
    void viewFollowsTheKeyboardCursor() {
        TEditorWindow w;
        w.editor.resize(700, 500);
        w.editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.editor));
        w.action("ZoomActual1")->trigger();
        for (int i = 1; i < 16; ++i)
            w.action("ZoomIn1")->trigger();
        QCOMPARE(w.canvas()->Zoom(), 16);
        w.canvas()->setFocus();
        QWidget *view = w.editor.findChild<QScrollArea *>(QStringLiteral("CanvasArea"))->viewport();
        for (const QKeyCombination key : {QKeyCombination(Qt::Key_End), QKeyCombination(Qt::Key_PageDown),
                                          Qt::CTRL | Qt::Key_Home, Qt::SHIFT | Qt::Key_Down}) {
            w.key(key.key(), key.keyboardModifiers());
            const TPixelPoint c = w.canvas()->Cursor();
            const QPoint middle = w.canvas()->mapTo(view, QPoint(c.X * 16 + 8, c.Y * 16 + 8));
            QVERIFY2(view->rect().contains(middle), qPrintable(QStringLiteral("%1, %2").arg(c.X).arg(c.Y)));
        }
    }

    // Drag a selection, then move it: the place it leaves is white, the move one step.
    void selectionMovesAndClears() {
        TPicture picture{};
        SetPixel(picture, 1, 1, true);
        SetPixel(picture, 2, 1, true);
        TEditorWindow w(picture);
        w.editor.show();
        w.action("Select1")->trigger();
        TPointer pointer{w.canvas()};
        pointer.drag({{0, 0}, {2, 2}});
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{0, 0, 3, 3}));
        pointer.drag({{1, 1}, {4, 3}});
        QCOMPARE(corner(w.canvas()->Picture(), 6, 5),
                 rowsWithNothingOutside({"......", "......", "......", "....##", "......"}));
        w.canvas()->setFocus();
        w.key(Qt::Key_Left); // nudged by one pixel
        QCOMPARE(corner(w.canvas()->Picture(), 6, 5),
                 rowsWithNothingOutside({"......", "......", "......", "...##.", "......"}));
        w.action("Deselect1")->trigger();
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == picture);

        // Copy, then Delete clears the selected place; Paste floats the copy at the top-left.
        pointer.drag({{1, 1}, {2, 1}});
        w.action("Copy1")->trigger();
        w.action("Delete1")->trigger();
        QVERIFY(w.canvas()->Picture() == TPicture{});
        w.action("Paste1")->trigger();
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{0, 0, 2, 1}));
        QCOMPARE(corner(w.canvas()->Picture(), 3, 2), rowsWithNothingOutside({"##.", "..."}));
    }

    // The Picture commands on a selection change its pixels only, as one step
    // named after the command, and leave it selected.
    void selectionCommands_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("command");
        QTest::addColumn<TPixelRect>("selected"); // after the command
        QTest::addColumn<QStringList>("expected");
        // The selection is x 1 to 4, y 1 to 3: ##.. / .#.# / ...#; a pixel
        // outside it at either corner.
        const TPixelRect r{1, 1, 4, 3};
        for (const int zoom : {1, 2}) {
            const auto row = [zoom](const char *command, TPixelRect selected, const QStringList &rows) {
                QTest::addRow("%s at %dx", command, zoom)
                    << zoom << QString::fromLatin1(command) << selected << rowsWithNothingOutside(rows);
            };
            row("Invert1", r, {"#......", "...##..", ".#.#...", ".###...", ".......", "......#"});
            row("FlipHorizontal1", r, {"#......", "...##..", ".#.#...", ".#.....", ".......", "......#"});
            row("FlipVertical1", r, {"#......", "....#..", "..#.#..", ".##....", ".......", "......#"});
            row("Rotate1", r, {"#......", ".#.....", ".#.#...", "...##..", ".......", "......#"});
            row("Clear1", r, {"#......", ".......", ".......", ".......", ".......", "......#"});
            // Shifts wrap within the selection.
            row("ShiftRight1", r, {"#......", "..##...", ".#.#...", ".#.....", ".......", "......#"});
            row("ShiftUp1", r, {"#......", "..#.#..", "....#..", ".##....", ".......", "......#"});
            // Turned a quarter, 4 x 3 becomes 3 x 4 about the same middle; the
            // column it no longer covers is left white.
            row("RotateLeft1", TPixelRect{1, 1, 3, 4},
                {"#......", "..##...", ".......", ".##....", ".#.....", "......#"});
            row("RotateRight1", TPixelRect{1, 1, 3, 4},
                {"#......", "...#...", "..##...", ".......", ".##....", "......#"});
        }
    }
    void selectionCommands() {
        QFETCH(int, zoom);
        QFETCH(QString, command);
        QFETCH(TPixelRect, selected);
        QFETCH(QStringList, expected);
        const QStringList start{"#......", ".##....", "..#.#..", "....#..", ".......", "......#"};
        TPicture picture{};
        for (int y = 0; y < start.size(); ++y)
            for (int x = 0; x < start[y].size(); ++x)
                SetPixel(picture, x, y, start[y][x] == QLatin1Char('#'));
        TEditorWindow w(picture);
        w.editor.show();
        w.canvas()->SetZoom(zoom);
        w.action("Select1")->trigger();
        TPointer{w.canvas()}.drag({{1, 1}, {4, 3}});
        w.action(qPrintable(command))->trigger();
        QCOMPARE(corner(w.canvas()->Picture(), 7, 6), expected);
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(selected));
        const QString step = QString(w.action(qPrintable(command))->text()).remove(QLatin1Char('&'));
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo ") + step);
        // Put down, the picture is the same; Undo takes the whole command back.
        w.action("Deselect1")->trigger();
        QCOMPARE(corner(w.canvas()->Picture(), 7, 6), expected);
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == picture);
        QVERIFY(!w.action("Undo1")->isEnabled());
    }

    // Commands chain on the selection, each a step of its own, as does a
    // move before them. A square turns in place; a turned selection that
    // reaches off the picture keeps its pixels while it floats and is cut to
    // the picture when put down.
    void selectionCommandsChain() {
        TPicture picture{};
        SetPixel(picture, 150, 10, true);
        SetPixel(picture, 159, 10, true);
        SetPixel(picture, 154, 8, true);
        TEditorWindow w(picture);
        w.editor.show();
        w.action("Select1")->trigger();
        TPointer pointer{w.canvas()};
        // A square: x 150 to 154, y 8 to 12, a pixel at its left middle and one at its top-right corner.
        pointer.drag({{150, 8}, {154, 12}});
        w.action("RotateRight1")->trigger();
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{150, 8, 5, 5}));
        // The left middle pixel turns to the top middle, the top-right corner to the bottom-right.
        TPicture turned{};
        SetPixel(turned, 152, 8, true);
        SetPixel(turned, 154, 12, true);
        SetPixel(turned, 159, 10, true); // outside, untouched
        QVERIFY(w.canvas()->Picture() == turned);
        w.action("Invert1")->trigger();
        PictureOps::FillRect(turned, {150, 8, 5, 5}, true);
        SetPixel(turned, 152, 8, false);
        SetPixel(turned, 154, 12, false);
        QVERIFY(w.canvas()->Picture() == turned);
        w.action("Undo1")->trigger();
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo Rotate 90\u00B0 Right"));
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == picture);

        // Shift+arrows move the selection by 8 (here and back: no step).
        pointer.drag({{150, 8}, {159, 11}}); // 10 x 4, holding all three pixels
        w.canvas()->setFocus();
        w.key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{142, 8, 10, 4}));
        w.key(Qt::Key_Right, Qt::ShiftModifier);
        // Turned, 4 x 10 about the same middle: rows 5 to 14, off the picture at neither edge.
        w.action("RotateLeft1")->trigger();
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{153, 5, 4, 10}));
        // Moved right by 8, it lies off the picture; turned back while
        // floating and moved back, it is whole again.
        w.key(Qt::Key_Right, Qt::ShiftModifier);
        w.action("RotateRight1")->trigger();
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{158, 8, 10, 4}));
        w.key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{150, 8, 10, 4}));
        QVERIFY(w.canvas()->Picture() == picture);
        // Moved off again and put down: cut to the picture.
        w.key(Qt::Key_Right, Qt::ShiftModifier);
        w.action("Deselect1")->trigger();
        TPicture cut{};
        SetPixel(cut, 158, 10, true);
        QVERIFY(w.canvas()->Picture() == cut);
        // Each command and each move a step of its own; the moves back and off
        // again after the last command end where it left the picture: no step.
        QStringList steps;
        while (w.action("Undo1")->isEnabled()) {
            steps << QString(w.action("Undo1")->text()).remove(QStringLiteral("&Undo "));
            w.action("Undo1")->trigger();
        }
        QCOMPARE(steps, (QStringList{"Rotate 90\u00B0 Right", "Move", "Rotate 90\u00B0 Left"}));
        QVERIFY(w.canvas()->Picture() == picture);
    }

    void wholePictureCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("expected"); // of the 3 x 2 corner, from "#." / ".." at (0,0)
        QTest::newRow("invert") << "Invert1" << QStringList{".##", "###", "outside: 22394"};
        QTest::newRow("shift right") << "ShiftRight1" << rowsWithNothingOutside({".#.", "..."});
        QTest::newRow("shift left wraps") << "ShiftLeft1" << QStringList{"...", "...", "outside: 1"};
        QTest::newRow("clear") << "Clear1" << rowsWithNothingOutside({"...", "..."});
    }
    void wholePictureCommands() {
        QFETCH(QString, command);
        QFETCH(QStringList, expected);
        TPicture picture{};
        SetPixel(picture, 0, 0, true);
        TEditorWindow w(picture);
        w.action(qPrintable(command))->trigger();
        QCOMPARE(corner(w.canvas()->Picture(), 3, 2), expected);
        QCOMPARE(w.action("Undo1")->text(),
                 QStringLiteral("&Undo ") +
                     QString(w.action(qPrintable(command))->text()).remove(QLatin1Char('&')));
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == picture);
    }

    // OK hands the picture to the item as one document step; Cancel asks and changes nothing.
    void okAndCancelInTheWindow_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("discard");
        QTest::newRow("ok") << true << true;
        QTest::newRow("cancel, discarded") << false << true;
        QTest::newRow("cancel, kept open") << false << false;
    }
    void okAndCancelInTheWindow() {
        QFETCH(bool, ok);
        QFETCH(bool, discard);
        const QString path = m_dir.filePath(QStringLiteral("two.pdb"));
        QVERIFY(WriteFile(path.toStdString(), MixedModelFile("DN")));
        TWindow w;
        w.form.show();
        w.open(path);
        // On a note there is no drawing to edit.
        w.select(child(w.notes(), 0));
        QVERIFY(!w.action("EditDrawing1")->isEnabled());
        w.select(child(w.drawings(), 0));
        const TPicture before = w.db().PictureAt(0);
        QVERIFY(w.action("EditDrawing1")->isEnabled());
        w.action("EditDrawing1")->trigger();
        QPointer<TDrawingEditor> editor = w.form.findChild<TDrawingEditor *>();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->windowTitle(), QStringLiteral("A \u2013 Edit Drawing"));
        editor->Canvas()->Apply(QStringLiteral("Invert"), [](TPicture &p) { PictureOps::Invert(p); });
        w.dialogs.confirmAnswer = discard;
        if (ok)
            editor->accept();
        else
            editor->reject();
        QCoreApplication::processEvents();
        if (!ok) {
            QCOMPARE(w.dialogs.confirms.size(), 1);
            // Closed, the editor goes; kept, it is still open.
            QCOMPARE(!editor.isNull() && editor->isVisible(), !discard);
            QVERIFY(w.db().PictureAt(0) == before);
            QVERIFY(!w.action("Undo1")->isEnabled());
            QVERIFY(!w.form.isWindowModified());
            return;
        }
        TPicture inverted = before;
        PictureOps::Invert(inverted);
        QVERIFY(w.db().PictureAt(0) == inverted);
        QVERIFY(ImageToPicture(w.image()->Picture()) == inverted);
        QVERIFY(w.form.isWindowModified());
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo Edit Drawing \"A\""));
        w.action("Undo1")->trigger();
        QVERIFY(w.db().PictureAt(0) == before);
        QVERIFY(!w.form.isWindowModified());
    }

    // A double-click on a drawing's node or on the shown drawing opens the editor; on a note, nothing.
    void doubleClickOpens_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("drawing node") << "drawing node";
        QTest::newRow("shown drawing") << "shown drawing";
        QTest::newRow("note node") << "note node";
    }
    void doubleClickOpens() {
        QFETCH(QString, where);
        const QString path = m_dir.filePath(QStringLiteral("click.pdb"));
        QVERIFY(WriteFile(path.toStdString(), MixedModelFile("DN")));
        TWindow w;
        w.form.show();
        w.open(path);
        const QModelIndex node =
            where == QLatin1String("note node") ? child(w.notes(), 0) : child(w.drawings(), 0);
        w.setExpanded(node.parent(), true);
        w.select(node);
        if (where == QLatin1String("shown drawing")) {
            QTest::mouseDClick(w.image(), Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            // As the system delivers it: press, release, double-click, release.
            QWidget *viewport = w.tree()->viewport();
            const QPoint centre = w.tree()->visualRect(node).center();
            QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
            QMouseEvent dbl(QEvent::MouseButtonDblClick, centre, viewport->mapToGlobal(centre),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &dbl);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
        }
        QPointer<TDrawingEditor> editor = w.form.findChild<TDrawingEditor *>();
        QCOMPARE(!editor.isNull() && editor->isVisible(), where != QLatin1String("note node"));
    }

    // Show Changes colours the pixels that differ from the drawing as opened.
    void changesShownInColour() {
        TEditorWindow w;
        w.editor.show();
        w.canvas()->SetZoom(4);
        TPointer{w.canvas()}.drag({{2, 2}});
        const auto colourAt = [&w](TPixelPoint p) {
            const QImage shot = w.canvas()->grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            return shot.pixelColor(QPointF((p.X * 4 + 2) * ratio, (p.Y * 4 + 2) * ratio).toPoint());
        };
        QCOMPARE(colourAt({2, 2}), QColor(Qt::black));
        w.action("ShowChanges1")->setChecked(true);
        const QColor changed = colourAt({2, 2});
        QVERIFY2(changed.red() > changed.green() + 100, qPrintable(changed.name()));
        QCOMPARE(colourAt({5, 5}), QColor(Qt::white)); // unchanged pixels keep their colour
    }

    // The canvas's squares, device pixel by device pixel: B black, W white, g and G the
    // grid's lines (G at multiples of the spacing), r a new black pixel, p a new white one.
    void zoomedSquares_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<TPixelRect>("pixels");
        QTest::addColumn<QStringList>("rows");
        // The picture: (1, 0) and (2, 2) black; as opened, (0, 0) and (2, 2) were black.
        QTest::newRow("3x") << 3 << 1.0 << 0 << false << TPixelRect{0, 0, 2, 1}
                            << QStringList{"WWWBBB", "WWWBBB", "WWWBBB"};
        QTest::newRow("2x at 1.5") << 2 << 1.5 << 0 << false << TPixelRect{0, 0, 2, 1}
                                   << QStringList{"WWWBBB", "WWWBBB", "WWWBBB"};
        // 1.5 device pixels a pixel: squares of 1 and 2 in turn, meeting without a gap.
        QTest::newRow("1x at 1.5") << 1 << 1.5 << 0 << false << TPixelRect{0, 0, 3, 2}
                                   << QStringList{"WBBW", "WWWW", "WWWW"};
        QTest::newRow("grid") << 4 << 1.0 << 2 << false << TPixelRect{1, 1, 2, 2}
                              << QStringList{"gggggggg", "gWWWGWWW", "gWWWGWWW", "gWWWGWWW",
                                             "GGGGGGGG", "gWWWGBBB", "gWWWGBBB", "gWWWGBBB"};
        QTest::newRow("grid at 2x") << 4 << 2.0 << 2 << false << TPixelRect{2, 2, 1, 1}
                                    << QStringList{"GGGGGGGG", "GGGGGGGG", "GGBBBBBB", "GGBBBBBB",
                                                   "GGBBBBBB", "GGBBBBBB", "GGBBBBBB", "GGBBBBBB"};
        QTest::newRow("changes") << 1 << 1.0 << 0 << true << TPixelRect{0, 0, 3, 1} << QStringList{"prW"};
    }

    void zoomedSquares() {
        QFETCH(int, zoom);
        QFETCH(qreal, ratio);
        QFETCH(int, spacing);
        QFETCH(bool, changes);
        QFETCH(TPixelRect, pixels);
        QFETCH(QStringList, rows);
        TPicture picture{};
        SetPixel(picture, 1, 0, true);
        SetPixel(picture, 2, 2, true);
        TPicture original{};
        SetPixel(original, 0, 0, true);
        SetPixel(original, 2, 2, true);
        TZoomedLook look;
        look.Zoom = zoom;
        look.Ratio = ratio;
        look.GridSpacing = spacing;
        look.Original = changes ? &original : nullptr;
        const QImage image = ZoomedImage(picture, pixels, look);
        const QHash<QRgb, QChar> letters{{qRgb(0, 0, 0), 'B'},       {qRgb(255, 255, 255), 'W'},
                                         {qRgb(200, 200, 200), 'g'}, {qRgb(128, 128, 128), 'G'},
                                         {qRgb(190, 0, 0), 'r'},     {qRgb(255, 170, 170), 'p'}};
        QStringList shown;
        for (int y = 0; y < image.height(); ++y) {
            QString row;
            for (int x = 0; x < image.width(); ++x)
                row += letters.value(image.pixel(x, y), QChar('?'));
            shown << row;
        }
        QCOMPARE(shown, rows);
        QCOMPARE(image.devicePixelRatio(), ratio);
    }

    // Painted in strips of bounded memory, the largest zoom shows exactly the squares of the
    // whole image, at the device pixel ratios of common screens.
    void zoomedStripsMeet_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x") << 2.0;
    }

    void zoomedStripsMeet() {
        QFETCH(qreal, ratio);
        TPicture picture{};
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<std::uint8_t>(i * 37 + i / 20);
        TZoomedLook look;
        look.Zoom = TDrawingCanvas::MaxZoom;
        look.Ratio = ratio;
        look.GridSpacing = 8;
        const TPixelRect pixels{3, 1, PictureOps::Width - 5, PictureOps::Height - 2};
        const QImage whole = ZoomedImage(picture, PictureOps::Whole, look);
        QImage painted(whole.size(), QImage::Format_RGB32);
        painted.fill(Qt::blue);
        painted.setDevicePixelRatio(ratio);
        {
            QPainter painter(&painted);
            TZoomedPixels().Paint(painter, picture, pixels, look);
        }
        const QRect inside(look.Edge(pixels.Left), look.Edge(pixels.Top),
                           look.Edge(pixels.Left + pixels.Width) - look.Edge(pixels.Left),
                           look.Edge(pixels.Top + pixels.Height) - look.Edge(pixels.Top));
        QCOMPARE(painted.copy(inside), whole.copy(inside));
        // Nothing outside the squares asked for.
        QCOMPARE(painted.pixel(inside.left() - 1, inside.top()), qRgb(0, 0, 255));
        QCOMPARE(painted.pixel(inside.right() + 1, inside.bottom()), qRgb(0, 0, 255));
    }

    // Import Picture: every method shown, the chosen one lands as one step, into
    // the whole drawing or the selection; Cancel and an unreadable file change nothing.
    // The tone's figures are written as the user writes numbers.
    void importPictureFiguresInTheUsersLocale() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QImage grey(320, 280, QImage::Format_RGB32);
        grey.fill(Qt::gray);
        TImportPictureDialog dialog(grey, grey.copy(0, 0, 160, 140), QSize());
        dialog.findChild<QSlider *>(QStringLiteral("Gamma"))->setValue(150);
        dialog.findChild<QSlider *>(QStringLiteral("Brightness"))->setValue(-25);
        const QString gamma = dialog.findChild<QLabel *>(QStringLiteral("GammaValue"))->text();
        const QString brightness = dialog.findChild<QLabel *>(QStringLiteral("BrightnessValue"))->text();
        QLocale::setDefault(before);
        QCOMPARE(gamma, QStringLiteral("1,50"));
        QCOMPARE(brightness, QStringLiteral("-25 %"));
    }

    void importPicture_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("whole drawing, threshold") << "whole";
        QTest::newRow("into the selection, Atkinson") << "selection";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("not a picture") << "broken";
    }
    void importPicture() {
        QFETCH(QString, how);
        QImage photo(320, 200, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 319, (x + y) % 256, y * 255 / 199));
        const QString path = m_dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(path));
        if (how == QLatin1String("broken")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        }
        TPicture start{};
        start.fill(0x0F);
        TEditorWindow w(start);
        w.editor.show();
        const TPixelRect selection{10, 20, 40, 30};
        if (how == QLatin1String("selection")) {
            w.action("Select1")->trigger();
            TPointer{w.canvas()}.drag(
                {{selection.Left, selection.Top}, {selection.Right(), selection.Bottom()}});
        }
        w.dialogs.pictureAnswer = path;
        w.action("ImportPicture1")->trigger();
        QPointer<TImportPictureDialog> dialog = w.editor.findChild<TImportPictureDialog *>();
        if (how == QLatin1String("broken")) {
            QVERIFY(!dialog);
            QCOMPARE(w.dialogs.errors.size(), 1);
            QVERIFY(w.dialogs.errors.first().startsWith(QStringLiteral("Cannot import ")));
            QVERIFY(w.canvas()->Picture() == start);
            return;
        }
        QVERIFY(dialog);
        // Every control of the dialog can be found by its name.
        for (QWidget *widget : dialog->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(dialog) || !widget->focusPolicy())
                continue;
            const QString name = widget->accessibleName().isEmpty() ? widget->property("text").toString()
                                                                    : widget->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(widget->metaObject()->className() + QStringLiteral(" ") +
                                                 widget->objectName()));
        }
        // Five results, shown at the target's size.
        const QList<QAbstractButton *> results =
            dialog->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^Result_")));
        QCOMPARE(results.size(), 5);
        if (how == QLatin1String("cancel")) {
            dialog->reject();
            QVERIFY(w.canvas()->Picture() == start);
            QVERIFY(!w.action("Undo1")->isEnabled() || how == QLatin1String("selection"));
            return;
        }
        const bool intoSelection = how == QLatin1String("selection");
        QCOMPARE(dialog->IntoSelection(), intoSelection);
        if (!intoSelection) {
            // Unscaled at the corner with the threshold at half: exactly Paste's rule.
            auto *placement = dialog->findChild<QComboBox *>(QStringLiteral("Placement"));
            placement->setCurrentIndex(placement->findData(int(TPlacement::Corner)));
            dialog->findChild<QAbstractButton *>(QStringLiteral("Result_threshold"))->click();
            TPicture pasted{};
            PictureOps::PasteBlock(pasted, dialog->Result(), {});
            QVERIFY(pasted == ImageToPicture(photo));
            placement->setCurrentIndex(placement->findData(int(TPlacement::Inside)));
        }
        const TDitherMethod method = intoSelection ? TDitherMethod::Atkinson : TDitherMethod::Threshold;
        dialog->findChild<QAbstractButton *>(QStringLiteral("Result_") + MethodName(method))->click();
        QCOMPARE(dialog->Method(), method);
        TPrepareSettings prepare;
        prepare.Placement = TPlacement::Inside;
        if (intoSelection)
            prepare.Target = QSize(selection.Width, selection.Height);
        TConvertSettings convert;
        convert.Method = method;
        const PictureOps::TPixelBlock expected = ConvertPicture(TPreparedPicture(photo, prepare), convert);
        dialog->accept();
        TPicture wanted = start;
        PictureOps::PasteBlock(wanted, expected,
                               intoSelection ? TPixelPoint{selection.Left, selection.Top} : TPixelPoint{});
        QVERIFY(w.canvas()->Picture() == wanted);
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == start);
    }

    // A file larger than a picture may take is refused by its size, before a
    // byte of it is read: a 3 GB file froze the window and a 40 GB one ran
    // out of memory. A sparse file of 40 GiB costs no disk.
    void importPictureRefusesAFileByItsSize() {
        const QString path = m_dir.filePath(QStringLiteral("huge.png"));
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64{40} << 30));
        huge.close();
        TEditorWindow w;
        w.dialogs.pictureAnswer = path;
        w.action("ImportPicture1")->trigger();
        QVERIFY(!w.editor.findChild<TImportPictureDialog *>());
        QCOMPARE(w.dialogs.errors,
                 QStringList(QStringLiteral("Cannot import %1: it takes %2 bytes; at most %3 are read")
                                 .arg(path)
                                 .arg(qint64{40} << 30)
                                 .arg(MaxPictureBytes)));
        QVERIFY(huge.remove());
    }

    // Ctrl+wheel zooms around the pointer: the pixel under it stays under it.
    void wheelZoomKeepsThePixelUnderThePointer() {
        TEditorWindow w;
        w.editor.resize(700, 500);
        w.editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.editor));
        TDrawingCanvas *canvas = w.canvas();
        auto *area = w.editor.findChild<QScrollArea *>(QStringLiteral("CanvasArea"));
        QVERIFY(area);
        const QPoint inView(150, 120);
        const TPixelPoint before = canvas->PixelAt(canvas->mapFrom(area->viewport(), inView));
        const int zoom = canvas->Zoom();
        const QPointF at = canvas->mapFrom(area->viewport(), inView);
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
        QCOMPARE(canvas->Zoom(), zoom + 2);
        QCOMPARE(canvas->PixelAt(canvas->mapFrom(area->viewport(), inView)), before);
        // Ctrl+1 is 1x, and Ctrl+0 the largest zoom at which the drawing fits.
        w.action("ZoomActual1")->trigger();
        QCOMPARE(canvas->Zoom(), 1);
        w.action("ZoomFit1")->trigger();
        const QSize room = area->viewport()->size();
        QCOMPARE(canvas->Zoom(), std::min(room.width() / 160, room.height() / 140));
    }

    // The editor opens within the screen with the whole drawing in view: at
    // the largest zoom at which it fits, or at the zoom the user chose last
    // where the drawing fits at it; a remembered size only where it fits.
    void opensWithTheWholeDrawingInView_data() {
        QTest::addColumn<QSize>("savedSize");
        QTest::addColumn<int>("savedZoom");
        QTest::addColumn<int>("expectedZoom"); // 0: the largest that fits
        QTest::addRow("nothing remembered") << QSize() << 0 << 0;
        QTest::addRow("a zoom too large for the screen") << QSize() << 16 << 0;
        QTest::addRow("a size no screen has") << QSize(100000, 100000) << 0 << 0;
        QTest::addRow("a size larger than this screen") << QSize(2550, 1668) << 0 << 0;
        QTest::addRow("a zoom and size that fit: kept") << QSize(760, 560) << 1 << 1;
    }
    void opensWithTheWholeDrawingInView() {
        QFETCH(QSize, savedSize);
        QFETCH(int, savedZoom);
        QFETCH(int, expectedZoom);
        {
            QSettings settings(SettingsFilePath(), QSettings::IniFormat);
            settings.beginGroup(QStringLiteral("DRAWINGEDITOR"));
            if (savedSize.isValid())
                settings.setValue(QStringLiteral("Size"), savedSize);
            if (savedZoom > 0)
                settings.setValue(QStringLiteral("Zoom"), savedZoom);
        }
        TEditorWindow w;
        w.editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.editor));
        const QRect area = w.editor.screen()->availableGeometry();
        QVERIFY2(area.contains(w.editor.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(w.editor.width()).arg(w.editor.height())));
        auto *view = w.editor.findChild<QScrollArea *>(QStringLiteral("CanvasArea"))->viewport();
        const int fitting = std::min(view->width() / 160, view->height() / 140);
        QVERIFY(fitting >= 1);
        QCOMPARE(w.canvas()->Zoom(), expectedZoom ? expectedZoom : fitting);
        QVERIFY(QRect(QPoint(), view->size()).contains(w.canvas()->geometry()));
        if (savedSize.isValid() && expectedZoom)
            QCOMPARE(w.editor.size(), savedSize);
        // A size written back is one this screen has.
        w.editor.reject();
        const TDrawingEditorSettings written = ReadDrawingEditorSettings();
        QVERIFY(written.Size.width() <= area.width() && written.Size.height() <= area.height());
    }

    // The window's size, zoom and options come back the next time; Show
    // Changes and the mirrors start off, also where an earlier version left
    // them on in the settings file.
    void settingsRemembered() {
        {
            QSettings settings(SettingsFilePath(), QSettings::IniFormat);
            settings.beginGroup(QStringLiteral("DRAWINGEDITOR"));
            for (const char *key : {"MirrorLeftRight", "MirrorTopBottom", "ShowChanges"})
                settings.setValue(QLatin1String(key), true);
        }
        int chosen = 0;
        {
            TEditorWindow w;
            w.editor.show();
            for (const char *name : {"MirrorLeftRight1", "MirrorTopBottom1", "ShowChanges1"})
                QVERIFY2(!w.action(name)->isChecked(), name);
            w.action("ZoomOut1")->trigger();
            chosen = w.canvas()->Zoom();
            w.action("Grid1")->setChecked(false);
            w.action("FilledShapes1")->setChecked(true);
            for (const char *name : {"MirrorLeftRight1", "MirrorTopBottom1", "ShowChanges1"})
                w.action(name)->setChecked(true);
            w.editor.accept();
        }
        TEditorWindow w;
        QCOMPARE(w.canvas()->Zoom(), chosen);
        QVERIFY(!w.action("Grid1")->isChecked());
        QVERIFY(w.action("FilledShapes1")->isChecked());
        for (const char *name : {"MirrorLeftRight1", "MirrorTopBottom1", "ShowChanges1"})
            QVERIFY2(!w.action(name)->isChecked(), name);
        // Not mirrored: a dot at x = 0 has no image at x = 159.
        w.editor.show();
        TPointer{w.canvas()}.drag({{0, 0}});
        QCOMPARE(corner(w.canvas()->Picture(), 1, 1), rowsWithNothingOutside({"#"}));
        QSettings settings(SettingsFilePath(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("DRAWINGEDITOR"));
        QVERIFY(!settings.contains(QStringLiteral("MirrorLeftRight")));
        QVERIFY(!settings.contains(QStringLiteral("ShowChanges")));
    }

    // Paste in Place brings a cut or copied selection back where it was, floating, also in
    // another drawing's editor; a picture another program copied lands where Paste puts it.
    void pasteInPlace() {
        TPicture picture{};
        SetPixel(picture, 20, 30, true);
        SetPixel(picture, 23, 31, true);
        TEditorWindow w(picture);
        w.editor.show();
        w.action("Select1")->trigger();
        TPointer{w.canvas()}.drag({{20, 30}, {23, 31}});
        w.action("Cut1")->trigger();
        QVERIFY(w.canvas()->Picture() == TPicture{});
        w.action("PasteInPlace1")->trigger();
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{20, 30, 4, 2}));
        QVERIFY(w.canvas()->Picture() == picture);
        QCOMPARE(w.canvas()->UndoName(), QStringLiteral("Paste"));
        // It floats: the arrows move it, as they move a paste.
        w.canvas()->setFocus();
        w.key(Qt::Key_Right);
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{21, 30, 4, 2}));
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == TPicture{});

        TEditorWindow other;
        other.editor.show();
        other.action("PasteInPlace1")->trigger();
        QVERIFY(other.canvas()->Picture() == picture);
        // Paste still puts it at the top-left corner.
        other.action("Paste1")->trigger();
        QCOMPARE(other.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{0, 0, 4, 2}));

        // Another program's picture, even one of the same pixels: no place of ours goes with it.
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(3, 1, qRgb(0, 0, 0));
        QGuiApplication::clipboard()->setImage(image);
        w.action("PasteInPlace1")->trigger();
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{0, 0, 4, 2}));
        QCOMPARE(corner(w.canvas()->Picture(), 4, 2), rowsWithNothingOutside({"#...", "...#"}));
    }

    // Transparent White: the white pixels of a floating paste or move leave what lies under them
    // showing; off, they cover it. Turned over while the piece floats, the canvas shows the other
    // mode at once, and putting the piece down keeps it. Text shows only its letters either way.
    void transparentWhite_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("on");
        for (const char *kind : {"paste", "move", "text"})
            for (const bool on : {true, false})
                QTest::addRow("%s, %s", kind, on ? "on" : "off") << QString::fromLatin1(kind) << on;
    }
    void transparentWhite() {
        QFETCH(QString, kind);
        QFETCH(bool, on);
        // A rule across row 5 and, at (100, 100), a piece whose middle row is white.
        const PictureOps::TPixelBlock piece{
            3, 3, {true, false, true, false, false, false, true, false, true}};
        TPicture ruled{};
        for (int x = 0; x < Pdb::PictureWidth; ++x)
            SetPixel(ruled, x, 5, true);
        TPicture start = ruled;
        PictureOps::PasteBlock(start, piece, {100, 100});
        TEditorWindow w(start);
        w.editor.show();
        w.canvas()->setFocus();
        w.action("TransparentWhite1")->setChecked(on);
        TPointer pointer{w.canvas()};
        const TPixelPoint at{10, 4};
        TPicture under = start; // what the piece floats over
        if (kind == QLatin1String("paste")) {
            w.action("Select1")->trigger();
            pointer.drag({{100, 100}, {102, 102}});
            w.action("Copy1")->trigger();
            w.action("Paste1")->trigger();
            for (int i = 0; i < at.X; ++i)
                w.key(Qt::Key_Right);
            for (int i = 0; i < at.Y; ++i)
                w.key(Qt::Key_Down);
        } else if (kind == QLatin1String("move")) {
            w.action("Select1")->trigger();
            pointer.drag({{100, 100}, {102, 102}});
            pointer.drag({{101, 101}, {at.X + 1, at.Y + 1}});
            under = ruled;
        } else {
            w.action("Text1")->trigger();
            pointer.drag({at});
            QTest::keyClicks(w.canvas(), QStringLiteral("Hi"));
        }
        const PixelText::TRenderedText text = PixelText::RenderText(U"Hi", w.canvas()->TextStyle());
        QVERIFY(text.Ink.Height > 2); // the text's block reaches over the rule
        const auto expected = [&](bool transparent) {
            if (kind != QLatin1String("text")) {
                TPicture picture = under;
                PictureOps::PasteBlock(picture, piece, at, transparent);
                return picture;
            }
            return withText(under, U"Hi", w.canvas()->TextStyle(), at, true);
        };
        QCOMPARE(w.canvas()->Picture(), expected(on));
        w.action("TransparentWhite1")->trigger();
        QCOMPARE(w.canvas()->Picture(), expected(!on));
        if (kind == QLatin1String("text"))
            w.action("Pencil1")->trigger();
        else
            w.action("Deselect1")->trigger();
        QCOMPARE(w.canvas()->Picture(), expected(!on));
    }

    // Edit > Repeat: its dialog opens on a checklist's rows (nine more, each under the one
    // before); OK puts the copies as one step, those beyond the drawing cut off, and the
    // selection then lies on the last copy.
    void repeatSelection() {
        TPicture picture{};
        PictureOps::SetPixels(picture, PictureOps::RectanglePoints({2, 2, 4, 4}, false), true);
        SetPixel(picture, 7, 4, true);
        TEditorWindow w(picture);
        w.editor.show();
        QVERIFY(!w.action("Repeat1")->isEnabled());
        w.action("Select1")->trigger();
        TPointer{w.canvas()}.drag({{2, 2}, {7, 5}}); // the box and the pixel beside it, 6 x 4
        QVERIFY(w.action("Repeat1")->isEnabled());
        w.action("Repeat1")->trigger();
        TNumbersDialog *dialog = numbersDialog(w.editor, "RepeatDialog");
        QVERIFY(dialog);
        QCOMPARE(spinBox(dialog, "Count")->value(), 9);
        QCOMPARE(spinBox(dialog, "StepX")->value(), 0);
        QCOMPARE(spinBox(dialog, "StepY")->value(), 4);
        for (const QSpinBox *box : dialog->findChildren<QSpinBox *>())
            QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(box->objectName()));
        // 27 copies 5 rows apart from row 2: the last at row 137, its bottom row off the drawing.
        spinBox(dialog, "Count")->setValue(27);
        spinBox(dialog, "StepX")->setValue(1);
        spinBox(dialog, "StepY")->setValue(5);
        dialog->accept();
        TPicture expected = picture;
        const PictureOps::TPixelBlock block = PictureOps::CopyBlock(picture, {2, 2, 6, 4});
        for (int k = 1; k <= 27; ++k)
            PictureOps::PasteBlock(expected, block, {2 + k, 2 + 5 * k});
        QVERIFY(w.canvas()->Picture() == expected);
        QVERIFY(PixelIsBlack(expected, 29, 137) && PixelIsBlack(expected, 29, 139));
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{29, 137, 6, 3}));
        QCOMPARE(w.canvas()->UndoName(), QStringLiteral("Repeat"));
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == picture);
        QVERIFY(!w.action("Undo1")->isEnabled());
    }

    // View > Grid Spacing sets the grid's stronger lines; with Snap to Grid a shape's corners, a
    // selection's edges, a moved selection and a text's place go to grid points, and the status
    // line shows the size of what is dragged.
    void snapToGrid() {
        TEditorWindow w;
        w.editor.show();
        auto *status = w.editor.findChild<QLabel *>(QStringLiteral("DrawingStatus"));
        QVERIFY(status);
        w.action("GridSpacing1")->trigger();
        TNumbersDialog *dialog = numbersDialog(w.editor, "GridSpacingDialog");
        QVERIFY(dialog);
        QCOMPARE(spinBox(dialog, "Spacing")->value(), 8);
        QCOMPARE(spinBox(dialog, "Spacing")->minimum(), 2);
        QCOMPARE(spinBox(dialog, "Spacing")->maximum(), 40);
        spinBox(dialog, "Spacing")->setValue(5);
        dialog->accept();
        QCOMPARE(w.canvas()->GridSpacing(), 5);
        w.action("SnapToGrid1")->setChecked(true);

        // A rectangle dragged from (1, 2) to (9, 11) lies from grid point (0, 0) to (10, 10).
        w.action("Rectangle1")->trigger();
        TPointer pointer{w.canvas()};
        pointer.send(QEvent::MouseButtonPress, {1, 2}, Qt::LeftButton, Qt::NoModifier);
        pointer.send(QEvent::MouseMove, {9, 11}, Qt::LeftButton, Qt::NoModifier);
        QVERIFY2(status->text().contains(QStringLiteral("11 \u00D7 11")), qPrintable(status->text()));
        pointer.send(QEvent::MouseButtonRelease, {9, 11}, Qt::NoButton, Qt::NoModifier);
        QVERIFY2(!status->text().contains(QStringLiteral("\u00D7 11")), qPrintable(status->text()));
        const TPicture box = withPoints(TPicture{}, PictureOps::RectanglePoints({0, 0, 11, 11}, false));
        QVERIFY(w.canvas()->Picture() == box);

        // A selection covers whole cells between grid lines, and moves from grid point to grid point.
        w.action("Select1")->trigger();
        pointer.drag({{6, 6}, {13, 8}});
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{5, 5, 10, 5}));
        pointer.drag({{7, 7}, {9, 7}}); // two pixels: nearer its own grid point
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{5, 5, 10, 5}));
        pointer.drag({{7, 7}, {10, 8}});
        QCOMPARE(w.canvas()->Selection(), std::optional<TPixelRect>(TPixelRect{10, 5, 10, 5}));
        w.action("Deselect1")->trigger();

        // A text starts at the grid point nearest the click.
        w.action("Text1")->trigger();
        pointer.drag({{42, 13}});
        QVERIFY(w.canvas()->TextEntry());
        QCOMPARE(w.canvas()->TextEntry()->At(), (TPixelPoint{40, 15}));
    }

    // The Pencil and the Eraser draw with a brush of 1 to 5 pixels, square or round: a dot and a
    // short stroke each; the status line names the brush.
    void brushSizesAndShapes_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("round");
        for (int size = 1; size <= 5; ++size)
            for (const bool round : {false, true})
                QTest::addRow("pencil %d px %s", size, round ? "round" : "square")
                    << "Pencil1" << size << round;
        QTest::addRow("eraser 4 px round") << "Eraser1" << 4 << true;
    }
    void brushSizesAndShapes() {
        QFETCH(QString, tool);
        QFETCH(int, size);
        QFETCH(bool, round);
        const bool eraser = tool == QLatin1String("Eraser1");
        TPicture start{};
        if (eraser)
            start.fill(0xFF);
        TEditorWindow w(start);
        w.editor.show();
        w.action(qPrintable(tool))->trigger();
        w.action(qPrintable(QStringLiteral("BrushSize%1px").arg(size)))->trigger();
        w.action(round ? "BrushRound1" : "BrushSquare1")->trigger();
        const PictureOps::TBrush brush{size, round ? PictureOps::TBrushShape::Round
                                                   : PictureOps::TBrushShape::Square};
        TPointer pointer{w.canvas()};
        pointer.drag({{10, 10}});
        pointer.drag({{30, 20}, {31, 21}, {33, 21}});
        TPicture expected = start;
        std::vector<TPixelPoint> points = PictureOps::BrushPoints({10, 10}, brush);
        for (const TPixelPoint p : {TPixelPoint{30, 20}, {31, 21}, {32, 21}, {33, 21}})
            for (const TPixelPoint q : PictureOps::BrushPoints(p, brush))
                points.push_back(q);
        PictureOps::SetPixels(expected, points, !eraser);
        QVERIFY(w.canvas()->Picture() == expected);
        auto *status = w.editor.findChild<QLabel *>(QStringLiteral("DrawingStatus"));
        const QString named = QStringLiteral(": %1 px %2 brush").arg(size).arg(round ? "round" : "square");
        QVERIFY2(status->text().contains(named), qPrintable(status->text()));
    }

    // [ and ] make the brush smaller and larger, from 1 to 5 pixels.
    void brushKeys() {
        TEditorWindow w;
        w.editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.editor));
        w.canvas()->setFocus();
        QCOMPARE(w.canvas()->Brush().Size, 1);
        w.key(Qt::Key_BracketLeft);
        QCOMPARE(w.canvas()->Brush().Size, 1);
        for (int i = 0; i < 6; ++i)
            w.key(Qt::Key_BracketRight);
        QCOMPARE(w.canvas()->Brush().Size, 5);
        QVERIFY(w.action("BrushSize5px")->isChecked());
        w.key(Qt::Key_BracketLeft);
        QCOMPARE(w.canvas()->Brush().Size, 4);
        QVERIFY(w.action("BrushSize4px")->isChecked());
    }

    // Fill and the filled shapes fill with the pattern chosen: two fills side by side meet
    // seamlessly, and a filled rectangle keeps its outline solid around the pattern.
    void fillsWithPattern() {
        TPicture walls{};
        PictureOps::SetPixels(walls, PictureOps::RectanglePoints({0, 0, 20, 10}, false), true);
        PictureOps::SetPixels(walls, PictureOps::RectanglePoints({19, 0, 20, 10}, false), true);
        TEditorWindow w(walls);
        w.editor.show();
        w.action("Fill1")->trigger();
        w.action("Pattern_grey25")->trigger();
        TPointer pointer{w.canvas()};
        pointer.drag({{5, 5}});
        pointer.drag({{30, 3}});
        const TPicture &filled = w.canvas()->Picture();
        for (int y = 1; y < 9; ++y)
            for (int x = 1; x < 38; ++x)
                if (x != 19 &&
                    PixelIsBlack(filled, x, y) != PictureOps::PatternBit(PictureOps::TPattern::Grey25, x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        QCOMPARE(w.canvas()->UndoName(), QStringLiteral("Fill"));

        w.action("Pattern_checks")->trigger();
        w.action("FilledShapes1")->setChecked(true);
        w.action("Rectangle1")->trigger();
        pointer.drag({{50, 0}, {59, 9}});
        for (int y = 0; y < 10; ++y)
            for (int x = 50; x < 60; ++x) {
                const bool edge = x == 50 || x == 59 || y == 0 || y == 9;
                const bool black = edge || PictureOps::PatternBit(PictureOps::TPattern::Checks, x, y);
                if (PixelIsBlack(w.canvas()->Picture(), x, y) != black)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
    }

    // The grid's spacing, Snap to Grid, Transparent White, the brush and the pattern come back the
    // next time; values out of their ranges in the settings file are left for the defaults.
    void placingSettingsRemembered() {
        {
            TEditorWindow w;
            QVERIFY(!w.action("TransparentWhite1")->isChecked());
            QVERIFY(!w.action("SnapToGrid1")->isChecked());
            QVERIFY(w.action("BrushSize1px")->isChecked());
            QVERIFY(w.action("Pattern_solid")->isChecked());
            w.canvas()->SetGridSpacing(12);
            w.action("SnapToGrid1")->setChecked(true);
            w.action("TransparentWhite1")->setChecked(true);
            w.action("BrushSize3px")->trigger();
            w.action("BrushRound1")->trigger();
            w.action("Pattern_dots")->trigger();
            w.editor.accept();
        }
        {
            TEditorWindow w;
            QCOMPARE(w.canvas()->GridSpacing(), 12);
            QVERIFY(w.action("SnapToGrid1")->isChecked());
            QVERIFY(w.action("TransparentWhite1")->isChecked());
            QVERIFY(w.canvas()->TransparentWhite());
            QCOMPARE(w.canvas()->Brush(), (PictureOps::TBrush{3, PictureOps::TBrushShape::Round}));
            QVERIFY(w.action("Pattern_dots")->isChecked());
        }
        {
            QSettings settings(SettingsFilePath(), QSettings::IniFormat);
            settings.beginGroup(QStringLiteral("DRAWINGEDITOR"));
            settings.setValue(QStringLiteral("GridSpacing"), 41);
            settings.setValue(QStringLiteral("BrushSize"), 0);
            settings.setValue(QStringLiteral("Pattern"), 9);
        }
        TEditorWindow w;
        QCOMPARE(w.canvas()->GridSpacing(), 8);
        QCOMPARE(w.canvas()->Brush().Size, 1);
        QVERIFY(w.action("Pattern_solid")->isChecked());
    }

    // The Text tool: every key types (the tools' letters too), Enter starts a line, Backspace
    // takes a character back, Escape drops the text; another tool, a command or OK puts it
    // down as one step; only the glyphs' pixels cover the drawing.
    void textToolTypesAndPutsDown() {
        TPicture ruled{};
        for (int x = 0; x < Pdb::PictureWidth; ++x)
            SetPixel(ruled, x, 20, true);
        TEditorWindow w(ruled);
        w.editor.show();
        w.canvas()->setFocus();
        w.action("Text1")->trigger();
        TPointer pointer{w.canvas()};
        const TPixelPoint at{10, 15};
        pointer.drag({at});
        QTest::keyClicks(w.canvas(), QStringLiteral("BELGUMX"));
        QCOMPARE(w.canvas()->Tool(), TDrawingCanvas::TTool::Text);
        const PixelText::TTextStyle style = w.canvas()->TextStyle();
        QCOMPARE(w.canvas()->Picture(), withText(ruled, U"BELGUMX", style, at, true));
        w.key(Qt::Key_Return);
        QTest::keyClicks(w.canvas(), QStringLiteral("ab"));
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.canvas()->Picture(), withText(ruled, U"BELGUMX\na", style, at, true));
        // Ctrl+arrows move the text; Escape drops it and leaves the drawing as it was.
        w.key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w.canvas()->Picture(), withText(ruled, U"BELGUMX\na", style, {11, 15}, true));
        w.key(Qt::Key_Escape);
        QVERIFY(!w.canvas()->Typing());
        QCOMPARE(w.canvas()->Picture(), ruled);
        QVERIFY(w.editor.isVisible());

        // A key held down stops typing at the text's bound, long past the drawing's edge.
        pointer.drag({at});
        for (std::size_t i = 0; i < TTextEntry::MaxLength + 10; ++i)
            w.key(Qt::Key_A);
        QCOMPARE(w.canvas()->TextEntry()->Text().size(), TTextEntry::MaxLength);
        w.key(Qt::Key_Escape);

        // Another tool puts the text down: one step, named for the tool.
        pointer.drag({at});
        QTest::keyClicks(w.canvas(), QStringLiteral("Hi"));
        w.action("Pencil1")->trigger();
        QVERIFY(!w.canvas()->Typing());
        const TPicture typed = withText(ruled, U"Hi", style, at, true);
        QCOMPARE(w.canvas()->Picture(), typed);
        QCOMPARE(w.canvas()->UndoName(), QStringLiteral("Text"));
        w.action("Undo1")->trigger();
        QCOMPARE(w.canvas()->Picture(), ruled);
        w.action("Redo1")->trigger();
        QCOMPARE(w.canvas()->Picture(), typed);

        // The right button writes white; OK puts the text down and hands it back.
        w.action("Text1")->trigger();
        pointer.button = Qt::RightButton;
        pointer.drag({{0, 18}});
        QTest::keyClicks(w.canvas(), QStringLiteral("W"));
        w.editor.accept();
        QCOMPARE(w.editor.Picture(), withText(typed, U"W", style, {0, 18}, false));
    }

    // Within a selection the text is aligned to its width; the font and bold apply to the text
    // under way.
    void textAlignsWithinTheSelection() {
        TEditorWindow w;
        w.editor.show();
        w.canvas()->setFocus();
        w.action("Select1")->trigger();
        TPointer pointer{w.canvas()};
        pointer.drag({{20, 30}, {99, 49}});
        w.action("Text1")->trigger();
        w.action("AlignRight1")->trigger();
        const PixelText::TPixelFont *title = PixelText::Fonts().back();
        w.editor
            .findChild<QAction *>(
                QStringLiteral("Font_%1").arg(QString::fromStdString(std::string(title->Id()))))
            ->trigger();
        pointer.drag({{50, 40}});
        QTest::keyClicks(w.canvas(), QStringLiteral("Ok"));
        PixelText::TTextStyle style{title, false, PixelText::TAlign::Right};
        const TPicture right = withText(TPicture{}, U"Ok", style, {20, 30}, true, 80);
        QCOMPARE(w.canvas()->Picture(), right);
        const int rightmost = PictureOps::Difference(TPicture{}, right).Right();
        QVERIFY2(rightmost <= 99 && rightmost >= 95, qPrintable(QString::number(rightmost)));
        if (title->HasBold()) {
            w.action("TextBold1")->trigger();
            style.Bold = true;
            QCOMPARE(w.canvas()->Picture(), withText(TPicture{}, U"Ok", style, {20, 30}, true, 80));
        }
    }

    // Picture > Insert: each generator's dialog opens on a useful template (its defaults), shown on
    // the canvas over the drawing at once, into the selection where there is one; the canvas follows
    // a changed value; OK makes one step named for the generator, Cancel leaves the drawing as it was.
    void insertTemplates_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("control"); // a spin box whose value goes up by one
        QTest::addColumn<Generators::TGenerator>("defaults");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("ok");
        Generators::TCalendar calendar;
        calendar.Year = QDate::currentDate().year();
        calendar.Month = QDate::currentDate().month();
        calendar.FirstWeekday = QLocale().firstDayOfWeek();
        calendar.WeekdayNames = {U"Mon", U"Tue", U"Wed", U"Thu", U"Fri", U"Sat", U"Sun"};
        calendar.Title = (QLocale(QLocale::English).standaloneMonthName(calendar.Month) + QLatin1Char(' ') +
                          QString::number(calendar.Year))
                             .toStdU32String();
        calendar.Font = PixelText::FindFont("fixed");
        const struct {
            const char *name;
            const char *command;
            const char *control;
            Generators::TGenerator defaults;
        } generators[] = {{"lines", "InsertLines1", "Spacing", Generators::TLines{}},
                          {"grid", "InsertGrid1", "Columns", Generators::TGrid{}},
                          {"dots", "InsertDots1", "Spacing", Generators::TDots{}},
                          {"checklist", "InsertChecklist1", "Rows", Generators::TChecklist{}},
                          {"calendar", "InsertCalendar1", "Year", calendar},
                          {"frames", "InsertFrames1", "Gap", Generators::TFrames{}}};
        for (const auto &g : generators) {
            QTest::addRow("%s, whole drawing, OK", g.name)
                << g.command << g.control << g.defaults << false << true;
            QTest::addRow("%s, selection, OK", g.name)
                << g.command << g.control << g.defaults << true << true;
        }
        QTest::addRow("lines, cancelled") << "InsertLines1"
                                          << "Spacing" << Generators::TGenerator{} << false << false;
        QTest::addRow("calendar, selection, cancelled")
            << "InsertCalendar1"
            << "Year" << Generators::TGenerator{calendar} << true << false;
    }
    void insertTemplates() {
        QFETCH(QString, command);
        QFETCH(QString, control);
        QFETCH(Generators::TGenerator, defaults);
        QFETCH(bool, selection);
        QFETCH(bool, ok);
        // Something drawn already: the template goes over it.
        TPicture start{};
        for (int i = 0; i < 140; ++i)
            SetPixel(start, i, i, true);
        TEditorWindow w(start);
        w.editor.show();
        const TPixelRect area = selection ? TPixelRect{10, 20, 60, 40} : PictureOps::Whole;
        if (selection) {
            w.action("Select1")->trigger();
            TPointer{w.canvas()}.drag({{area.Left, area.Top}, {area.Right(), area.Bottom()}});
        }
        w.action(qPrintable(command))->trigger();
        TGeneratorDialog *dialog = openGenerator(w.editor);
        QVERIFY(dialog);
        if (ok)
            QVERIFY(dialog->Generator() == defaults);
        QVERIFY(w.canvas()->Picture() == generated(start, area, dialog->Generator()));
        // Nothing drawn outside the area.
        QVERIFY(!selection ||
                PictureOps::United(PictureOps::Difference(start, w.canvas()->Picture()), area) == area);

        auto *spin = dialog->findChild<QSpinBox *>(control);
        QVERIFY(spin);
        spin->setValue(spin->value() + 1);
        const Generators::TGenerator changed = dialog->Generator();
        QVERIFY(!(changed == defaults));
        QVERIFY(w.canvas()->Picture() == generated(start, area, changed));
        QVERIFY(w.canvas()->Picture() != generated(start, area, defaults));

        const QString step = dialog->windowTitle();
        if (!ok) {
            dialog->reject();
            QVERIFY(w.canvas()->Picture() == start);
            QVERIFY(!w.action("Undo1")->isEnabled());
            QCOMPARE(w.canvas()->Selection().has_value(), selection);
            return;
        }
        dialog->accept();
        QVERIFY(!openGenerator(w.editor));
        const TPicture done = generated(start, area, changed);
        QVERIFY(w.canvas()->Picture() == done);
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo ") + step);
        w.action("Undo1")->trigger();
        QVERIFY(w.canvas()->Picture() == start);
        QVERIFY(!w.action("Undo1")->isEnabled());
        w.action("Redo1")->trigger();
        QVERIFY(w.canvas()->Picture() == done);
        // OK on the editor hands the template back.
        w.editor.accept();
        QVERIFY(w.editor.Picture() == done);
    }

    // The canvas shows the preview while the dialog's values change, and what was under way is put
    // down first: a floating selection is a step of its own, before the template's.
    void insertPutsDownAFloatingSelection() {
        TEditorWindow w;
        w.editor.show();
        w.canvas()->PasteFloating(PictureOps::TPixelBlock{2, 2, {true, false, false, false}});
        w.canvas()->NudgeSelection(5, 5); // floats at (5, 5), a 2 x 2 selection
        w.action("InsertDots1")->trigger();
        TGeneratorDialog *dialog = openGenerator(w.editor);
        QVERIFY(dialog);
        dialog->findChild<QSpinBox *>(QStringLiteral("Spacing"))->setValue(2);
        dialog->findChild<QSpinBox *>(QStringLiteral("OffsetX"))->setValue(1);
        dialog->findChild<QSpinBox *>(QStringLiteral("OffsetY"))->setValue(0);
        // Into the 2 x 2 selection: one dot at its top-right, beside the piece put down.
        QCOMPARE(corner(w.canvas()->Picture(), 8, 8),
                 rowsWithNothingOutside({"........", "........", "........", "........", "........",
                                         ".....##.", "........", "........"}));
        dialog->accept();
        QCOMPARE(w.canvas()->UndoName(), QStringLiteral("Dots"));
        w.action("Undo1")->trigger();
        QCOMPARE(w.canvas()->UndoName(), QStringLiteral("Paste"));
    }

    // A dialog's values come back the next time it opens, each within its control's range; the
    // values of a cancelled dialog and a calendar's month and year are not kept.
    void insertValuesRemembered() {
        {
            QSettings settings(SettingsFilePath(), QSettings::IniFormat);
            settings.beginGroup(QStringLiteral("DRAWINGEDITOR"));
            settings.setValue(QStringLiteral("Lines/Spacing"), 100000);
            settings.setValue(QStringLiteral("Lines/First"), 5);
            settings.setValue(QStringLiteral("Lines/Style"), 7);
            settings.setValue(QStringLiteral("Lines/RightMargin"), QStringLiteral("wide"));
            settings.setValue(QStringLiteral("Calendar/Month"), 13);
            settings.setValue(QStringLiteral("Calendar/Font"), 0);
        }
        const auto reopen = [](TEditorWindow &w, const char *command) {
            w.action(command)->trigger();
            return openGenerator(w.editor);
        };
        TEditorWindow w;
        w.editor.show();
        TGeneratorDialog *dialog = reopen(w, "InsertLines1");
        QVERIFY(dialog);
        Generators::TLines lines = std::get<Generators::TLines>(dialog->Generator());
        QCOMPARE(lines.Spacing, 140);
        QCOMPARE(lines.First, 5);
        QCOMPARE(lines.RightMargin, Generators::TLines{}.RightMargin);
        QCOMPARE(int(lines.Style), int(Generators::TRuleStyle::Solid));
        dialog->findChild<QSpinBox *>(QStringLiteral("Spacing"))->setValue(20);
        dialog->findChild<QComboBox *>(QStringLiteral("Style"))->setCurrentIndex(2);
        dialog->accept();
        dialog = reopen(w, "InsertLines1");
        dialog->findChild<QSpinBox *>(QStringLiteral("Spacing"))->setValue(30);
        dialog->reject();
        dialog = reopen(w, "InsertLines1");
        lines = std::get<Generators::TLines>(dialog->Generator());
        QCOMPARE(lines.Spacing, 20);
        QCOMPARE(int(lines.Style), int(Generators::TRuleStyle::Dashed));
        dialog->reject();

        dialog = reopen(w, "InsertCalendar1");
        const auto calendar = std::get<Generators::TCalendar>(dialog->Generator());
        QCOMPARE(calendar.Month, QDate::currentDate().month());
        QCOMPARE(calendar.Font, PixelText::Fonts().front());
        dialog->findChild<QSpinBox *>(QStringLiteral("Year"))->setValue(1999);
        dialog->accept();
        dialog = reopen(w, "InsertCalendar1");
        QCOMPARE(std::get<Generators::TCalendar>(dialog->Generator()).Year, QDate::currentDate().year());
        dialog->reject();
    }

    // The calendar in the program's language: the weekday and month names of its translation, the
    // first weekday the user's locale's; short names or a letter each.
    void calendarInTheUsersLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("letters");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("firstWeekday");
        QTest::addRow("American English")
            << "en_US" << QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}
            << QStringList{"M", "T", "W", "T", "F", "S", "S"} << "March 2025" << 7;
        QTest::addRow("German") << "de_DE" << QStringList{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}
                                << QStringList{"M", "D", "M", "D", "F", "S", "S"} << "M\u00E4rz 2025" << 1;
    }
    void calendarInTheUsersLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, letters);
        QFETCH(QString, title);
        QFETCH(int, firstWeekday);
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([] {
            qDeleteAll(qApp->findChildren<QTranslator *>());
            QLocale::setDefault(QLocale::system());
        });
        InstallTranslation(*qApp, QLocale());
        TEditorWindow w;
        w.editor.show();
        w.action("InsertCalendar1")->trigger();
        TGeneratorDialog *dialog = openGenerator(w.editor);
        QVERIFY(dialog);
        dialog->findChild<QComboBox *>(QStringLiteral("Month"))->setCurrentIndex(2);
        dialog->findChild<QSpinBox *>(QStringLiteral("Year"))->setValue(2025);
        QCOMPARE(dialog->findChild<QSpinBox *>(QStringLiteral("Year"))->text(), QStringLiteral("2025"));
        const auto shown = [&dialog] {
            const auto calendar = std::get<Generators::TCalendar>(dialog->Generator());
            QStringList texts;
            for (const std::u32string &name : calendar.WeekdayNames)
                texts << QString::fromStdU32String(name);
            return std::pair{texts, calendar};
        };
        auto [texts, calendar] = shown();
        QCOMPARE(texts, names);
        QCOMPARE(QString::fromStdU32String(calendar.Title), title);
        QCOMPARE(calendar.FirstWeekday, firstWeekday);
        dialog->findChild<QComboBox *>(QStringLiteral("WeekdayNames"))->setCurrentIndex(1);
        std::tie(texts, calendar) = shown();
        QCOMPARE(texts, letters);
        dialog->accept();
        QVERIFY(w.canvas()->Picture() == generated(TPicture{}, PictureOps::Whole, calendar));
    }

    // Each dialog lies within the screen, every control of it is named to assistive technology, and
    // its labels' access keys are its own.
    void insertDialogsNamedAndOnScreen() {
        TEditorWindow w;
        w.editor.show();
        const QRect screen = w.editor.screen()->availableGeometry();
        for (const char *command : {"InsertLines1", "InsertGrid1", "InsertDots1", "InsertChecklist1",
                                    "InsertCalendar1", "InsertFrames1"}) {
            w.action(command)->trigger();
            TGeneratorDialog *dialog = openGenerator(w.editor);
            QVERIFY2(dialog, command);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY2(screen.contains(dialog->frameGeometry()), command);
            QSet<QChar> keys;
            for (QWidget *widget : dialog->findChildren<QWidget *>()) {
                if (!widget->isVisibleTo(dialog) || !widget->focusPolicy() || widget->inherits("QLineEdit"))
                    continue;
                const QString name = widget->accessibleName().isEmpty() ? widget->property("text").toString()
                                                                        : widget->accessibleName();
                QVERIFY2(!name.isEmpty(),
                         qPrintable(QString::fromLatin1(command) + QLatin1Char(' ') + widget->objectName()));
            }
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                if (!label->buddy())
                    continue;
                const QString text = label->text();
                const qsizetype at = text.indexOf(QLatin1Char('&'));
                QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
                const QChar key = text.at(at + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(text + QStringLiteral(" shares its key")));
                keys << key;
            }
            for (const QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
                const QChar key = box->text().at(box->text().indexOf(QLatin1Char('&')) + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(box->text() + QStringLiteral(" shares its key")));
                keys << key;
            }
            dialog->reject();
        }
    }

    // The tool bars show icons only, at the size they are drawn for; each
    // button names its command in its tool tip (with its key, where it has
    // one) and to assistive technology. At the screen's scale (1x, and 2x in
    // the run with QT_SCALE_FACTOR=2) every icon is crisp.
    void toolBarsShowIcons() {
        TEditorWindow w;
        w.editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.editor));
        const QList<QToolBar *> bars = w.editor.findChildren<QToolBar *>();
        QCOMPARE(bars.size(), 2);
        int buttons = 0;
        for (QToolBar *bar : bars) {
            QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QCOMPARE(bar->iconSize(), QSize(16, 16));
            for (QAction *action : bar->actions()) {
                if (action->isSeparator())
                    continue;
                const QString name = QString(action->text()).remove(QLatin1Char('&'));
                auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
                QVERIFY2(button, qPrintable(name));
                ++buttons;
                QVERIFY(!name.isEmpty());
                QCOMPARE(button->accessibleName(), name);
                QVERIFY2(button->toolTip().startsWith(name), qPrintable(button->toolTip()));
                if (!action->shortcut().isEmpty())
                    QVERIFY2(button->toolTip().endsWith(QStringLiteral(" (%1)").arg(
                                 action->shortcut().toString(QKeySequence::NativeText))),
                             qPrintable(button->toolTip()));

                QVERIFY2(!action->icon().isNull(), qPrintable(name));
                const qreal scale = button->devicePixelRatio();
                QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
                const QImage icon = action->icon().pixmap(bar->iconSize(), scale).toImage();
                QCOMPARE(icon.size(), bar->iconSize() * scale);
                QVERIFY2(opaquePixels(icon) > 0, qPrintable(name));
                QVERIFY2(smearedShare(icon) <= MaxSmeared, qPrintable(QStringLiteral("%1 at %2x: %3 smeared")
                                                                          .arg(name)
                                                                          .arg(scale)
                                                                          .arg(smearedShare(icon))));
            }
        }
        QVERIFY(buttons >= 25);

        // The tools keep their names, and their keys are in the tool tips.
        const QList<std::pair<const char *, QString>> tools = {
            {"Pencil1", QStringLiteral("Pencil (B)")},
            {"Eraser1", QStringLiteral("Eraser (E)")},
            {"Line1", QStringLiteral("Line (L)")},
            {"Rectangle1", QStringLiteral("Rectangle (U)")},
            {"Ellipse1", QStringLiteral("Ellipse (Shift+U)")},
            {"Fill1", QStringLiteral("Fill (G)")},
            {"Select1", QStringLiteral("Select (M)")}};
        const auto *toolBar = w.editor.findChild<QToolBar *>(QStringLiteral("DrawingToolBar"));
        for (const auto &[name, tip] : tools) {
            QAction *action = w.action(name);
            QCOMPARE(action->toolTip(), tip);
            QCOMPARE(toolBar->widgetForAction(action)->toolTip(), tip);
        }
        // A Text tool, where there is one, is named as the others are.
        if (QAction *text = w.action("Text1")) {
            QVERIFY(toolBar->actions().contains(text));
            QVERIFY(text->toolTip().startsWith(QStringLiteral("Text")));
        }
    }

    // Every command of the menus has an icon but the two without a picture
    // of their own, Import Picture and Deselect; the fonts are chosen by their names.
    void menuCommandsHaveIcons() {
        TEditorWindow w;
        for (const QMenu *menu : w.editor.findChildren<QMenu *>())
            for (const QAction *action : menu->actions())
                if (!action->isSeparator() && !action->menu() &&
                    !action->objectName().startsWith(QLatin1String("Font_")) &&
                    action->objectName() != QLatin1String("ImportPicture1") &&
                    action->objectName() != QLatin1String("Deselect1"))
                    QVERIFY2(opaquePixels(action->icon().pixmap(16, 16).toImage()) > 0,
                             qPrintable(action->objectName()));
    }

    // Each of the editor's icons is drawn on whole pixels: crisp at 16 px
    // and at 32 px, in the colours its picture names.
    void iconsCrisp_data() {
        QTest::addColumn<QString>("file");
        const QDir icons(QStringLiteral(":/icons/drawing"));
        const QStringList files = icons.entryList({QStringLiteral("*.svg")});
        QVERIFY(files.size() >= 30);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << icons.filePath(file);
    }
    void iconsCrisp() {
        QFETCH(QString, file);
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray text = source.readAll();
        QSvgRenderer svg(text);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, 16, 16));
        const QSet<QRgb> colours = coloursNamedIn(text);
        QVERIFY(!colours.isEmpty());
        for (const int size : {16, 32}) {
            const QImage image = rendered(svg, size);
            QVERIFY(opaquePixels(image) > size * size / 20);
            QVERIFY2(
                smearedShare(image, colours) <= MaxSmeared,
                qPrintable(QStringLiteral("%1 px: %2 smeared").arg(size).arg(smearedShare(image, colours))));
        }
        // The measure tells: the same picture a pixel smaller is smeared.
        QVERIFY(smearedShare(rendered(svg, 15), colours) > MaxSmeared);
    }

    // An icon with a diagonal hairline, which no pixel grid holds, is smeared:
    // at 32 px its line is two pixels wide and blended along both edges (at
    // 16 px Qt draws a one-pixel line unblended).
    void hairlineSmeared() {
        const QByteArray text =
            "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
            "<rect x='1' y='1' width='4' height='4' fill='#1E88E5'/>"
            "<path d='M2 14 L14 2' fill='none' stroke='#000000' stroke-width='1'/></svg>";
        QSvgRenderer svg(text);
        QVERIFY(svg.isValid());
        QVERIFY(smearedShare(rendered(svg, 32), coloursNamedIn(text)) > MaxSmeared);
        QVERIFY(smearedShare(rendered(svg, 32)) > MaxSmeared);
    }

    // Every control of the editor can be found by its name.
    void controlsHaveAccessibleNames() {
        TEditorWindow w;
        w.editor.show();
        for (QWidget *widget : w.editor.findChildren<QWidget *>()) {
            if (!widget->isVisible() || widget->inherits("QScrollBar") ||
                widget->inherits("QToolBarExtension") || !widget->focusPolicy() ||
                widget->inherits("QMenuBar"))
                continue;
            const QString name = widget->accessibleName().isEmpty() ? widget->property("text").toString()
                                                                    : widget->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(widget->metaObject()->className() + QStringLiteral(" ") +
                                                 widget->objectName()));
        }
        QCOMPARE(w.canvas()->accessibleName(), QStringLiteral("Canvas"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
