// The thumbnail view: every drawing's own pixels at its cell, in the store's
// order with the notes after them, at 1:1 and at half size (each 2 x 2 block
// one grey); one selection with the tree; the window's commands, keys and
// pop-up menu from the view; the View menu's choice kept for the next start;
// the cells as accessible items. Run at 1x and (tst_thumbnails_at_2x) at 2x.

#include "DrawingEditor.h"
#include "EditorFixture.h"
#include "OffscreenScreen.h"
#include "PictureImage.h"
#include "QuilloDocument.h"
#include "Settings.h"
#include "ThumbnailImages.h"
#include "ThumbnailView.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

TThumbnailView *thumbnails(TWindow &w) {
    return w.form.findChild<TThumbnailView *>(QStringLiteral("ThumbnailView1"));
}

// The grey a half-size pixel shows for the black pixels of its 2 x 2 block:
// white, a quarter, a half, three quarters, black.
int expectedGrey(const TPicture &picture, int x, int y, bool halfSize) {
    if (!halfSize)
        return PixelIsBlack(picture, x, y) ? 0 : 255;
    const int blacks = PixelIsBlack(picture, 2 * x, 2 * y) + PixelIsBlack(picture, 2 * x + 1, 2 * y) +
                       PixelIsBlack(picture, 2 * x, 2 * y + 1) + PixelIsBlack(picture, 2 * x + 1, 2 * y + 1);
    static constexpr int greys[] = {255, 191, 128, 64, 0};
    return greys[blacks];
}

// Where the grabbed view differs from the drawing at its cell: each of the
// thumbnail's pixels must be a square of zoom x zoom device pixels of its
// grey, starting on a whole device pixel. Empty when none does.
QString thumbnailDifference(TThumbnailView *view, const QImage &grabbed, const QModelIndex &index,
                            const TPicture &picture) {
    const QRect rect = view->PictureRect(index);
    const qreal scale = grabbed.devicePixelRatio();
    const int zoom = view->DeviceZoom();
    const bool half = view->Smaller();
    const int width = half ? 80 : 160;
    const int height = half ? 70 : 140;
    const QPoint origin(int(std::lround(rect.left() * scale)), int(std::lround(rect.top() * scale)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int dy = 0; dy < zoom; ++dy)
                for (int dx = 0; dx < zoom; ++dx) {
                    const QPoint at = origin + QPoint(x * zoom + dx, y * zoom + dy);
                    const QRgb shown = grabbed.pixel(at);
                    const int grey = expectedGrey(picture, x, y, half);
                    if (qRed(shown) != grey || qGreen(shown) != grey || qBlue(shown) != grey)
                        return QStringLiteral("%1 at (%2, %3), device pixel (%4, %5): %6, not %7")
                            .arg(label(index))
                            .arg(x)
                            .arg(y)
                            .arg(at.x())
                            .arg(at.y())
                            .arg(qGray(shown))
                            .arg(grey);
                }
    return {};
}

// The window's client made size, the window shown.
void resizeClient(TForm1 &form, QSize client) {
    form.resize(form.size() + client - form.centralWidget()->size());
    QTRY_COMPARE(form.centralWidget()->size(), client);
}

} // namespace

