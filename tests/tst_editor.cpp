// The main window: start-up, opening and viewing, writing note text back,
// the built-in file notice, the settings file, and failed opens.

#include "DocumentPreload.h"
#include "EditorFixture.h"
#include "ErrorMessage.h"
#include "PictureImage.h"
#include "Settings.h"
#include "StorePaths.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drawing "Circle", note "Shopping" (two lines), drawing "Square", note "Empty".
Bytes mixedFile() {
    // The argument 4 is the number of entries that follow. In a file with this header each entry
    // starts with a byte for its type, 1 for a drawing and 0 for a note, then its name, then its
    // content. The order here fixes the store indexes used by the tests: Circle 0, Shopping 1,
    // Square 2, Empty 3.
    Bytes file = PdbHeader("G015G201", 4);
    AppendByte(file, 1);
    AppendNameField(file, "Circle");
    // The two drawings get different patterns, 3 here and 4 for "Square", so a test that compares
    // the shown image can tell which drawing it has been given.
    AppendPicture(file, PatternPicture(3));
    AppendByte(file, 0);
    AppendNameField(file, "Shopping");
    AppendZeroTerminated(file, "milk\neggs");
    AppendByte(file, 1);
    AppendNameField(file, "Square");
    AppendPicture(file, PatternPicture(4));
    AppendByte(file, 0);
    AppendNameField(file, "Empty");
    AppendZeroTerminated(file, "");
    return file;
}

// Gives the labels directly under a root, in row order, so that one comparison checks names,
// number and order together.
QStringList labels(const QModelIndex &root) {
    QStringList result;
    for (int i = 0; i < childCount(root); ++i)
        result << label(child(root, i));
    return result;
}

// The commands that act on the selected item. Tests loop over these action names to check that
// they are enabled with an item selected and disabled on a root or in an empty document. Paste is
// not among them, because it needs no selected item to be listed here; startUpState names it
// separately.
const char *const ItemCommands[] = {"sbDelete", "Delete1", "Cut1", "Copy1", "sbCut", "sbCopy"};

