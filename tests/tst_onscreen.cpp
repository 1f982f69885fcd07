// The windows on screens of every size. Where the main window's first place
// and size fit the screen's available area they are kept exactly; where they
// do not, every window is moved, and made smaller when larger than the area,
// so that all of it shows, frame included.
//
// Run once per screen on the offscreen platform:
//     tst_onscreen WIDTHxHEIGHT kept|moved|narrowed|shrunk [test options]
// the screen's size in device pixels and what the main window should do there;
// the scale factor comes from QT_SCALE_FACTOR.

#include "DrawingCanvas.h"
#include "DrawingEditor.h"
#include "EditorFixture.h"
#include "GeneratorDialog.h"
#include "ImportPictureDialog.h"
#include "MEAbout.h"
#include "NumbersDialog.h"
#include "OffscreenScreen.h"
#include "OnScreen.h"
#include "PictureChoiceDialog.h"
#include "fHelpScreen.h"
#include "strtst.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QtMath>

#include <cstdio>
#include <vector>

namespace {

constexpr QPoint FirstPlace(227, 412);

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestOnScreen : public QObject {
    Q_OBJECT
public:
    TestOnScreen(QString expected, QSize screen) : m_expected(std::move(expected)), m_screen(screen) {}

private slots:
    void fitWithin_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fitted");
        const QRect area(0, 0, 960, 540);
        QTest::newRow("fits: kept") << QRect(227, 412, 453, 120) << area << QRect(227, 412, 453, 120);
        QTest::newRow("fits exactly") << QRect(0, 0, 960, 540) << area << QRect(0, 0, 960, 540);
        QTest::newRow("off the bottom: up as far as needed")
            << QRect(227, 412, 453, 262) << area << QRect(227, 278, 453, 262);
        QTest::newRow("off the right and bottom")
            << QRect(700, 500, 453, 262) << area << QRect(507, 278, 453, 262);
        QTest::newRow("off the top-left") << QRect(-30, -5, 100, 100) << area << QRect(0, 0, 100, 100);
        QTest::newRow("area not at the origin (a panel on top, a second screen)")
            << QRect(227, 412, 453, 262) << QRect(1920, 28, 1024, 740) << QRect(1920, 412, 453, 262);
        QTest::newRow("wider than the area: as wide, at its left")
            << QRect(227, 10, 453, 262) << QRect(0, 0, 400, 300) << QRect(0, 10, 400, 262);
        QTest::newRow("larger both ways: the area")
            << QRect(227, 412, 453, 262) << QRect(10, 20, 320, 240) << QRect(10, 20, 320, 240);
        QTest::newRow("no area known: kept")
            << QRect(227, 412, 453, 262) << QRect() << QRect(227, 412, 453, 262);
    }
    void fitWithin() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, fitted);
        QCOMPARE(FitWithin(frame, area), fitted);
    }

    // The main window, the about and the help window, each shown as the
    // program shows it, lie wholly within the available area.
    void windowsOnScreen() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        TForm1 form;
        const QSize firstSize = form.size();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY2(area.contains(form.frameGeometry()),
                 qPrintable(describe(form.frameGeometry()) + QStringLiteral(" in ") + describe(area)));
        if (m_expected == QLatin1String("kept")) {
            QCOMPARE(form.pos(), FirstPlace);
            QCOMPARE(form.size(), firstSize);
        } else if (m_expected == QLatin1String("moved")) {
            QVERIFY(form.pos() != FirstPlace);
            QCOMPARE(form.size(), firstSize);
        } else if (m_expected == QLatin1String("narrowed")) {
            QVERIFY(form.width() < firstSize.width());
            QCOMPARE(form.height(), firstSize.height());
        } else {
            // As large as the area, less a last device pixel a scale factor may round in.
            const QSize lack = area.size() - form.frameGeometry().size();
            QVERIFY2(lack.width() <= 1 && lack.height() <= 1, qPrintable(describe(form.frameGeometry())));
        }
        // In device pixels too: 1280 at 3x is 426.7 device-independent pixels, not 427.
        const qreal scale = form.devicePixelRatioF();
        QVERIFY2(qCeil((form.frameGeometry().right() + 1) * scale) <= m_screen.width() &&
                     qCeil((form.frameGeometry().bottom() + 1) * scale) <= m_screen.height(),
                 qPrintable(describe(form.frameGeometry())));
        // Every control lies within the client, the note editor's scroll bar included.
        const QWidget *client = form.centralWidget();
        for (const char *name : {"TreeView1", "NotePanel", "Memo1", "Panel1", "RzToolbar1"}) {
            const auto *control = form.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(QRect(QPoint(), client->size())
                         .contains(QRect(control->mapTo(client, QPoint()), control->size())),
                     name);
        }

        TAboutBox about;
        THelpScreen help;
        TFakeDialogs dialogs;
        TDrawingEditor drawing(QStringLiteral("Circle"), TPicture{}, dialogs, &form);
        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        TImportPictureDialog import(photo, photo, QSize(), &form);
        TPictureChoiceDialog choice(TPictureChoice{}, &form);
        // The question before a save that cuts 300 long names.
        const std::unique_ptr<QMessageBox> box =
            NewMessageBox(&form, QMessageBox::Question,
                          QStringList(300, QStringLiteral("A name of forty characters, give or take"))
                              .join(QLatin1Char('\n')),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        for (QWidget *window : {static_cast<QWidget *>(&about), static_cast<QWidget *>(&help),
                                static_cast<QWidget *>(&drawing), static_cast<QWidget *>(&import),
                                static_cast<QWidget *>(&choice), static_cast<QWidget *>(box.get())}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY2(area.contains(window->frameGeometry()),
                     qPrintable(window->objectName() + QLatin1Char(' ') + describe(window->frameGeometry()) +
                                QStringLiteral(" in ") + describe(area)));
            // The drawing editor's tool bars, icons alone, show every button
            // (none left in the bar's overflow menu) where the screen holds the window.
            if (window == &drawing && m_expected != QLatin1String("shrunk"))
                for (const QToolBar *bar : drawing.findChildren<QToolBar *>())
                    for (QAction *action : bar->actions())
                        QVERIFY2(action->isSeparator() || bar->widgetForAction(action)->isVisible(),
                                 qPrintable(action->objectName() + QStringLiteral(" hidden in ") +
                                            bar->objectName()));
            window->hide();
        }

        // Picture > Insert's dialogs show whole: where the screen holds them, every value in
        // sight, none behind a scroll bar.
        for (const TGeneratorKind kind :
             {TGeneratorKind::Lines, TGeneratorKind::Grid, TGeneratorKind::Dots, TGeneratorKind::Checklist,
              TGeneratorKind::Calendar, TGeneratorKind::Frames}) {
            TGeneratorDialog dialog(kind, QSize(160, 140), false, &drawing);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY2(area.contains(dialog.frameGeometry()),
                     qPrintable(dialog.objectName() + QLatin1Char(' ') + describe(dialog.frameGeometry()) +
                                QStringLiteral(" in ") + describe(area)));
            const auto *values = dialog.findChild<QScrollArea *>(QStringLiteral("GeneratorValues"));
            QVERIFY(values);
            if (m_expected != QLatin1String("shrunk"))
                QVERIFY2(!values->verticalScrollBar()->isVisible() &&
                             !values->horizontalScrollBar()->isVisible(),
                         qPrintable(dialog.objectName() + QLatin1Char(' ') + describe(dialog.geometry())));
        }

        // The drawing editor's dialogs of numbers: Grid Spacing, and Repeat of a selection.
        drawing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&drawing));
        auto *canvas = drawing.findChild<TDrawingCanvas *>();
        canvas->SetTool(TDrawingCanvas::TTool::Select);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
            QTest::keyClick(canvas, key);
        QVERIFY(canvas->Selection());
        for (const char *command : {"GridSpacing1", "Repeat1"}) {
            drawing.findChild<QAction *>(QString::fromLatin1(command))->trigger();
            auto *dialog = drawing.findChild<TNumbersDialog *>();
            QVERIFY2(dialog, command);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY2(area.contains(dialog->frameGeometry()),
                     qPrintable(dialog->objectName() + QLatin1Char(' ') + describe(dialog->frameGeometry()) +
                                QStringLiteral(" in ") + describe(area)));
            delete dialog;
        }
    }

private:
    const QString m_expected;
    const QSize m_screen; // in device pixels
};

int main(int argc, char *argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT kept|moved|narrowed|shrunk [test options]\n", argv[0]);
        return 2;
    }
    const QByteArray size = argv[1];
    const QString expected = QString::fromLatin1(argv[2]);
    const QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QSize screen(size.split('x').value(0).toInt(), size.split('x').value(1).toInt());
    if (!UseOffscreenScreen(dir, screen))
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));

    // The test options follow the two of this program.
    int testArgc = argc - 2;
    std::vector<char *> testArgv{argv[0]};
    testArgv.insert(testArgv.end(), argv + 3, argv + argc);
    testArgv.push_back(nullptr);
    QApplication app(testArgc, testArgv.data());
    TestOnScreen test(expected, screen);
    return QTest::qExec(&test, testArgc, testArgv.data());
}

#include "tst_onscreen.moc"
