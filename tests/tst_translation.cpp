// The window in the user's language: the translation chosen from the locale,
// Qt's own texts with it, and a German text for every command.

#include "DrawingEditor.h"
#include "EditorFixture.h"
#include "ErrorMessage.h"
#include "GeneratorDialog.h"
#include "QuilloErrors.h"
#include "Translation.h"
#include "UrlLabel.h"
#include "fHelpScreen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTranslator>

namespace {

// The class whose tr() made the texts of a menu or action: the first owner
// that is not a menu or a menu bar.
const char *context(const QObject *object) {
    while (qobject_cast<const QMenu *>(object) || qobject_cast<const QMenuBar *>(object))
        object = object->parent();
    return object->metaObject()->className();
}

// The key of "Save &As..." is 'a'; none for a text without one.
QChar mnemonic(const QString &text) {
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('&'), i + 2))
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
    return {};
}

// The menus of the main window (with its pop-up menus and the link's) and of
// the drawing editor, and the menu bars' own entries as one menu each.
QList<QList<QAction *>> menusOf(const QList<QWidget *> &windows) {
    QList<QList<QAction *>> menus;
    for (QWidget *window : windows) {
        for (QMenuBar *bar : window->findChildren<QMenuBar *>())
            menus << bar->actions();
        for (QMenu *menu : window->findChildren<QMenu *>())
            menus << menu->actions();
    }
    return menus;
}

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    }
    void cleanup() {
        // A translator takes itself off the application as it goes.
        qDeleteAll(qApp->findChildren<QTranslator *>());
        QLocale::setDefault(QLocale::system());
    }

    // The first of the user's languages decides; English, the code's own,
    // and a language without a translation load nothing.
    void languageChosen_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("german");
        QTest::newRow("German") << QStringLiteral("de_DE") << true;
        QTest::newRow("Austrian German") << QStringLiteral("de_AT") << true;
        QTest::newRow("Swiss German") << QStringLiteral("de_CH") << true;
        QTest::newRow("American English") << QStringLiteral("en_US") << false;
        QTest::newRow("British English") << QStringLiteral("en_GB") << false;
        QTest::newRow("French, untranslated") << QStringLiteral("fr_FR") << false;
        QTest::newRow("C") << QStringLiteral("C") << false;
    }
    void languageChosen() {
        QFETCH(QString, locale);
        QFETCH(bool, german);
        QCOMPARE(InstallTranslation(*qApp, QLocale(locale)), german);
        QCOMPARE(TForm1::tr("&File"), german ? QStringLiteral("&Datei") : QStringLiteral("&File"));
        QCOMPARE(qApp->findChildren<QTranslator *>().isEmpty(), !german);
    }

    // As main() loads it: the default locale German, the window's menus and
    // Qt's dialog buttons come out in German.
    void windowInGerman() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(InstallTranslation(*qApp, QLocale()));
        TWindow w;
        QCOMPARE(w.form.findChild<QMenu *>(QStringLiteral("File1"))->title(), QStringLiteral("&Datei"));
        QCOMPARE(w.action("Open1")->text(), QStringLiteral("Ö&ffnen..."));
        QCOMPARE(w.action("SaveAs1")->text(), QStringLiteral("Speichern &unter..."));
        QCOMPARE(w.action("NewDrawing1")->text(), QStringLiteral("Neue &Zeichnung"));
        QCOMPARE(w.action("sbDelete")->toolTip(), QStringLiteral("Ausgewählten Eintrag löschen"));
        QCOMPARE(label(w.drawings()), QStringLiteral("Zeichnungen"));
        QCOMPARE(label(w.notes()), QStringLiteral("Notizen"));

        // A step names itself in the Undo command.
        w.action("NewNote1")->trigger();
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Rückgängig: Neue Notiz"));

        // Qt's own texts come from Qt's German translation.
        TDrawingWindow drawing;
        auto *buttons = drawing.editor.findChild<QDialogButtonBox *>(QStringLiteral("DrawingButtons"));
        QVERIFY2(buttons->button(QDialogButtonBox::Cancel)->text() == QStringLiteral("Abbrechen"),
                 "Qt's German translation (Debian: qt6-translations-l10n) is not loaded");
        // The drawing editor names its steps in German too: here a command on a selection.
        drawing.editor.Canvas()->PasteFloating(PictureOps::TPixelBlock{2, 1, {true, false}});
        drawing.editor.findChild<QAction *>(QStringLiteral("RotateLeft1"))->trigger();
        QCOMPARE(drawing.editor.findChild<QAction *>(QStringLiteral("Undo1"))->text(),
                 QStringLiteral("&R\u00FCckg\u00E4ngig: Um 90\u00B0 nach links drehen"));
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));

        // The store's messages, English in the store, in the error box; another
        // error that happens to read the same is left alone.
        QCOMPARE(ExceptionMessage(EFOpenError::CannotOpen("/tmp/50%2.pdb")),
                 QStringLiteral("Datei kann nicht geöffnet werden: /tmp/50%2.pdb."));
        QCOMPARE(ExceptionMessage(EListError(3)),
                 QStringLiteral("Listenindex außerhalb des gültigen Bereichs (3)"));
        QCOMPARE(ExceptionMessage(std::runtime_error("Not a Quillo File")),
                 QStringLiteral("Not a Quillo File."));

        THelpScreen help;
        QVERIFY(help.findChild<QTextEdit *>(QStringLiteral("RichEdit1"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("- Für eine neue Notizvorlage")));
    }

    // Every menu command, menu and tool-bar command has a German text, and
    // in German no two entries of a menu share a key.
    void everyCommandTranslated() {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/i18n/quillo_de.qm")));
        {
            TWindow w;
            TDrawingWindow drawing;
            for (QWidget *window : QList<QWidget *>{&w.form, &drawing.editor})
                for (const QAction *action : window->findChildren<QAction *>())
                    if (!action->text().isEmpty())
                        QVERIFY2(!german.translate(context(action->parent()), qPrintable(action->text()))
                                      .isEmpty(),
                                 qPrintable(QStringLiteral("%1: \"%2\" has no German text")
                                                .arg(QString::fromLatin1(context(action->parent())),
                                                     action->text())));
        }
    }

    // In German the drawing editor's tool bar buttons, icons alone, are named
    // in German: in their tool tips, with the key, and to assistive technology.
    void drawingToolBarsInGerman() {
        QVERIFY(InstallTranslation(*qApp, QLocale(QLocale::German)));
        TDrawingWindow drawing;
        const QList<QToolBar *> bars = drawing.editor.findChildren<QToolBar *>();
        QCOMPARE(bars.size(), 2);
        for (const QToolBar *bar : bars) {
            QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
            for (QAction *action : bar->actions()) {
                if (action->isSeparator())
                    continue;
                const QString name = QString(action->text()).remove(QLatin1Char('&'));
                const QWidget *button = bar->widgetForAction(action);
                QVERIFY(!action->icon().isNull());
                QCOMPARE(button->accessibleName(), name);
                QVERIFY2(button->toolTip().startsWith(name), qPrintable(button->toolTip()));
                if (!action->shortcut().isEmpty())
                    QVERIFY2(button->toolTip().endsWith(QStringLiteral(" (%1)").arg(
                                 action->shortcut().toString(QKeySequence::NativeText))),
                             qPrintable(button->toolTip()));
            }
        }
        const auto tip = [&](const char *name) {
            return drawing.editor.findChild<QAction *>(QString::fromLatin1(name))->toolTip();
        };
        QCOMPARE(tip("Pencil1"), QStringLiteral("Stift (B)"));
        QCOMPARE(tip("Grid1"), QStringLiteral("Raster (Strg+G)"));
        QCOMPARE(tip("EightConnected1"), QStringLiteral("Über Ecken füllen"));
    }

    // In either language every entry of every menu has an access key, and no
    // two entries of a menu share one (Alt+P, I in the drawing editor once
    // inverted the picture instead of importing one).
    void everyMenuItemHasAKeyOfItsOwn_data() {
        QTest::addColumn<bool>("german");
        QTest::addRow("English") << false;
        QTest::addRow("German") << true;
    }
    void everyMenuItemHasAKeyOfItsOwn() {
        QFETCH(bool, german);
        if (german)
            QVERIFY(InstallTranslation(*qApp, QLocale(QLocale::German)));
        TWindow w;
        TDrawingWindow drawing;
        for (const QList<QAction *> &menu : menusOf({&w.form, &drawing.editor})) {
            QSet<QChar> keys;
            for (const QAction *action : menu) {
                if (action->isSeparator())
                    continue;
                const QChar key = mnemonic(action->text());
                QVERIFY2(!key.isNull(), qPrintable(QStringLiteral("%1 has no key").arg(action->text())));
                QVERIFY2(!keys.contains(key),
                         qPrintable(QStringLiteral("%1 shares its key").arg(action->text())));
                keys << key;
            }
        }
    }

    // Picture > Insert's dialogs: in German every label and check box has a German text, and in
    // either language no two of a dialog's controls share an access key.
    void generatorDialogsHaveKeysOfTheirOwn_data() {
        QTest::addColumn<bool>("german");
        QTest::addRow("English") << false;
        QTest::addRow("German") << true;
    }
    void generatorDialogsHaveKeysOfTheirOwn() {
        QFETCH(bool, german);
        QTranslator translation;
        QVERIFY(translation.load(QStringLiteral(":/i18n/quillo_de.qm")));
        if (german)
            QVERIFY(InstallTranslation(*qApp, QLocale(QLocale::German)));
        for (const TGeneratorKind kind :
             {TGeneratorKind::Lines, TGeneratorKind::Grid, TGeneratorKind::Dots, TGeneratorKind::Checklist,
              TGeneratorKind::Calendar, TGeneratorKind::Frames}) {
            TGeneratorDialog dialog(kind, QSize(160, 140), false);
            QStringList texts;
            for (const QLabel *label : dialog.findChildren<QLabel *>())
                if (label->buddy())
                    texts << label->text();
            for (const QCheckBox *box : dialog.findChildren<QCheckBox *>())
                texts << box->text();
            QVERIFY(texts.size() >= 3);
            QSet<QChar> keys;
            for (const QString &text : texts) {
                const QChar key = mnemonic(text);
                QVERIFY2(!key.isNull(), qPrintable(QStringLiteral("%1 has no key").arg(text)));
                QVERIFY2(!keys.contains(key), qPrintable(QStringLiteral("%1 shares its key").arg(text)));
                keys << key;
                if (!german)
                    QVERIFY2(!translation.translate("TGeneratorDialog", qPrintable(text)).isEmpty(),
                             qPrintable(QStringLiteral("\"%1\" has no German text").arg(text)));
            }
        }
    }

private:
    // The drawing editor, in the language installed when it is made.
    struct TDrawingWindow {
        TFakeDialogs dialogs;
        TDrawingEditor editor{QStringLiteral("Pic A"), TPicture{}, dialogs};
    };

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
