// The link label, the help and about windows, and the Help menu that shows them.

#include "MEAbout.h"
#include "Maker.h"
#include "UrlLabel.h"
#include "fHelpScreen.h"
#include "strtst.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>

namespace {

// Stands in for the browser: every address the labels open lands here.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Also the label's colour at the moment of opening.
    QList<QUrl> urls;
    // Grows together with urls, so the same position in both lists belongs to one opening.
    QList<QColor> colors;
    // Not owned. While it is null, openings are recorded with an invalid colour.
    TUrlLabel *label = nullptr;

    // URL handlers are registered for the whole process, so two catchers must not live at the same
    // time. Qt calls the handler by its name, which is why open has to be a slot.
    TUrlCatcher() {
        // An address without a scheme (a caption, say) is looked up under "".
        for (const char *scheme : Schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Gives the schemes back, so that a later test starts with no handler of this one.
    ~TUrlCatcher() override {
        for (const char *scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

public slots:
    // Runs within the call that opens the address, so the colour read here is the one the label
    // has at that moment.
    void open(const QUrl &url) {
        urls << url;
        colors << (label ? label->FontColor() : QColor());
    }

private:
    // Used for both registering and unregistering, so a scheme added here is also released.
    static constexpr const char *Schemes[] = {"", "http", "https", "file"};
};

// A label on a window of its own, driven through the window as the platform
// delivers the mouse: the label that takes a press gets its release too.
struct TLabelWindow {
    // Declared before the label because members are initialised in this order and the label needs
    // its parent. The window deletes the label as its child.
    QWidget window;
    TUrlLabel *label = new TUrlLabel(&window);

    // The label covers x 20 to 219 and y 20 to 39 of a 300 x 80 window. So inside() is (119, 29),
    // and outside() is (249, 69), off the label but still on the window. Sizes changed here must
    // keep both points that way.
    TLabelWindow(const QString &caption, const QString &url) {
        window.resize(300, 80);
        label->setText(caption);
        label->SetURL(url);
        label->move(20, 20);
        label->resize(200, 20);
        window.show();
    }
    // Null until the window has been shown, which the constructor sees to; mouse events sent here
    // are passed on to the label by Qt's own delivery.
    QWindow *handle() { return window.windowHandle(); }
    QPoint inside() { return label->geometry().center(); }
    QPoint outside() { return label->geometry().bottomRight() + QPoint(30, 30); }
    void press(Qt::MouseButton button) { QTest::mousePress(handle(), button, {}, inside()); }
    void release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(handle(), button, {}, at); }
};

// Runs look() on the modal window or pop-up menu open at the next turn of the
// event loop (nullptr when none is), then closes it by its close box.
void whenShown(std::function<void(QWidget *)> look) {
    QTimer::singleShot(0, qApp, [look] {
        // A pop-up is asked for first because it can be open above a modal window.
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        // Called with nullptr too, so that a test notices when nothing opened; look has to check
        // before using the pointer.
        look(shown);
        // Closing ends the inner event loop, and only then does the blocked step in the test
        // return.
        if (shown)
            shown->close();
    });
}

// Empty both when the widget has no accessible interface and when it has no name, so one check for
// emptiness covers the two.
QString accessibleName(QWidget *widget) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// One string per text block, that is, per paragraph. Empty paragraphs are kept as empty strings,
// and lines made by word wrap do not count.
QStringList lines(const QTextEdit *edit) {
    QStringList result;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

const QColor Blue(0, 0, 255);
const QColor Purple(128, 0, 128);

} // namespace

// Qt Test runs the private slots as separate tests, and click once per row of click_data. The
// tests make their own windows and catchers; the clipboard is the one thing here that outlives a
// test.
class TestAuxiliary : public QObject {
    Q_OBJECT
private slots:
    void linkLooks() {
        TUrlLabel label;
        QCOMPARE(label.FontColor(), Blue);
        QVERIFY(label.font().underline());
        QCOMPARE(label.ActiveColor(), Purple);
        // BitmapCursor is the shape Qt reports for a cursor made from the program's own bitmaps,
        // so the hot spot and bitmap below can be checked.
        QCOMPARE(label.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(label.cursor().hotSpot(), QPoint(5, 0));
        QCOMPARE(label.cursor().bitmap().size(), QSize(32, 32));
        // The fingertip is drawn where the hot spot is.
        QCOMPARE(label.cursor().mask().toImage().pixelIndex(5, 0), 1);
    }

    // What a left click on the label opens.
    void click_data() {
        // The last column is a list so that a row can expect nothing to be opened.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("opened");
        const QString site = QStringLiteral("https://www.tessary.example/");
        const QString caption = QStringLiteral("https://caption.example/");
        QTest::addRow("address") << site << QStringLiteral("Tessary") << QStringList{site};
        QTest::addRow("empty-address-opens-caption") << QString() << caption << QStringList{caption};
        QTest::addRow("blank-address-opens-caption")
            << QStringLiteral(" \t\n ") << caption << QStringList{caption};
        // Blanks matter only for deciding whether there is an address at all; the chosen text is
        // then passed on untrimmed.
        QTest::addRow("address-opened-as-stored-blanks-included")
            << QStringLiteral("  https://www.tessary.example/two words\t ") << caption
            << QStringList{QStringLiteral("  https://www.tessary.example/two words\t ")};
        QTest::addRow("caption-opened-as-shown") << QString() << QStringLiteral(" \x01Tessary\r\n")
                                                 << QStringList{QStringLiteral(" \x01Tessary\r\n")};
        QTest::addRow("both-blank-opens-nothing")
            << QStringLiteral("  ") << QStringLiteral("\t") << QStringList{};
        QTest::addRow("both-empty-opens-nothing") << QString() << QString() << QStringList{};
    }
    void click() {
        QFETCH(QString, url);
        QFETCH(QString, caption);
        QFETCH(QStringList, opened);
        TUrlCatcher catcher;
        TLabelWindow w(caption, url);
        // The catcher exists before the window, so it learns of the label only here; this must
        // come before the press for the colours to be recorded.
        catcher.label = w.label;

        w.press(Qt::LeftButton);
        QCOMPARE(w.label->FontColor(), Purple);
        w.release(Qt::LeftButton, w.inside());

        // Built through QUrl because the catcher receives QUrl values: blanks and control
        // characters then go through the same parsing on both sides.
        QList<QUrl> expected;
        for (const QString &address : opened)
            expected << QUrl(address);
        // Comparing whole lists also checks the number of openings, so for a row that expects one,
        // the colour loop below cannot pass by having nothing to look at.
        QCOMPARE(catcher.urls, expected);
        // Opened while still in the active colour, then back to blue.
        for (const QColor &color : catcher.colors)
            QCOMPARE(color, Purple);
        QCOMPARE(w.label->FontColor(), Blue);
    }

    void releaseOffTheLabelOpensNothing() {
        TUrlCatcher catcher;
        TLabelWindow w(QStringLiteral("Tessary"), QStringLiteral("https://www.tessary.example/"));
        w.press(Qt::LeftButton);
        QTest::mouseMove(w.handle(), w.outside());
        w.release(Qt::LeftButton, w.outside());
        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(w.label->FontColor(), Blue);
    }

    // The release puts back the colour of the press, whatever happened between.
    void releaseRestoresColourOfPress() {
        // Not checked in this test; it keeps an address opened by mistake from reaching a real
        // browser.
        TUrlCatcher catcher;
        TLabelWindow w(QStringLiteral("Tessary"), QString());
        const QColor green(0, 128, 0);
        w.label->SetFontColor(green);
        w.label->SetActiveColor(Qt::red);
        w.press(Qt::LeftButton);
        QCOMPARE(w.label->FontColor(), QColor(Qt::red));
        // Three colours tell the possible outcomes apart: yellow would mean the latest colour was
        // kept, red that nothing was restored, and green is the one in force at the press.
        w.label->SetFontColor(Qt::yellow);
        w.release(Qt::LeftButton, w.outside());
        QCOMPARE(w.label->FontColor(), green);
    }

    // A right click leaves the colour, opens nothing, and offers "Copy", which
    // copies the caption, not the address.
    void rightClickOffersCopyOfCaption() {
        TUrlCatcher catcher;
        TLabelWindow w(QStringLiteral("Tessary"), QStringLiteral("https://www.tessary.example/"));
        // A known text, so that the caption found at the end must have come from the Copy item.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QWidget *popup = nullptr;
        QStringList items;
        QColor colourDuringMenu;
        // Set up before the press, since the menu may block the test until it is closed. The
        // results are kept in outer variables and compared after the menu has gone.
        whenShown([&](QWidget *shown) {
            popup = shown;
            colourDuringMenu = w.label->FontColor();
            if (!shown)
                return;
            for (QAction *item : shown->actions())
                items << item->text();
            shown->actions().constFirst()->trigger();
        });
        // The menu opens at the press or at the release, as the platform does it.
        w.press(Qt::RightButton);
        w.release(Qt::RightButton, w.inside());

        QCOMPARE(popup, w.label->PopupMenu());
        QCOMPARE(items, QStringList{QStringLiteral("&Copy")});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Tessary"));
        QCOMPARE(colourDuringMenu, Blue);
        QCOMPARE(w.label->FontColor(), Blue);
        QVERIFY(catcher.urls.isEmpty());
    }

    void aboutBox() {
        TAboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(308, 213));
        // Gives nullptr for an unknown name, and the callers use the result unchecked, so a
        // renamed control crashes the test instead of failing it.
        const auto label = [&about](const char *name) {
            return about.findChild<QLabel *>(QString::fromLatin1(name));
        };
        QCOMPARE(label("ProductName")->text(), QStringLiteral("Quillo Template Editor"));
        QCOMPARE(label("Version")->text(), QStringLiteral("Version 1.01"));
        QVERIFY(!label("ProgramIcon")->pixmap().isNull());

        auto *link = about.findChild<TUrlLabel *>(QStringLiteral("UrlLabel1"));
        QCOMPARE(link->text(), MakerName());
        QCOMPARE(link->URL(), MakerUrl());
        // The copyright line reads on into the link, and the row fits the panel.
        auto *panel = about.findChild<QWidget *>(QStringLiteral("Panel1"));
        // geometry() is relative to a widget's parent, so these comparisons hold only while the
        // labels sit directly on Panel1.
        QVERIFY(label("Copyright")->geometry().right() < link->geometry().left());
        for (const char *name : {"ProgramIcon", "ProductName", "Version", "Copyright", "UrlLabel1"})
            QVERIFY2(panel->rect().contains(label(name)->geometry()), name);

        // Menus are left out, which covers the pop-up that belongs to the link. A control without
        // an accessible name is reported by its object name.
        for (QWidget *control : about.findChildren<QWidget *>()) {
            if (!qobject_cast<QMenu *>(control))
                QVERIFY2(!accessibleName(control).isEmpty(), qPrintable(control->objectName()));
        }

        // Enter presses OK, which has the focus.
        about.show();
        auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
        QCOMPARE(about.focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    void helpScreen() {
        THelpScreen help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Template Editor Help"));
        QCOMPARE(help.size(), QSize(429, 291));
        auto *text = help.findChild<QTextEdit *>(QStringLiteral("RichEdit1"));
        // One string per paragraph: the line breaks are part of the text, so rewrapping the help
        // means changing this list as well.
        const QStringList expected = {
            QStringLiteral("- To create a new note model, choose New Note from the Item menu and type"),
            QStringLiteral("your text into the window on the right."),
            QString(),
            QStringLiteral("- To create a new drawing model, copy your drawing from a drawing"),
            QStringLiteral("application like Paint, choose New Drawing and then choose Paste from the"),
            QStringLiteral("edit menu. Make sure your drawing is in the upper left corner of the area"),
            QStringLiteral("you are pasting."),
            QString(),
            QStringLiteral("- To install your models, save them and install them using the Palm Install"),
            QStringLiteral("Tool."),
            QString(),
            QStringLiteral("- To view your note or drawing models that you already have saved, or any"),
            QStringLiteral("of your Quillo drawings, open the \"QuilloNoteModelDB.PDB\","),
            QStringLiteral("\"QuilloDrawingDB.PDB\" or \"QuilloDrawingModelDB.PDB\" files that are in"),
            QStringLiteral("your PalmPilot backup directory. Note that you will not be able to add new"),
            QStringLiteral("notes or drawings directly to these files."),
            QString(),
            // The drawing editor, after the lines above.
            QStringLiteral("- To draw in a drawing, select it and choose Edit Drawing from the Item"),
            QStringLiteral("menu (Ctrl+E). To turn a photo or a scan into a drawing, choose Import"),
            QStringLiteral("Picture from the Picture menu of the drawing editor."),
        };
        QCOMPARE(lines(text), expected);
        QVERIFY(!text->isReadOnly());

        // The cast gives both list elements the same type, without which the loop's list could not
        // be deduced.
        for (QWidget *control :
             {static_cast<QWidget *>(text), help.findChild<QWidget *>(QStringLiteral("BitBtn1"))})
            QVERIFY2(!accessibleName(control).isEmpty(), qPrintable(control->objectName()));

        // Enter in the text starts a new line and leaves the window open; OK closes it.
        help.show();
        QCOMPARE(help.focusWidget(), text);
        // With the cursor at the very start, Enter pushes the whole text down: the 20 lines become
        // 21 and the first is empty.
        text->moveCursor(QTextCursor::Start);
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(help.isVisible());
        QCOMPARE(lines(text).size(), expected.size() + 1);
        QCOMPARE(lines(text).constFirst(), QString());
        help.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(!help.isVisible());
        QCOMPARE(help.result(), int(QDialog::Accepted));
    }

    void statusStripLink() {
        TForm1 form;
        auto *link = form.findChild<TUrlLabel *>(QStringLiteral("UrlLabel1"));
        QVERIFY(link);
        QCOMPARE(link->parentWidget()->objectName(), QStringLiteral("Panel1"));
        QCOMPARE(link->URL(), MakerUrl());
        QVERIFY2(link->text().contains(MakerSiteText()), qPrintable(link->text()));
        // Both rectangles are in the panel's coordinates, as the link is its direct child.
        QVERIFY(link->parentWidget()->rect().contains(link->geometry()));
    }

    // The Help items show the start-up windows modally, the same ones each time,
    // so that an edit to the help text is still there at the next showing.
    void helpMenuShowsTheWindows() {
        TForm1 form;
        TAboutBox about;
        THelpScreen help;
        auto *text = help.findChild<QTextEdit *>(QStringLiteral("RichEdit1"));
        // The form gets the addresses of windows that live in this test, so it must not delete
        // them.
        form.SetHelpWindows(&about, &help);
        const auto action = [&form](const char *name) {
            return form.findChild<QAction *>(QString::fromLatin1(name));
        };

        QList<QWidget *> shown;
        QList<bool> modal;
        // Modality is read while the window is open. A missing window is recorded as nullptr and
        // false, which fails the comparisons at the end.
        const auto record = [&](QWidget *window) {
            shown << window;
            modal << (window && window->isModal());
        };
        // The first showing changes the text and the second looks for that change, so the order of
        // these steps matters.
        whenShown([&](QWidget *window) {
            record(window);
            text->setPlainText(QStringLiteral("my own notes"));
        });
        action("GettingStarted1")->trigger();
        // Set up anew, because the earlier call was used up by the first showing.
        whenShown([&](QWidget *window) {
            record(window);
            // A failure here returns from the lambda only, so the window is still closed and the
            // test goes on.
            QCOMPARE(text->toPlainText(), QStringLiteral("my own notes"));
        });
        action("GettingStarted1")->trigger();
        whenShown(record);
        action("About1")->trigger();

        // Compares addresses: the same help window has to appear twice, not two windows that look
        // alike.
        QCOMPARE(shown, (QList<QWidget *>{&help, &help, &about}));
        QCOMPARE(modal, (QList<bool>{true, true, true}));
        QCOMPARE(text->toPlainText(), QStringLiteral("my own notes"));
        QVERIFY(!help.isVisible() && !about.isVisible());
    }
};

// Supplies main with a QApplication. The moc output is included after it because classes with
// Q_OBJECT are defined in this source file rather than in a header.
QTEST_MAIN(TestAuxiliary)
#include "tst_auxiliary.moc"
