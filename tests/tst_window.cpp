// The main window as it grows: the panes take the room, the drawing is shown
// at the largest whole zoom that fits, and the place and size the user left
// come back at the next start, on the screen.

#include "EditorFixture.h"
#include "PictureImage.h"
#include "Settings.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QFrame *notePanel(TForm1 &form) {
    return form.findChild<QFrame *>(QStringLiteral("NotePanel"));
}

QWidget *treeView(TForm1 &form) {
    return form.findChild<QWidget *>(QStringLiteral("TreeView1"));
}

// The window's client made size, the window shown.
void resizeClient(TForm1 &form, QSize client) {
    form.resize(form.size() + client - form.centralWidget()->size());
    QTRY_COMPARE(form.centralWidget()->size(), client);
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void init() { QFile::remove(SettingsFilePath()); }

    // Each pixel of the drawing is a square of zoom x zoom device pixels, the
    // picture unchanged: grabbed, the view is the picture scaled by whole numbers.
    void pictureViewDrawsWholePixels_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("zoom");
        QTest::newRow("smaller than the picture") << QSize(100, 100) << 1;
        QTest::newRow("exactly the picture") << QSize(160, 140) << 1;
        QTest::newRow("one short of twice") << QSize(319, 400) << 1;
        QTest::newRow("twice") << QSize(320, 280) << 2;
        QTest::newRow("height decides") << QSize(1000, 419) << 2;
        QTest::newRow("three times") << QSize(480, 420) << 3;
    }
    void pictureViewDrawsWholePixels() {
        QFETCH(QSize, room);
        QFETCH(int, zoom);
        const TPicture picture = PatternPicture(5);
        TPictureView view;
        view.SetSource([&picture] { return &picture; });
        const QSize size = view.FitTo(room);
        QCOMPARE(view.Zoom(), zoom);
        QCOMPARE(size, QSize(160 * zoom, 140 * zoom));
        QCOMPARE(view.size(), size);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = PictureToImage(picture)
                                    .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, expected);
    }

    // The window grows: the tree and the pane take the room, and the drawing
    // steps up a whole zoom once the pane holds it, centred in the pane.
    void panesGrowWithTheWindow_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("zoom");
        QTest::newRow("first size") << QSize(449, 228) << 1;
        QTest::newRow("wider only") << QSize(1200, 228) << 1;
        QTest::newRow("twice") << QSize(800, 500) << 2;
        QTest::newRow("three times") << QSize(1000, 700) << 3;
    }
    void panesGrowWithTheWindow() {
        QFETCH(QSize, client);
        QFETCH(int, zoom);
        TWindow w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const int firstTreeWidth = treeView(w.form)->width();
        const int firstPanelWidth = notePanel(w.form)->width();
        resizeClient(w.form, client);
        QCOMPARE(w.image()->Zoom(), zoom);
        const QRect inner = notePanel(w.form)->contentsRect();
        QVERIFY(inner.contains(w.image()->geometry()));
        QVERIFY(qAbs(w.image()->geometry().center().x() - inner.center().x()) <= 1);
        QVERIFY(qAbs(w.image()->geometry().center().y() - inner.center().y()) <= 1);
        QCOMPARE(w.memo()->geometry(), inner);
        // Both the tree and the pane grow with the window, neither shrinks.
        QVERIFY(treeView(w.form)->width() >= firstTreeWidth);
        QVERIFY(notePanel(w.form)->width() >= firstPanelWidth);
        if (client.width() > 449)
            QVERIFY(treeView(w.form)->width() > firstTreeWidth &&
                    notePanel(w.form)->width() > firstPanelWidth);
        QCOMPARE(treeView(w.form)->height(), notePanel(w.form)->height());
    }

    // Without a remembered place the window opens at its first place and
    // size; closed, it leaves its place and size for the next start.
    void remembersWhereItWasLeft() {
        QPoint place;
        QSize size;
        {
            TWindow w;
            w.form.ShowAtRememberedPlace();
            QVERIFY(QTest::qWaitForWindowExposed(&w.form));
            QCOMPARE(w.form.pos(), QPoint(227, 412));
            QCOMPARE(w.form.centralWidget()->size(), QSize(449, 228));
            resizeClient(w.form, QSize(700, 450));
            w.form.move(40, 30);
            QTRY_COMPARE(w.form.pos(), QPoint(40, 30));
            place = w.form.pos();
            size = w.form.size();
            QVERIFY(w.form.close());
        }
        {
            TWindow w;
            w.form.ShowAtRememberedPlace();
            QVERIFY(QTest::qWaitForWindowExposed(&w.form));
            QCOMPARE(w.form.pos(), place);
            QCOMPARE(w.form.size(), size);
            QVERIFY(!w.form.isMaximized());
            // Maximised, it comes back maximised, and keeps the size it goes back to.
            w.form.showMaximized();
            QTRY_VERIFY(w.form.isMaximized());
            QVERIFY(w.form.close());
        }
        TWindow w;
        w.form.ShowAtRememberedPlace();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QTRY_VERIFY(w.form.isMaximized());
        w.form.showNormal();
        QTRY_COMPARE(w.form.size(), size);
    }

    // A remembered place off the screen, or a size larger than it, is fitted
    // to the screen; values no screen has are not read at all.
    void rememberedPlaceKeptOnScreen_data() {
        QTest::addColumn<QVariantList>("leftTopWidthHeight");
        QTest::addColumn<bool>("firstPlace"); // the values are not taken
        QTest::newRow("far to the right") << QVariantList{5000, 100, 600, 400} << false;
        QTest::newRow("above the screen") << QVariantList{100, -3000, 600, 400} << false;
        QTest::newRow("larger than the screen") << QVariantList{0, 0, 8000, 8000} << false;
        QTest::newRow("beyond any screen") << QVariantList{100000, 100, 100000, 400} << true;
        QTest::newRow("not numbers") << QVariantList{"left", "top", "wide", "high"} << true;
    }
    void rememberedPlaceKeptOnScreen() {
        QFETCH(QVariantList, leftTopWidthHeight);
        QFETCH(bool, firstPlace);
        {
            QSettings file(SettingsFilePath(), QSettings::IniFormat);
            file.beginGroup(QStringLiteral("MAINWINDOW"));
            const char *keys[] = {"Left", "Top", "Width", "Height"};
            for (int i = 0; i < 4; ++i)
                file.setValue(QLatin1String(keys[i]), leftTopWidthHeight.at(i));
        }
        TWindow w;
        w.form.ShowAtRememberedPlace();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const QRect area = w.form.screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(w.form.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                           .arg(w.form.x())
                                                                           .arg(w.form.y())
                                                                           .arg(w.form.width())
                                                                           .arg(w.form.height())));
        if (firstPlace)
            QCOMPARE(w.form.centralWidget()->size(), QSize(449, 228));
    }

private:
    QTemporaryDir m_config;
};

int main(int argc, char *argv[]) {
    // A screen of 1280 x 1024, which holds the window at its first place.
    const QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "screen", "width": 1280, "height": 1024}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