class TestThumbnails : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_config.isValid());
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        m_file = m_dir.filePath(QStringLiteral("mixed.pdb"));
        // Drawings A, B, D, F and notes C, E, G.
        QVERIFY(WriteFile(m_file.toStdString(), MixedModelFile("DDNDNDN")));
    }
    void init() { QFile::remove(SettingsFilePath()); }

    // Each 2 x 2 block of the drawing becomes one of five greys, by its count of black pixels.
    void halfSizeAveragesBlocks() {
        TPicture picture{};
        // Block (x, y) holds (x + 2y) % 5 black pixels, set in the order top-left,
        // top-right, bottom-left, bottom-right, so that every place in a block counts.
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 80; ++x) {
                const int blacks = (x + 2 * y) % 5;
                const QPoint places[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
                for (int k = 0; k < blacks; ++k)
                    SetPixel(picture, 2 * x + places[(k + x) % 4].x(), 2 * y + places[(k + x) % 4].y(), true);
            }
        const QImage half = HalfSizeThumbnail(picture);
        QCOMPARE(half.size(), QSize(80, 70));
        static constexpr int greys[] = {255, 191, 128, 64, 0};
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 80; ++x)
                QCOMPARE(qGray(half.pixel(x, y)), greys[(x + 2 * y) % 5]);
    }

    // Grabbed, the view shows at each drawing's cell exactly its pixels, at
    // 1:1 or at half size, on whole device pixels; the drawings come in the
    // store's order, then the notes.
    void showsEachDrawingsPixels_data() {
        QTest::addColumn<bool>("smaller");
        QTest::newRow("1:1") << false;
        QTest::newRow("half size") << true;
    }
    void showsEachDrawingsPixels() {
        QFETCH(bool, smaller);
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        resizeClient(w.form, QSize(1000, 700));
        w.action("Thumbnails1")->trigger();
        if (smaller)
            w.action("SmallerThumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        QVERIFY(view->isVisible());
        QVERIFY(!w.tree()->isVisible());
        QCOMPARE(view->Smaller(), smaller);

        QStringList order;
        for (int place = 0; place < view->ItemCount(); ++place)
            order << label(view->ItemAt(place));
        QCOMPARE(order.join(QString()), QStringLiteral("ABDFCEG"));
        // More than one column: the cells flow across the width.
        QVERIFY(view->visualRect(view->ItemAt(1)).top() == view->visualRect(view->ItemAt(0)).top());

        const QImage grabbed = view->viewport()->grab().toImage();
        int checked = 0;
        for (int place = 0; place < 4; ++place) {
            const QModelIndex index = view->ItemAt(place);
            QVERIFY(view->viewport()->rect().contains(view->visualRect(index)));
            const int entry = w.nodeIndex(index);
            QVERIFY(w.db().IsDrawingAt(entry));
            const QString difference = thumbnailDifference(view, grabbed, index, w.db().PictureAt(entry));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            ++checked;
        }
        QCOMPARE(checked, 4);
        // A note's card has the size of a drawing's cell, after the drawings.
        const QModelIndex note = view->ItemAt(4);
        QVERIFY(!w.db().IsDrawingAt(w.nodeIndex(note)));
        QCOMPARE(view->visualRect(note).size(), view->visualRect(view->ItemAt(0)).size());
    }

    // The thumbnails kept follow the document: a changed picture, and drawings
    // whose entries moved up when one before them went, show their own pixels.
    void followsChangedPictures() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        resizeClient(w.form, QSize(1000, 700));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        const auto drawingsShown = [&w, view] {
            const QImage grabbed = view->viewport()->grab().toImage();
            for (int place = 0; place < 3; ++place) {
                const QModelIndex index = view->ItemAt(place);
                const QString difference =
                    thumbnailDifference(view, grabbed, index, w.db().PictureAt(w.nodeIndex(index)));
                if (!difference.isEmpty())
                    return difference;
            }
            return QString();
        };
        QCOMPARE(drawingsShown(), QString()); // all kept now
        w.form.Document().SetItemPicture(w.nodeIndex(view->ItemAt(1)), PatternPicture(9),
                                         QStringLiteral("Edit"));
        QCOMPARE(drawingsShown(), QString());
        w.form.Document().DeleteItem(w.nodeIndex(view->ItemAt(0)), QStringLiteral("Delete"));
        QCOMPARE(drawingsShown(), QString());
        w.form.Document().Undo();
        QCOMPARE(drawingsShown(), QString());
    }

    // The view follows the window's width: fewer columns, more rows, and it scrolls.
    void reflowsWithTheWidth() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        const auto columns = [view] {
            int n = 1;
            while (n < view->ItemCount() &&
                   view->visualRect(view->ItemAt(n)).top() == view->visualRect(view->ItemAt(0)).top())
                ++n;
            return n;
        };
        resizeClient(w.form, QSize(449, 228));
        QCOMPARE(columns(), 1);
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        resizeClient(w.form, QSize(1400, 700));
        QVERIFY(columns() >= 2);
        QCOMPARE(view->geometry(), w.tree()->geometry());
    }

    // Moved to a screen of another scale factor, the view lays its cells out
    // anew at once: scrolled to the end, the last cell ends in sight. (Run by
    // tst_thumbnails_two_screens, on a screen at 1x and one at 1.5x.)
    void followsTheScreensScale() {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
            QSKIP("needs two screens of different scale factors");
        TWindow w;
        w.open(m_file);
        w.form.move(screens[0]->geometry().topLeft() + QPoint(40, 40));
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        resizeClient(w.form, QSize(449, 228));
        const auto lastCellEndsInSight = [view] {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            const QRect last = view->visualRect(view->ItemAt(view->ItemCount() - 1));
            return last.bottom() < view->viewport()->height() &&
                   last.bottom() >= view->viewport()->height() - last.height();
        };
        QVERIFY(lastCellEndsInSight());
        const QSize before = view->visualRect(view->ItemAt(0)).size();
        w.form.windowHandle()->setScreen(screens[1]);
        w.form.move(screens[1]->geometry().topLeft() + QPoint(40, 40));
        QTRY_COMPARE(w.form.devicePixelRatioF(), screens[1]->devicePixelRatio());
        QVERIFY(view->visualRect(view->ItemAt(0)).size() != before);
        QVERIFY(lastCellEndsInSight());
    }

    // One selection for both views: a click on a thumbnail selects the item in
    // the tree and shows it; a selection in the tree is the view's current item.
    void selectionIsShared() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        resizeClient(w.form, QSize(1000, 700));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        const QModelIndex drawingB = view->ItemAt(1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(drawingB).center());
        QCOMPARE(w.current(), drawingB);
        QCOMPARE(w.form.EditIndex(), w.nodeIndex(drawingB));
        QCOMPARE(w.image()->Picture(), PictureToImage(w.db().PictureAt(w.nodeIndex(drawingB))));
        QVERIFY(!w.memoShown());

        const QModelIndex noteE = child(w.notes(), 1);
        w.select(noteE);
        QCOMPARE(view->currentIndex(), noteE);
        QVERIFY(view->selectionModel()->isSelected(noteE));
        QVERIFY(w.memoShown());
        QCOMPARE(w.form.EditIndex(), w.nodeIndex(noteE));
    }

    // The keys move by cell and by row; Home and End go to the ends.
    void keysMoveTheCurrentItem() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        resizeClient(w.form, QSize(1000, 700));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        view->setFocus();
        w.select(view->ItemAt(0));
        int columns = 1;
        while (view->visualRect(view->ItemAt(columns)).top() == view->visualRect(view->ItemAt(0)).top())
            ++columns;
        QVERIFY(columns >= 2 && columns < view->ItemCount());
        const auto place = [&] { return view->PlaceOf(w.current()); };
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(place(), 1);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(place(), 1 + columns);
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(place(), columns);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(place(), 0);
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(place(), view->ItemCount() - 1);
        QCOMPARE(w.form.EditIndex(), w.nodeIndex(view->ItemAt(view->ItemCount() - 1)));
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(place(), 0);
        // A page down goes rows further (here to the last item: the view holds them all), and back up.
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(place(), view->ItemCount() - 1);
        QTest::keyClick(view, Qt::Key_PageUp);
        QCOMPARE(place(), (view->ItemCount() - 1) % columns);
    }

    // Ctrl+click, Shift+click and Ctrl+A select several thumbnails of one
    // kind; Delete takes them out as one step; a plain click on one of them
    // selects it alone.
    void severalSelected() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        resizeClient(w.form, QSize(1000, 700));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        view->setFocus();
        const auto click = [view](int place, Qt::KeyboardModifiers keys = {}) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, keys,
                              view->visualRect(view->ItemAt(place)).center());
        };
        const auto selected = [view] {
            QList<int> places;
            for (const QModelIndex &node : view->selectionModel()->selectedIndexes())
                places << view->PlaceOf(node);
            std::sort(places.begin(), places.end());
            return places;
        };
        const int drawings = childCount(w.drawings());
        QVERIFY(drawings >= 3 && view->ItemCount() > drawings);
        click(0);
        click(2, Qt::ControlModifier);
        QCOMPARE(selected(), (QList<int>{0, 2}));
        click(drawings, Qt::ShiftModifier); // a run reaching the first note: that note alone
        QCOMPARE(selected(), QList<int>{drawings});
        click(1);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected().size(), drawings);
        click(2);
        QCOMPARE(selected(), QList<int>{2});
        click(0, Qt::ShiftModifier);
        QCOMPARE(selected(), (QList<int>{0, 1, 2}));
        const int items = view->ItemCount();
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(view->ItemCount(), items - 3);
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo Delete 3 Items"));
        w.action("Undo1")->trigger();
        QCOMPARE(view->ItemCount(), items);
    }

    // Delete, Duplicate, F2 and a drag from the view go through the window's
    // commands: each one step of Undo.
    void commandsFromTheView() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        resizeClient(w.form, QSize(1000, 700));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const auto names = [view] {
            QString all;
            for (int place = 0; place < view->ItemCount(); ++place)
                all += label(view->ItemAt(place)) + QLatin1Char(' ');
            return all.trimmed();
        };

        w.select(view->ItemAt(1));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(names(), QStringLiteral("A D F C E G"));
        w.action("Undo1")->trigger();
        QCOMPARE(names(), QStringLiteral("A B D F C E G"));

        w.select(view->ItemAt(2));
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(view->LabelEditor()); // the copy's name, ready to type
        QTest::keyClick(view->LabelEditor(), Qt::Key_Escape);
        QCOMPARE(names(), QStringLiteral("A B D D copy F C E G"));
        QCOMPARE(w.db().PictureAt(w.nodeIndex(view->ItemAt(3))),
                 w.db().PictureAt(w.nodeIndex(view->ItemAt(2))));
        w.action("Undo1")->trigger();

        // F2: the name typed in place, cut to 15 characters.
        w.select(view->ItemAt(0));
        QTest::keyClick(view, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(view->LabelEditor());
        QVERIFY(editor);
        QVERIFY(view->NameRect(view->ItemAt(0)).contains(editor->geometry().center()));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("A far longer name"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(label(view->ItemAt(0)), QStringLiteral("A far longer na"));
        QCOMPARE(w.db().NameAt(w.nodeIndex(view->ItemAt(0))), "A far longer na");
        w.action("Undo1")->trigger();
        QCOMPARE(label(view->ItemAt(0)), QStringLiteral("A"));

        // A drag of A after D, as the view reports a drop; one step.
        const QModelIndex dragged = view->ItemAt(0);
        const QModelIndex target = view->ItemAt(2);
        w.select(dragged);
        QVERIFY(view->CanDrop(dragged, target));
        QVERIFY(!view->CanDrop(dragged, view->ItemAt(5))); // a note
        view->Dropped(dragged, target, true);
        QCOMPARE(names(), QStringLiteral("B D A F C E G"));
        QCOMPARE(label(w.current()), QStringLiteral("A"));
        // One Undo takes the whole move back.
        w.action("Undo1")->trigger();
        QCOMPARE(names(), QStringLiteral("A B D F C E G"));

        // Enter on a drawing edits it; on a note there is no drawing to edit.
        w.select(view->ItemAt(4));
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!w.form.findChild<TDrawingEditor *>());
        w.select(view->ItemAt(0));
        QTest::keyClick(view, Qt::Key_Return);
        auto *drawingEditor = w.form.findChild<TDrawingEditor *>();
        QVERIFY(drawingEditor);
        drawingEditor->reject();
    }

    // The pop-up menu of the tree, with the same actions, on the selected item.
    void popupMenuIsTheTrees() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        w.select(view->ItemAt(1));
        auto *popup = w.form.findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        QTimer::singleShot(0, popup, [popup] { popup->close(); });
        bool shown = false;
        connect(popup, &QMenu::aboutToShow, this, [&shown] { shown = true; });
        emit view->customContextMenuRequested(view->visualRect(view->ItemAt(1)).center());
        QVERIFY(shown);
        QVERIFY(w.action("Rename1")->isEnabled());
        QCOMPARE(w.current(), view->ItemAt(1));
    }

    // Picture files dropped on the view are imported, as on the window.
    void filesDroppedAreImported() {
        const QString png = m_dir.filePath(QStringLiteral("dropped.png"));
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QVERIFY(image.save(png));
        TWindow w;
        w.open(m_file);
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(png)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        QCOMPARE(view->ItemCount(), 8);
        QCOMPARE(label(view->ItemAt(4)), QStringLiteral("dropped"));
    }

    // The View menu's choice, and Smaller Thumbnails, come back at the next start.
    void choiceIsRemembered() {
        {
            TWindow w;
            QVERIFY(w.tree()->isVisibleTo(&w.form));
            QVERIFY(w.action("Tree1")->isChecked());
            w.action("Thumbnails1")->trigger();
            w.action("SmallerThumbnails1")->trigger();
            QVERIFY(!w.action("Tree1")->isChecked());
        }
        {
            TWindow w;
            QVERIFY(w.action("Thumbnails1")->isChecked());
            QVERIFY(w.action("SmallerThumbnails1")->isChecked());
            QVERIFY(thumbnails(w)->isVisibleTo(&w.form));
            QVERIFY(thumbnails(w)->Smaller());
            QVERIFY(!w.tree()->isVisibleTo(&w.form));
            w.action("Tree1")->trigger();
        }
        TWindow w;
        QVERIFY(w.tree()->isVisibleTo(&w.form));
        QVERIFY(!thumbnails(w)->isVisibleTo(&w.form));
    }

    // Ctrl+wheel switches between 1:1 and half size, and the menu follows.
    void controlWheelTogglesSmaller() {
        TWindow w;
        w.open(m_file);
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        const auto wheel = [view](int delta) {
            const QPointF at(20, 20);
            QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &event);
        };
        wheel(-120);
        QVERIFY(view->Smaller());
        QVERIFY(w.action("SmallerThumbnails1")->isChecked());
        wheel(120);
        QVERIFY(!view->Smaller());
        QVERIFY(!w.action("SmallerThumbnails1")->isChecked());
    }

    // Each cell is an accessible item named after its item, at its place on the screen.
    void cellsAreAccessibleItems() {
        TWindow w;
        w.open(m_file);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.action("Thumbnails1")->trigger();
        TThumbnailView *view = thumbnails(w);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QVERIFY(!list->text(QAccessible::Name).isEmpty());
        QCOMPARE(list->childCount(), 7);
        w.select(view->ItemAt(1));
        for (int place = 0; place < list->childCount(); ++place) {
            QAccessibleInterface *cell = list->child(place);
            QVERIFY(cell);
            QCOMPARE(cell->text(QAccessible::Name), label(view->ItemAt(place)));
            QCOMPARE(cell->role(), QAccessible::ListItem);
            QCOMPARE(list->indexOfChild(cell), place);
            QCOMPARE(cell->state().selected, place == 1);
        }
        QAccessibleInterface *first = list->child(0);
        const QRect rect = first->rect();
        QCOMPARE(list->childAt(rect.center().x(), rect.center().y()), first);
    }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    QString m_file;
};

// On a screen large enough for several columns of drawings at 1:1, at any
// scale factor: the offscreen platform reads its screens from a file.
int main(int argc, char *argv[]) {
    const QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // A run given its own screens (tst_thumbnails_two_screens) keeps them.
    if (qgetenv("QT_QPA_PLATFORM").contains("configfile=")) {
        QApplication app(argc, argv);
        TestThumbnails test;
        return QTest::qExec(&test, argc, argv);
    }
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    const int factor = std::max(1, scale.isEmpty() ? 1 : int(std::ceil(scale.toDouble())));
    if (!UseOffscreenScreen(dir, QSize(1600 * factor, 1000 * factor)))
        return 1;
    QApplication app(argc, argv);
    TestThumbnails test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_thumbnails.moc"