// Copies the bytes, so the result stays valid after a temporary such as the return value of
// mixedFile() is gone. The data tables hold their file contents as QByteArray.
QByteArray toBytes(const Bytes &bytes) {
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// What an Open leaves to be seen: the messages, the tree, the title, the
// document and its file, the commands' states and the remembered file.
QStringList windowState(TWindow &w) {
    // The state is flattened to strings so that two windows can be compared with a single
    // QCOMPARE, which reports the first element that differs. The prefixes make that element
    // readable in a failure message.
    QStringList state{QStringLiteral("errors: ") + w.dialogs.errors.join(u'|'),
                      QStringLiteral("informs: ") + w.dialogs.informs.join(u'|'),
                      QStringLiteral("title: ") + w.form.windowTitle(),
                      QStringLiteral("modified: %1").arg(w.form.isWindowModified()),
                      QStringLiteral("file: ") + QString::fromStdString(w.db().InputFile()),
                      QStringLiteral("kind: %1, current: %2, shown: %3")
                          .arg(int(w.db().FileKind()))
                          .arg(w.db().EntryIndex())
                          .arg(w.form.EditIndex()),
                      QStringLiteral("last opened: ") + ReadLastOpenedFile()};
    // Each root gives one string that pairs store indexes with labels. For the mixed file the
    // first is "Drawings: 0=Circle 2=Square", so a node with the right name but the wrong entry
    // behind it still shows up as a difference.
    for (const QModelIndex &root : {w.drawings(), w.notes()}) {
        QString nodes = label(root) + QLatin1Char(':');
        for (int i = 0; i < childCount(root); ++i)
            nodes += QStringLiteral(" %1=%2").arg(w.nodeIndex(child(root, i))).arg(label(child(root, i)));
        state << nodes;
    }
    // The boolean is formatted as a number, so an enabled command reads "sbSave: 1" and a disabled
    // one "sbSave: 0".
    for (const char *name : {"sbSave", "Save2", "SaveAs1", "Undo1", "sbDelete"})
        state << QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(w.action(name)->isEnabled());
    return state;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the rows for its namesake. Each test builds its own TWindow and drives it through
// the scripted answers in w.dialogs, while the two temporary folders are shared by the whole run.
// A new test must therefore not rely on files or settings left by an earlier one.
class TestEditor : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. Pointing XDG_CONFIG_HOME at a temporary folder keeps the user's
    // own settings out of the tests, and it has to happen before the first window or the first
    // call of SettingsFilePath().
    void initTestCase() {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    // Runs before each test and before each data row. Removing the settings file clears the
    // remembered last file, and the result is ignored because the file may not exist yet.
    // mixed.pdb is written afresh because preloadedOpen deletes and rewrites it.
    void init() {
        QFile::remove(SettingsFilePath());
        m_mixed = m_files.filePath(QStringLiteral("mixed.pdb"));
        QVERIFY(WriteFile(m_mixed.toStdString(), mixedFile()));
    }

    void startUpState() {
        TWindow w;
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(label(w.drawings()), QStringLiteral("Drawings"));
        QCOMPARE(label(w.notes()), QStringLiteral("Notes"));
        // The Drawings root is the current node from the start, so code that asks for the current
        // node has one to work with even in an empty document.
        QCOMPARE(w.current(), w.drawings());
        QVERIFY(w.memoShown());
        QVERIFY(w.memo()->Text().isEmpty());
        // An edit index of -1 means that no entry is shown in the editor. The same value is
        // expected after an Open and after a root is selected.
        QCOMPARE(w.form.EditIndex(), -1);
        QCOMPARE(w.db().FileKind(), fkModels);
        QVERIFY(w.db().InputFile().empty());
        for (const char *name : ItemCommands)
            QVERIFY2(!w.action(name)->isEnabled(), name);
        for (const char *name : {"Paste1", "sbPaste", "sbSave", "Save2", "SaveAs1"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        // The picture has no popup menu until a drawing is selected; selectingShowsTheItem checks
        // both changes.
        QVERIFY(w.image()->PopupMenu() == nullptr);
        // Always-enabled commands.
        for (const char *name :
             {"sbOpen", "Open1", "sbNewPic", "sbNewNote", "NewDrawing1", "NewNote1", "Exit1"})
            QVERIFY2(w.action(name)->isEnabled(), name);

        // With an empty store, selecting roots changes nothing.
        w.memo()->SetText(QStringLiteral("typed"));
        // Selecting a root clears the editor once a document is loaded, as
        // noTypingWithoutANoteShown expects. With nothing in the store the text has to stay, which
        // is what the typed word shows.
        w.select(w.notes());
        w.select(w.drawings());
        QCOMPARE(w.memo()->Text(), QStringLiteral("typed"));
        QVERIFY(!w.action("sbDelete")->isEnabled());
    }

    // Covers the state right after a successful Open, before the user selects anything: the tree
    // is filled, both roots are collapsed, and no entry is shown yet.
    void openFillsTheTree() {
        TWindow w;
        w.open(m_mixed);
        QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(u'\n')));
        QVERIFY(w.dialogs.confirms.isEmpty()); // an empty store asks nothing
        QCOMPARE(labels(w.drawings()), (QStringList{QStringLiteral("Circle"), QStringLiteral("Square")}));
        QCOMPARE(labels(w.notes()), (QStringList{QStringLiteral("Shopping"), QStringLiteral("Empty")}));
        // A node's row differs from its store index, because the file mixes drawings and notes
        // while the tree groups them. Square is row 1 under Drawings but entry 2, and Shopping is
        // row 0 under Notes but entry 1.
        QCOMPARE(w.nodeIndex(child(w.drawings(), 1)), 2);
        QCOMPARE(w.nodeIndex(child(w.notes(), 0)), 1);
        QVERIFY(!w.expanded(w.drawings()));
        QVERIFY(!w.expanded(w.notes()));
        QCOMPARE(w.current(), w.drawings());
        QCOMPARE(w.form.EditIndex(), -1);
        // The store already has a current entry, 0, while the window's edit index is still -1.
        // Code that writes back must go by the edit index, or text in the editor would end up in
        // entry 0.
        QCOMPARE(w.db().EntryIndex(), 0);
        QCOMPARE(w.db().FileKind(), fkModels);
        // With no drawing shown the image holds the rendering of a default TPicture, not a null
        // image.
        QCOMPARE(w.image()->Picture(), PictureToImage(TPicture{}));
        for (const char *name : ItemCommands)
            QVERIFY2(!w.action(name)->isEnabled(), name);
        for (const char *name : {"sbSave", "Save2", "SaveAs1"})
            QVERIFY2(w.action(name)->isEnabled(), name);
        QCOMPARE(ReadLastOpenedFile(), m_mixed);
        QVERIFY(w.dialogs.informs.isEmpty());
    }

    // Walks from a drawing to a root and on to a note, because each step has to undo what the
    // previous one enabled or displayed.
    void selectingShowsTheItem() {
        TWindow w;
        w.open(m_mixed);
        w.select(child(w.drawings(), 1));
        QVERIFY(!w.memoShown());
        // Pattern 4 belongs to Square. Seeing pattern 3 here would mean that the row had been used
        // as the store index or that the first drawing was still displayed.
        QCOMPARE(w.image()->Picture(), PictureToImage(PatternPicture(4)));
        QCOMPARE(w.form.EditIndex(), 2);
        QCOMPARE(w.db().EntryIndex(), 2);
        for (const char *name : ItemCommands)
            QVERIFY2(w.action(name)->isEnabled(), name);
        QVERIFY(w.image()->PopupMenu() != nullptr);

        w.select(w.drawings());
        QCOMPARE(w.image()->Picture(), PictureToImage(TPicture{}));
        QVERIFY(!w.memoShown()); // a root keeps the editor's visibility
        QCOMPARE(w.form.EditIndex(), -1);
        QVERIFY(!w.action("sbDelete")->isEnabled());
        QVERIFY(w.image()->PopupMenu() == nullptr);

        // Going from the root to a note brings the text editor back in place of the picture, and
        // the edit index follows the store index, 1 for Shopping.
        w.select(child(w.notes(), 0));
        QVERIFY(w.memoShown());
        QCOMPARE(w.memo()->Text(), QStringLiteral("milk\neggs"));
        QCOMPARE(w.form.EditIndex(), 1);
    }

    // When the editor's text reaches the store, and when it is lost.
    void noteWriteBack_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("stored");
        QTest::addRow("selection-change") << QStringLiteral("select") << true;
        QTest::addRow("application-active") << QStringLiteral("activate") << true;
        QTest::addRow("focus-to-the-tree") << QStringLiteral("focus") << true;
        QTest::addRow("menu-command") << QStringLiteral("menu") << false;
    }
    // Edits Shopping in the editor, lets one event happen, then reads the entry from the store
    // itself. Looking at the editor alone would prove nothing, since it holds the new text whether
    // or not it was stored.
    void noteWriteBack() {
        QFETCH(QString, moment);
        QFETCH(bool, stored);
        TWindow w;
        w.form.show();
        // Widgets get focus events only in an active window, so without this the focus row would
        // not see the editor lose its focus.
        QApplication::setActiveWindow(&w.form);
        w.open(m_mixed);
        w.select(child(w.notes(), 0));
        w.memo()->setFocus();
        w.memo()->SetText(QStringLiteral("bread\nbutter"));
        if (moment == QLatin1String("select"))
            w.select(child(w.notes(), 1));
        else if (moment == QLatin1String("activate"))
            w.form.AppActivate();
        else if (moment == QLatin1String("focus"))
            w.tree()->setFocus();
        else {
            // A menu command leaves the focus where it is: File > Open, answered No.
            w.dialogs.confirmAnswer = false;
            // The answer No ends the command at the discard question, so the document stays loaded
            // and the old text can be read from it.
            w.action("Open1")->trigger();
        }
        // EntryText() reads the store's current entry, and selecting the other note has moved that
        // entry in one of the rows. Setting it to 1 makes each row read Shopping.
        w.db().SetEntryIndex(1);
        QCOMPARE(w.db().EntryText(), stored ? std::string("bread\nbutter") : std::string("milk\neggs"));
        if (moment == QLatin1String("activate")) {
            // The note is shown again from the store.
            QCOMPARE(w.memo()->Text(), QStringLiteral("bread\nbutter"));
            QCOMPARE(w.memo()->textCursor().position(), 0);
        }
    }

    // The program's message boxes show text, never markup, and stay readable
    // with hundreds of names or one name of millions of characters.
    void messageBoxes_data() {
        // The columns are the message, the number of lines the box should show and whether the
        // full text should be moved into the details as well.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shownLines");
        QTest::addColumn<bool>("details");
        QTest::addRow("markup in a path")
            << QStringLiteral("Cannot open file <font size=7 color=red>HUGE RED.pdb") << 1 << false;
        // The text has 301 lines, 300 names and the question. It has to shrink to 20 lines with
        // the question kept as the last one, since the Yes and No buttons make no sense without
        // it.
        QTest::addRow("300 names") << (QStringList(300,
                                                   QStringLiteral("A name of forty characters, give or take"))
                                           .join(QLatin1Char('\n')) +
                                       QStringLiteral("\nSave anyway?"))
                                   << 20 << true;
        // A single line can be too long as well. Here the number of lines stays 1 and the length
        // limit does the cutting.
        QTest::addRow("a name of 5 million characters")
            << QStringLiteral("Cannot read %1").arg(QString(5'000'000, QLatin1Char('n'))) << 1 << true;
    }
    void messageBoxes() {
        QFETCH(QString, text);
        QFETCH(int, shownLines);
        QFETCH(bool, details);
        // The box is built but not executed, so the test can inspect it without blocking. It has
        // no parent, which leaves the unique_ptr as its owner.
        const std::unique_ptr<QMessageBox> box = NewMessageBox(
            nullptr, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->windowTitle(), QStringLiteral("Quillo Template Editor"));
        const QStringList lines = box->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), shownLines);
        for (const QString &line : lines)
            QVERIFY(line.size() <= 160);
        // The question at the end is always shown.
        if (text.endsWith(QLatin1Char('?')))
            QCOMPARE(lines.constLast(), text.split(QLatin1Char('\n')).constLast());
        QCOMPARE(!box->detailedText().isEmpty(), details);
        // The details are limited too. The five-million-character name gives a message of
        // 5,000,012 characters, of which at most 65,537 may remain here.
        QVERIFY(box->detailedText().size() <= 64 * 1024 + 1);
        // A message that needs no shortening must come through unchanged, the angle brackets of
        // the markup row included.
        if (!details)
            QCOMPARE(box->text(), text);
    }

    // Export Picture and Export Text in the Item menu, for a keyboard user:
    // each enabled for its kind of item, and writing the shown item's file.
    void exportFromTheItemMenu() {
        // The export commands go by the kind of the selected item: a drawing enables one, a note
        // the other, and a root neither. The file name comes from itemFileAnswer, which has to be
        // set before each trigger.
        TWindow w;
        w.open(m_mixed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        w.select(child(w.drawings(), 0));
        QVERIFY(w.action("ExportPicture1")->isEnabled());
        QVERIFY(!w.action("ExportText1")->isEnabled());
        w.dialogs.itemFileAnswer = dir.filePath(QStringLiteral("drawing.png"));
        w.action("ExportPicture1")->trigger();
        // Loading the exported file again checks that it is a readable picture as well as its
        // size. A file that was missing or damaged would give a null image with an empty size.
        QCOMPARE(QImage(w.dialogs.itemFileAnswer).size(), QSize(160, 140));
        w.select(child(w.notes(), 0));
        QVERIFY(!w.action("ExportPicture1")->isEnabled());
        QVERIFY(w.action("ExportText1")->isEnabled());
        w.dialogs.itemFileAnswer = dir.filePath(QStringLiteral("note.txt"));
        w.action("ExportText1")->trigger();
        QFile text(w.dialogs.itemFileAnswer);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Carriage returns and outer white space are taken off before comparing, so the test holds
        // for either style of line end and for a final line break.
        QCOMPARE(QString::fromUtf8(text.readAll()).remove(QLatin1Char('\r')).trimmed(),
                 w.memo()->Text().trimmed());
        w.select(w.notes());
        QVERIFY(!w.action("ExportPicture1")->isEnabled());
        QVERIFY(!w.action("ExportText1")->isEnabled());
    }

    // Every node shows the same icon whether it is selected or not: the style tints none.
    void treeIconsUntintedWhenSelected() {
        TWindow w;
        w.open(m_mixed);
        for (const QModelIndex &node :
             {w.drawings(), w.notes(), child(w.drawings(), 0), child(w.notes(), 0)}) {
            const QIcon icon = node.data(Qt::DecorationRole).value<QIcon>();
            // When an icon has no picture of its own for the selected mode, Qt asks the style to
            // derive one, which usually tints it. Equal images therefore mean that the icons carry
            // their own picture for that mode or that the style leaves them alone.
            QCOMPARE(icon.pixmap(QSize(16, 16), QIcon::Selected).toImage(),
                     icon.pixmap(QSize(16, 16), QIcon::Normal).toImage());
        }
    }

    // While no note is shown the note editor takes no typing (it would go
    // nowhere): right after start-up, after Open, with a root selected.
    void noTypingWithoutANoteShown_data() {
        QTest::addColumn<QString>("state");
        QTest::addRow("start-up") << QStringLiteral("start-up");
        QTest::addRow("after Open") << QStringLiteral("open");
        QTest::addRow("a root selected") << QStringLiteral("root");
    }
    // Puts the window into one of three states without a shown note, types into the editor, and
    // expects neither text nor a modified mark.
    void noTypingWithoutANoteShown() {
        QFETCH(QString, state);
        TWindow w;
        if (state != QLatin1String("start-up"))
            w.open(m_mixed);
        if (state == QLatin1String("root")) {
            // A note is shown first and then left for its root, so this row checks that typing is
            // switched off again and that the note's text has gone from the editor.
            w.select(child(w.notes(), 0));
            w.select(w.notes());
        }
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QTest::keyClicks(w.memo(), QStringLiteral("lost"));
        QVERIFY(w.memo()->Text().isEmpty());
        QVERIFY(!w.form.isWindowModified());
        // A note shown takes typing again.
        if (state != QLatin1String("start-up")) {
            w.select(child(w.notes(), 0));
            // Control+End puts the cursor behind the last character; otherwise the exclamation
            // mark would go in at the start of the text and endsWith would fail.
            QTest::keyClick(w.memo(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w.memo(), QStringLiteral("!"));
            QVERIFY(w.memo()->Text().endsWith(QLatin1Char('!')));
            QVERIFY(w.form.isWindowModified());
        }
    }

    // SetText places the text directly, without any key press, so the editor holds text while the
    // edit index is -1. The selection change that follows is a moment of writing back, and the
    // store's current entry is 0 at that point. Each of the four entries is searched, to catch the
    // text landing in the wrong one.
    void textTypedWithoutAnItemIsLost() {
        TWindow w;
        w.open(m_mixed);
        w.memo()->SetText(QStringLiteral("lost"));
        w.select(child(w.notes(), 0));
        QCOMPARE(w.memo()->Text(), QStringLiteral("milk\neggs"));
        for (int i = 0; i < 4; ++i) {
            w.db().SetEntryIndex(i);
            QVERIFY(w.db().EntryText().find("lost") == std::string::npos);
        }
    }

    // Windows-1252 text and carriage returns in a note survive being looked at.
    void viewingANoteChangesNoByte() {
        // With this header the entries have no type byte: each is a name followed by a
        // zero-terminated text.
        Bytes file = PdbHeader("G012G201", 2);
        AppendNameField(file, "a");
        // Windows-1252 assigns no character to 0x81, 0x8d, 0x8f, 0x90 and 0x9d, and 0xa0 is a
        // no-break space, which Qt's text documents give back as a plain space. A round trip
        // through the editor could alter such bytes, and so could its handling of CR LF and the
        // lone CR.
        AppendZeroTerminated(file, "one\r\ntwo\rthree \xa0\x81\x8d\x8f\x90\x9d\x80\xff");
        AppendNameField(file, "b");
        AppendZeroTerminated(file, "x");
        const QString path = m_files.filePath(QStringLiteral("notes.pdb"));
        QVERIFY(WriteFile(path.toStdString(), file));
        TWindow w;
        w.open(path);
        w.select(child(w.notes(), 0));
        // Leaving the note and activating the application are both moments at which an edited note
        // is written back. Since nothing was typed, the stored bytes have to stay exactly as they
        // were read.
        w.select(child(w.notes(), 1));
        w.form.AppActivate();
        w.db().SetEntryIndex(0);
        QCOMPARE(w.db().EntryText(), std::string("one\r\ntwo\rthree \xa0\x81\x8d\x8f\x90\x9d\x80\xff"));
    }

    void typedCharactersOutsideWindows1252() {
        TWindow w;
        w.open(m_mixed);
        w.select(child(w.notes(), 0));
        // The text mixes characters that Windows-1252 has with two that it lacks. The accented e
        // becomes 0xe9 and the euro sign 0x80, while the Cyrillic letter and the emoji each become
        // one question mark. The emoji takes two UTF-16 units in a QString, so a conversion unit
        // by unit would give two.
        w.memo()->SetText(QStringLiteral("caf\u00e9 \u20ac \u0416 \U0001F600\n"));
        // Moving to the root stores the edited text, just as moving to another note does.
        w.select(w.notes());
        w.db().SetEntryIndex(1);
        QCOMPARE(w.db().EntryText(), std::string("caf\xe9 \x80 ? ?\n"));
    }

    // The rows show that the whole file name is compared without regard to case: an added prefix
    // or a second suffix turns the notice off.
    void builtInNotice_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("notice");
        QTest::addRow("drawing-db") << QStringLiteral("QUILLODRAWINGDB.PDB") << true;
        QTest::addRow("mixed-case") << QStringLiteral("QuilloDrawingDB.pdb") << true;
        QTest::addRow("drawing-models") << QStringLiteral("quillodrawingmodeldb.pdb") << true;
        QTest::addRow("note-models") << QStringLiteral("QuilloNoteModelDB.PDB") << true;
        QTest::addRow("category") << QStringLiteral("QuilloCategoryDB.pdb") << true;
        QTest::addRow("alarm") << QStringLiteral("QuilloAlarmDB.pdb") << true;
        QTest::addRow("prefix") << QStringLiteral("xQuilloDrawingDB.pdb") << false;
        QTest::addRow("suffix") << QStringLiteral("QuilloDrawingDB.pdb.bak") << false;
        QTest::addRow("other") << QStringLiteral("Models.pdb") << false;
    }
    void builtInNotice() {
        QFETCH(QString, fileName);
        QFETCH(bool, notice);
        const QString path = m_files.filePath(fileName);
        // The same content is written under each name, so a difference between rows can come from
        // the file name alone.
        QVERIFY(WriteFile(path.toStdString(), mixedFile()));
        TWindow w;
        w.open(path);
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(w.dialogs.informs.size(), notice ? 1 : 0);
        if (notice)
            QCOMPARE(w.dialogs.informs.first(),
                     QStringLiteral("You have opened a built-in Quillo database file.\n\n"
                                    "You can not change this file.\n\n"
                                    "You will be able to save with a different file name."));
        // The notice does not stop the Open: the document is loaded and remembered whether or not
        // the name is a built-in one.
        QCOMPARE(childCount(w.drawings()), 2);
        QCOMPARE(ReadLastOpenedFile(), path);
    }

    // The first window is destroyed at the end of its block, as at the end of a run. The second
    // window can then know the path from the settings file alone.
    void settingsRememberTheLastFileAcrossRuns() {
        {
            TWindow first;
            first.open(m_mixed);
            // With no settings file yet, the open dialog is given an empty starting path.
            QCOMPARE(first.dialogs.openInitialPaths, QStringList{QString()});
        }
        TWindow second;
        second.dialogs.openAnswer.clear(); // cancel
        second.action("sbOpen")->trigger();
        QCOMPARE(second.dialogs.openInitialPaths, QStringList{m_mixed});
        // The file is read with a separate QSettings object, which pins down the format, the
        // section and the key as well as the value. Renaming one of them would make existing
        // settings files lose their last file.
        QSettings ini(SettingsFilePath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("SETTINGS/FileName")).toString(), m_mixed);
        QCOMPARE(QFileInfo(SettingsFilePath()).fileName(), QStringLiteral("Tessary.ini"));
    }

    // The note is selected but not edited, and the question is asked all the same: a loaded
    // document is enough to trigger it. The answer No has to leave the shown note, the text and
    // the four entries as they were.
    void discardQuestion() {
        TWindow w;
        w.open(m_mixed);
        w.select(child(w.notes(), 0));
        w.dialogs.confirmAnswer = false;
        w.open(m_files.filePath(QStringLiteral("other.pdb")));
        QCOMPARE(w.dialogs.confirms,
                 QStringList{QStringLiteral("Discard Changes and Open a Different File?")});
        QCOMPARE(w.dialogs.openInitialPaths.size(), 1); // the dialog was not shown again
        QCOMPARE(w.form.EditIndex(), 1);
        QCOMPARE(w.memo()->Text(), QStringLiteral("milk\neggs"));
        QCOMPARE(w.db().Entries().size(), std::size_t(4));
    }

    void failedOpen_data() {
        // A row without content stands for a file that does not exist, and %1 in a message is
        // replaced by the path, which is known only once the temporary folder exists. The kind
        // column holds the numeric file kind expected in the store after the failure, which
        // differs between the two cases.
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addRow("not-a-model-file")
            << QByteArray(100, 'x') << QStringLiteral("Not a Quillo File.") << 0;
        QTest::addRow("missing") << QByteArray() << QStringLiteral("Cannot open file %1.") << 3;
    }
    // A good document is loaded and a note selected before the failing Open, so the test also sees
    // whether anything of the old document is left behind.
    void failedOpen() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(int, kind);
        const QString bad = m_files.filePath(QStringLiteral("bad.pdb"));
        // Both rows use the same path, so a file left by the first would turn the missing row into
        // a different case.
        QFile::remove(bad);
        if (!content.isEmpty()) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        TWindow w;
        w.open(m_mixed);
        w.select(child(w.notes(), 0));
        w.open(bad);
        // Opening over the loaded document has asked its question by now. The count is kept to
        // show that the later Open, which starts from an empty store, adds none.
        const auto questionsSoFar = w.dialogs.confirms.size();
        QCOMPARE(w.dialogs.errors, QStringList{message.contains(u'%') ? message.arg(bad) : message});
        // The tree holds no node for entries the store no longer has.
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(childCount(w.drawings()) + childCount(w.notes()), 0);
        QCOMPARE(w.form.EditIndex(), -1);
        // The old document is gone after the failure, and the current entry is -1 because there is
        // none to point to.
        QVERIFY(w.db().Entries().empty());
        QCOMPARE(w.db().EntryIndex(), -1);
        QCOMPARE(int(w.db().FileKind()), kind);
        // The path that failed is not the document's file.
        QVERIFY(w.db().InputFile().empty());
        QVERIFY(w.memo()->Text().isEmpty());
        for (const char *name : ItemCommands)
            QVERIFY2(!w.action(name)->isEnabled(), name);
        // The failed path must not replace the remembered file, so the next dialog still starts at
        // a file that opened.
        QCOMPARE(ReadLastOpenedFile(), m_mixed);

        // Nothing afterwards reaches past the store.
        w.select(w.notes());
        // Activation, a root selection and Delete would each touch the current entry if there were
        // one. With the store empty they must do nothing, and the count of errors stays at 1.
        w.form.AppActivate();
        w.action("sbDelete")->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);

        // The next Open starts with the last good file and asks nothing.
        w.open(m_mixed);
        QCOMPARE(w.dialogs.openInitialPaths.last(), m_mixed);
        QCOMPARE(w.dialogs.confirms.size(), questionsSoFar);
        QCOMPARE(w.db().Entries().size(), std::size_t(4));
    }

    // After any failed Open the document has no file: Save asks for a name and
    // never writes over the path that failed.
    void saveAfterAFailedOpenAsksForAName_data() {
        QTest::addColumn<QString>("failure");
        QTest::addRow("missing") << QStringLiteral("missing");
        QTest::addRow("unreadable") << QStringLiteral("unreadable");
        QTest::addRow("not-a-model-file") << QStringLiteral("garbage");
        QTest::addRow("named-pipe") << QStringLiteral("fifo");
        QTest::addRow("dropped") << QStringLiteral("drop");
    }
    // Makes one kind of failing file, opens it over a loaded document, then adds a note and saves.
    // The save dialog has to appear, and the file at the failed path has to be as it was.
    void saveAfterAFailedOpenAsksForAName() {
        QFETCH(QString, failure);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bad = dir.filePath(QStringLiteral("bad.pdb"));
        const QByteArray before = "user's own bytes";
        if (failure == QLatin1String("unreadable") || failure == QLatin1String("garbage")) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
            file.close();
            if (failure == QLatin1String("unreadable")) {
                // Root can read a file whatever its permission bits say, so the failure could not
                // be produced and the row is skipped.
                if (::geteuid() == 0)
                    QSKIP("root reads a file without read permission");
                // Write permission is kept on purpose. A Save that went to this path would succeed
                // and change the bytes, and the comparison at the end would notice.
                QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
            }
        } else if (failure == QLatin1String("fifo")) {
            // Opening a named pipe for reading normally waits until someone opens it for writing.
            // No writer exists here, so an Open that did not turn the pipe away would leave the
            // test hanging.
            QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
        }
        TWindow w;
        w.open(m_mixed);
        // In this row the file does not exist and its path reaches the window by a drop instead of
        // the dialog. The drag-enter event goes first, as it would from a real drag.
        if (failure == QLatin1String("drop")) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(bad)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.form, &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.form, &drop);
        } else {
            w.open(bad);
        }
        QCOMPARE(w.dialogs.errors.size(), 1);
        // Save is disabled for a document without entries, so a note is added to give the failed,
        // empty document something to save.
        w.action("sbNewNote")->trigger();
        const QString chosen = dir.filePath(QStringLiteral("chosen.pdb"));
        w.dialogs.saveAnswers = QStringList{chosen};
        w.action("sbSave")->trigger();
        // One recorded starting path means that the save dialog was shown once, which happens when
        // the document has no file of its own.
        QCOMPARE(w.dialogs.saveInitialPaths.size(), 1);
        QVERIFY(QFile::exists(chosen));
        // Where there was no file before, Save must not have created one. The pipe is left out of
        // both checks, because reading from it would block.
        if (failure == QLatin1String("missing") || failure == QLatin1String("drop")) {
            QVERIFY(!QFile::exists(bad));
        } else if (failure != QLatin1String("fifo")) {
            QFile file(bad);
            // Read permission is given back first, or the test itself could not read the file in
            // the unreadable row.
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

    // A file named by a relative path is remembered by its full path.
    void relativePathRememberedInFull() {
        // The working folder is changed back before the checks, so a remembered relative path
        // would no longer lead to the file. Both the settings and the document must hold the full
        // path.
        const QString oldFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_files.path()));
        TWindow w;
        w.form.OpenFile(QStringLiteral("mixed.pdb"));
        QVERIFY(QDir::setCurrent(oldFolder));
        QCOMPARE(ReadLastOpenedFile(), m_mixed);
        QCOMPARE(QString::fromStdString(w.db().InputFile()), m_mixed);
    }

    // The file named on the command line is read while the window starts up;
    // the window that takes that read behaves as an Open of the file, the
    // messages of a file that cannot be read included. A preload of another
    // file is left alone.
    void preloadedOpen_data() {
        QTest::addColumn<QString>("fileName");   // relative to the files' folder
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        const QByteArray mixed = toBytes(mixedFile());
        QTest::addRow("mixed") << QStringLiteral("mixed.pdb") << mixed;
        // The last 21 bytes are the 18 of the entry "Empty" (type byte, 16 for the name,
        // terminator) and 3 from Square's picture. This row has a report to compare, not just a
        // tree.
        QTest::addRow("cut-short") << QStringLiteral("short.pdb") << mixed.left(mixed.size() - 21);
        QTest::addRow("built-in") << QStringLiteral("QuilloDrawingDB.pdb") << mixed;
        // The same file under a roundabout name. The path handed to the preload and the one the
        // window looks for must be brought to the same form for the read to be taken.
        QTest::addRow("relative") << QStringLiteral("./sub/../mixed.pdb") << mixed;
        QTest::addRow("not-a-model-file") << QStringLiteral("bad.pdb") << QByteArray(100, 'x');
        QTest::addRow("missing") << QStringLiteral("missing.pdb") << QByteArray();
    }
    // Opens the file first without a preload to record the expected state, then with one, and
    // finally with a preload of a different name. Comparing whole window states means that a new
    // side effect of Open is covered once windowState reports it.
    void preloadedOpen() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        // The name with "sub/.." in it can be resolved by the system only if that folder exists.
        QVERIFY(QDir(m_files.path()).mkpath(QStringLiteral("sub")));
        const QString path = m_files.filePath(fileName);
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QString oldFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_files.path()));
        // A failing QCOMPARE returns from the function at once, so the working folder is restored
        // by a guard. oldFolder is declared earlier and thus outlives the guard that refers to it.
        const auto restoreFolder = qScopeGuard([&oldFolder] { QDir::setCurrent(oldFolder); });

        // As main() opens the file named on the command line.
        const auto openNamed = [&fileName](TWindow &w, TDocumentPreload *preload) {
            // An exception that leaves OpenFile is passed to ShowException, so a file that cannot
            // be read ends in the window's own messages and the comparison can go on.
            try {
                w.form.OpenFile(fileName, preload);
            } catch (const std::exception &error) {
                w.form.ShowException(error);
            }
        };
        TWindow read;
        openNamed(read, nullptr);
        const QStringList expected = windowState(read);
        // The first window may have written its last file. Without removing it, the second window
        // could report the right path without having stored it.
        QFile::remove(SettingsFilePath());

        TDocumentPreload preload(fileName);
        TWindow taken;
        openNamed(taken, &preload);
        QCOMPARE(windowState(taken), expected);
        // What was read went to the window, once.
        QVERIFY(!preload.Take(ToStorePath(QFileInfo(fileName).absoluteFilePath())));

        // Skipped for mixed.pdb itself, where the preload would match the file. In the other rows
        // the window is handed a preload under a different name and has to end in the same state
        // as without one.
        if (fileName != QLatin1String("mixed.pdb")) {
            TDocumentPreload other(QStringLiteral("mixed.pdb"));
            TWindow elsewhere;
            openNamed(elsewhere, &other);
            QCOMPARE(windowState(elsewhere), expected);
        }
    }

    // A file that ends early opens with what it holds, and says so.
    void cutShortFileIsReported() {
        Bytes file = mixedFile();
        // Taking off 1 + 16 + 1 bytes removes the type, name and terminator of "Empty", and 3 more
        // cut into Square's picture. Circle, Shopping and the partial Square remain, which gives
        // the three nodes, one incomplete item and one missing item expected below.
        file.resize(file.size() - 1 - 16 - 1 - 3); // "Empty" gone, "Square" cut in its picture
        const QString path = m_files.filePath(QStringLiteral("short.pdb"));
        QVERIFY(WriteFile(path.toStdString(), file));
        TWindow w;
        w.open(path);
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(childCount(w.drawings()) + childCount(w.notes()), 3);
        QCOMPARE(w.dialogs.informs.size(), 1);
        QVERIFY2(w.dialogs.informs.first().contains(QLatin1String("Incomplete items: 1")),
                 qPrintable(w.dialogs.informs.first()));
        QVERIFY(w.dialogs.informs.first().contains(QLatin1String("Missing items: 1")));

        w.open(m_mixed);
        // Opening a whole file afterwards adds no second report, so the counts of the damaged file
        // do not carry over.
        QCOMPARE(w.dialogs.informs.size(), 1);
    }

    // An edited note keeps no carriage return and never gains a line break from one.
    void carriageReturnsInAnEditedNote_data() {
        // Carriage returns are dropped, not turned into line breaks: a lone one between a and b
        // gives "ab", and CR CR LF leaves a single line feed. The Z is the typed character that
        // makes the note an edited one.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("edited");
        QTest::addRow("cr-lf") << QByteArray("x\r\ny") << QByteArray("x\nyZ");
        QTest::addRow("lone-cr") << QByteArray("a\rb") << QByteArray("abZ");
        QTest::addRow("cr-cr-lf") << QByteArray("x\r\r\ny") << QByteArray("x\nyZ");
        QTest::addRow("trailing-cr") << QByteArray("end\r") << QByteArray("endZ");
    }
    // The counterpart of viewingANoteChangesNoByte: there an untouched note keeps its bytes, here
    // a single typed letter causes the note to be stored again from the editor.
    void carriageReturnsInAnEditedNote() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, edited);
        Bytes file = PdbHeader("G012G201", 2);
        AppendNameField(file, "a");
        AppendZeroTerminated(file, stored.toStdString());
        AppendNameField(file, "b");
        AppendZeroTerminated(file, "other");
        const QString path = m_files.filePath(QStringLiteral("cr.pdb"));
        QVERIFY(WriteFile(path.toStdString(), file));
        TWindow w;
        w.form.show();
        w.open(path);
        w.select(child(w.notes(), 0));
        w.memo()->setFocus();
        // The cursor goes to the end first, so that the Z is added after the last character as the
        // expected values require.
        w.memo()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.memo(), QStringLiteral("Z"));
        w.select(child(w.notes(), 1));
        w.db().SetEntryIndex(0);
        QCOMPARE(QByteArray::fromStdString(std::string(w.db().EntryText())), edited);
    }

    // The tree draws its connecting lines: the branch column of the items under
    // an open root is not blank.
    void treeDrawsItsLines() {
        TWindow w;
        w.form.show();
        w.open(m_mixed);
        // Items under a closed root have no visible rectangle, so the root has to be open before
        // the rows are measured.
        w.setExpanded(w.drawings(), true);
        QTreeView *tree = w.tree();
        const QRect first = tree->visualRect(child(w.drawings(), 0));
        const QRect last = tree->visualRect(child(w.drawings(), 1));
        const QImage shot = tree->viewport()->grab().toImage();
        const QColor base = tree->palette().color(QPalette::Base);
        // The items' own branch column: one indentation in from the roots'.
        const int column = tree->indentation() + tree->indentation() / 2;
        int marked = 0;
        // Counts the pixels in this column that differ from the background over both rows.
        // Positions from the tree are in logical units, so they are multiplied by the device pixel
        // ratio to find the pixel in the grabbed image.
        for (int y = first.top(); y <= last.bottom(); ++y)
            if (shot.pixelColor(column * shot.devicePixelRatio(), y * shot.devicePixelRatio()) != base)
                ++marked;
        // Half a row's height leaves room for dotted lines and gaps. For rows 20 high, 40
        // positions are looked at and more than 10 must be marked.
        QVERIFY2(marked > first.height() / 2, qPrintable(QString::number(marked)));
    }

    // To assistive technology the tool bar is a tool bar, its buttons named by their tool tips.
    void toolBarRole() {
        TWindow w;
        w.form.show();
        QWidget *bar = w.form.findChild<QWidget *>(QStringLiteral("RzToolbar1"));
        QVERIFY(bar);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ToolBar);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Tool bar"));
        QStringList names;
        // Children with another role are passed over, so the list holds just the buttons, in the
        // order a screen reader would meet them.
        for (int i = 0; i < iface->childCount(); ++i)
            if (iface->child(i)->role() == QAccessible::Button)
                names << iface->child(i)->text(QAccessible::Name);
        QCOMPARE(names, QStringList({QStringLiteral("New File"), QStringLiteral("Open"),
                                     QStringLiteral("Save"), QStringLiteral("Cut"), QStringLiteral("Copy"),
                                     QStringLiteral("Paste"), QStringLiteral("Add Drawing"),
                                     QStringLiteral("Add Note"), QStringLiteral("Delete Selected Item")}));
    }

    // File > Open Recent: the files last opened, newest first, at most eight; a
    // file that is gone is taken off with a word to the user.
    void openRecent() {
        TWindow w;
        QMenu *recent = w.form.findChild<QMenu *>(QStringLiteral("OpenRecent1"));
        QVERIFY(recent);
        // The signal stands in for opening the menu, so that the entries are up to date before
        // they are read. The full path is taken from each entry's tool tip.
        const auto items = [recent] {
            emit recent->aboutToShow();
            QStringList texts;
            for (QAction *item : recent->actions())
                texts << item->toolTip();
            return texts;
        };
        QStringList paths;
        // Nine files are one more than the menu holds. Prepending keeps paths in the expected
        // order, from recent8 down to recent0.
        for (int i = 0; i < 9; ++i) {
            paths.prepend(m_files.filePath(QStringLiteral("recent%1.pdb").arg(i)));
            QVERIFY(QFile::copy(m_mixed, paths.first()));
            w.form.OpenFile(paths.first());
        }
        // Index 3 is recent5. Opening it again must move it to the top without a second entry,
        // giving 5, 8, 7, 6, 4, 3, 2, 1, with recent0 pushed out.
        w.form.OpenFile(paths.at(3)); // to the top again
        paths.move(3, 0);
        QCOMPARE(items(), paths.mid(0, 8));

        QVERIFY(QFile::remove(paths.at(1)));
        // Index 1 is recent8, whose file has just been deleted. The positions in the menu match
        // those in paths because items() was called after the last change.
        recent->actions().at(1)->trigger();
        QCOMPARE(w.dialogs.informs.size(), 1);
        QVERIFY(w.dialogs.informs.first().contains(paths.at(1)));
        paths.removeAt(1);
        // Seven entries are left. recent0 does not come back into the free place, since it left
        // the list when the ninth file was opened.
        QCOMPARE(items(), paths.mid(0, 7));

        // A document is loaded, so opening from the menu needs the discard question answered with
        // Yes. Index 2 is now recent6.
        w.dialogs.confirmAnswer = true;
        recent->actions().at(2)->trigger();
        QCOMPARE(QString::fromStdString(w.db().InputFile()), paths.at(2));
        for (const QString &path : paths)
            QFile::remove(path);
    }

    // A valid header with no entries is not an error. The document takes the kind from the header,
    // but the save commands stay disabled because there is nothing to save.
    void emptyFileOfAKnownKind() {
        const QString path = m_files.filePath(QStringLiteral("empty.pdb"));
        QVERIFY(WriteFile(path.toStdString(), PdbHeader("G013G201", 0)));
        TWindow w;
        w.open(path);
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(childCount(w.drawings()) + childCount(w.notes()), 0);
        QCOMPARE(w.db().FileKind(), fkDrawingModels);
        for (const char *name : {"sbSave", "Save2", "SaveAs1"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
    }

    void settingsCannotBeWritten() {
        // The configuration folder is a file: nothing can be written under it.
        const QString blocker = m_files.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The window looks up the settings under this path, where a file stands in the place of
        // the folder, so the attempt to remember the opened file has to fail.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker));
        TWindow w;
        w.open(m_mixed);
        // Put back before the checks, because a failing check returns early and would leave the
        // later tests with a settings folder that cannot be written.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY2(w.dialogs.errors.first().startsWith(QStringLiteral("Unable to write to ")),
                 qPrintable(w.dialogs.errors.first()));
        QVERIFY(w.dialogs.errors.first().contains(QStringLiteral("Tessary.ini")));
        QCOMPARE(childCount(w.drawings()), 2); // the document was loaded all the same
    }

    // A file dropped on the window: one local .pdb file opens, with the discard
    // question; a model file among others is refused (other files are imported).
    void dropAFile_data() {
        // Each row lists the files of one drop and whether the window should accept it. The suffix
        // is matched without regard to case, and a second file of either type has the drop
        // refused.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("model-file") << QStringList{QStringLiteral("drop.pdb")} << true;
        QTest::addRow("upper-case-suffix") << QStringList{QStringLiteral("DROP.PDB")} << true;
        QTest::addRow("with-a-text") << QStringList{QStringLiteral("drop.pdb"), QStringLiteral("drop.txt")}
                                     << false;
        QTest::addRow("two-files") << QStringList{QStringLiteral("drop.pdb"), QStringLiteral("DROP.PDB")}
                                   << false;
    }
    void dropAFile() {
        QFETCH(QStringList, files);
        QFETCH(bool, accepted);
        QList<QUrl> urls;
        for (const QString &name : files) {
            QVERIFY(WriteFile(m_files.filePath(name).toStdString(), mixedFile()));
            urls << QUrl::fromLocalFile(m_files.filePath(name));
        }
        QMimeData data;
        data.setUrls(urls);
        TWindow w;
        // The drop event is sent even when the drag was refused, so the window must also leave the
        // document alone in that case. The result tells whether the drag-enter event was accepted.
        const auto drop = [&w, &data] {
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.form, &enter);
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.form, &dropped);
            return enter.isAccepted();
        };
        QCOMPARE(drop(), accepted);
        QCOMPARE(childCount(w.drawings()), accepted ? 2 : 0);
        if (!accepted)
            return;
        QCOMPARE(ReadLastOpenedFile(), m_files.filePath(files.first()));
        QVERIFY(w.dialogs.confirms.isEmpty());
        // With a document open, the discard question comes first; No keeps it.
        w.select(child(w.notes(), 0));
        w.dialogs.confirmAnswer = false;
        // The second drop meets a loaded document and is answered with No, so Shopping has to stay
        // the shown entry.
        drop();
        QCOMPARE(w.dialogs.confirms,
                 QStringList{QStringLiteral("Discard Changes and Open a Different File?")});
        QCOMPARE(w.form.EditIndex(), 1);
    }

    // A full stop is added after a final letter or digit. Text that ends in another sign, such as
    // a closing parenthesis or a full stop, stays as it is, and an empty message stays empty.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addRow("letter") << QStringLiteral("Not a Quillo File")
                                << QStringLiteral("Not a Quillo File.");
        QTest::addRow("digit") << QStringLiteral("Index 5") << QStringLiteral("Index 5.");
        QTest::addRow("parenthesis") << QStringLiteral("List index out of bounds (3)")
                                     << QStringLiteral("List index out of bounds (3)");
        QTest::addRow("full-stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
        QTest::addRow("empty") << QString() << QString();
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ExceptionMessage(std::runtime_error(message.toStdString())), shown);
    }

    // A carriage return goes in before each line feed without looking at what precedes it.
    // "a\r\nb" therefore grows from four characters to five, with two carriage returns in a row.
    void lineEnds_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("editor");
        QTest::addRow("two-lines") << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
        QTest::addRow("no-line-feed") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("cr-lf-gets-another-cr") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\r\nb");
    }
    void lineEnds() {
        QFETCH(QString, store);
        QFETCH(QString, editor);
        QCOMPARE(InsertCRs(store), editor);
        // Removing the carriage returns does not always give the stored text back: a store text
        // with its own CR LF loses that CR too. Hence both sides are stripped before they are
        // compared.
        QCOMPARE(RemoveCRs(editor), RemoveCRs(store));
        QCOMPARE(RemoveCRs(QStringLiteral("x\ry")), QStringLiteral("xy"));
    }

private:
    // QTemporaryDir deletes its folder when it is destroyed, so as members both folders last for
    // the whole run and are cleared away after it.
    QTemporaryDir m_config;
    QTemporaryDir m_files;
    QString m_mixed;
};

// Supplies a main() that creates the application object the widgets need and then runs the slots.
// The moc file is included below it because the class with Q_OBJECT is defined in this source
// file, not in a header.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
