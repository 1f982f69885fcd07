// New Drawing, New Note, Delete and Rename: the tree, the shown item, the
// store and the Save controls in step.

#include "AnsiText.h"
#include "EditorFixture.h"
#include "ItemChecks.h"
#include "PictureImage.h"
#include "TreeView.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Drawing "D1", note "N1" ("first\nnote"), drawing "D2", note "N2", drawing "D3".
Bytes fiveItems() {
    // The count in the header must equal the number of entries appended below.
    Bytes file = PdbHeader("G015G201", 5);
    // An entry starts with a kind byte, 1 for a drawing and 0 for a note, followed by its name
    // field. A picture or a zero-terminated text comes last.
    const auto drawing = [&file](const char *name, int seed) {
        AppendByte(file, 1);
        AppendNameField(file, name);
        AppendPicture(file, PatternPicture(seed));
    };
    const auto note = [&file](const char *name, const char *text) {
        AppendByte(file, 0);
        AppendNameField(file, name);
        AppendZeroTerminated(file, text);
    };
    // Drawings and notes alternate, so even entry indexes are drawings and odd ones are notes.
    // deleteItem relies on this to tell the kind from the index.
    drawing("D1", 1);
    note("N1", "first\nnote");
    drawing("D2", 2);
    note("N2", "second");
    drawing("D3", 3);
    return file;
}

struct SaveStates {
    bool sbSave, saveAs, save;
};

// The answer is a snapshot, so it has to be taken again after each command.
SaveStates saveStates(TWindow &w) {
    return {w.action("sbSave")->isEnabled(), w.action("SaveAs1")->isEnabled(),
            w.action("Save2")->isEnabled()};
}

} // namespace

class TestItems : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Set before the first window is made, so that settings looked up through this variable
        // come from the temporary directory and not from the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // Written once here; the tests open this one file and make their changes in the window's
        // document.
        m_five = m_dir.filePath(QStringLiteral("five.pdb"));
        QVERIFY(WriteFile(m_five.toStdString(), fiveItems()));
    }

    // New Drawing and New Note from each state the document can be in.
    void newItem_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("drawing");
        // Two kinds in four states give eight rows, with names such as
        // "note-with-a-root-selected".
        for (const bool drawing : {true, false}) {
            const char *kind = drawing ? "drawing" : "note";
            QTest::addRow("%s-after-start-up", kind) << QStringLiteral("start-up") << drawing;
            QTest::addRow("%s-after-last-delete", kind) << QStringLiteral("emptied") << drawing;
            QTest::addRow("%s-with-a-root-selected", kind) << QStringLiteral("root") << drawing;
            QTest::addRow("%s-while-a-note-is-edited", kind) << QStringLiteral("editing") << drawing;
        }
    }
    void newItem() {
        QFETCH(QString, state);
        QFETCH(bool, drawing);
        TWindow w;
        // Adding and deleting one note leaves an empty store with no current entry, reached by a
        // different way than at start-up.
        if (state == QLatin1String("emptied")) {
            w.action("sbNewNote")->trigger();
            w.action("sbDelete")->trigger();
            QCOMPARE(w.db().EntryIndex(), -1);
        } else if (state != QLatin1String("start-up")) {
            // The "root" state is the file as just opened, with nothing selected by the test. Only
            // "editing" goes on to choose a note.
            w.open(m_five);
            if (state == QLatin1String("editing")) {
                w.select(child(w.notes(), 0));
                // The text is put in the memo only; the check at the end shows that making a new
                // item carries it to the store.
                w.memo()->SetText(QStringLiteral("edited"));
            }
        }
        // A new item goes to the end of the store, so the old size is its index. With the
        // five-item file that is 5, and the node is the last under its own root.
        const std::size_t before = w.db().Entries().size();
        w.action(drawing ? "sbNewPic" : "sbNewNote")->trigger();

        QCOMPARE(w.db().Entries().size(), before + 1);
        const int index = int(before);
        const QModelIndex root = drawing ? w.drawings() : w.notes();
        const QModelIndex node = child(root, childCount(root) - 1);
        // Tree, store and form must all agree on the new item at once: the selected node, the
        // index it carries, the store's current entry and the form's edited entry.
        QCOMPARE(w.current(), node);
        QCOMPARE(w.nodeIndex(node), index);
        QCOMPARE(label(node), drawing ? QStringLiteral("New Drawing") : QStringLiteral("New Note"));
        QVERIFY(w.expanded(root));
        QCOMPARE(w.db().EntryIndex(), index);
        QCOMPARE(w.form.EditIndex(), index);
        QCOMPARE(w.memoShown(), !drawing);
        // In the "editing" state the memo held another note's text just before, which must not
        // show up in the new item.
        QVERIFY(w.memo()->Text().isEmpty());
        QCOMPARE(w.image()->Picture(), PictureToImage(TPicture{}));
        QVERIFY(w.action("sbDelete")->isEnabled());
        QVERIFY(labelEditor(w) != nullptr); // the name can be typed at once
        const SaveStates save = saveStates(w);
        QVERIFY(save.sbSave && save.saveAs && save.save);
        if (state == QLatin1String("editing")) {
            // Entry 1 is N1, the first note, which was being edited. Its text must have landed
            // there and not in the new entry.
            const TEntry &shown = w.db().Entries()[1].second;
            QCOMPARE(shown.Text, std::string("edited"));
            QVERIFY(w.db().Entries()[std::size_t(index)].second.Text.empty());
        }
        QVERIFY2(treeDisagreement(w).isEmpty(), qPrintable(treeDisagreement(w)));
    }

    // The label and the stored bytes are separate columns because the tree shows Unicode text
    // while the store holds single-byte characters.
    void rename_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("stored");
        QTest::addRow("short") << QStringLiteral("Circle") << int(Qt::Key_Return) << QStringLiteral("Circle")
                               << QByteArray("Circle");
        QTest::addRow("twenty-cut-to-fifteen")
            << QStringLiteral("abcdefghijklmnopqrst") << int(Qt::Key_Return)
            << QStringLiteral("abcdefghijklmno") << QByteArray("abcdefghijklmno");
        // The longest name that is kept whole. It is accepted with Key_Enter, so both Enter keys
        // are covered.
        QTest::addRow("exactly-fifteen")
            << QStringLiteral("abcdefghijklmno") << int(Qt::Key_Enter) << QStringLiteral("abcdefghijklmno")
            << QByteArray("abcdefghijklmno");
        // An empty name is a valid answer and is stored as such; it does not bring back "New
        // Note".
        QTest::addRow("empty") << QString() << int(Qt::Key_Return) << QString() << QByteArray();
        QTest::addRow("escape-keeps-the-name") << QStringLiteral("Other") << int(Qt::Key_Escape)
                                               << QStringLiteral("New Note") << QByteArray("New Note");
        // The e with an accent is byte E9 and the euro sign is byte 80, while the Cyrillic letter
        // has no code in this set and becomes a question mark. The label shows the question mark
        // too, so it follows what was stored.
        QTest::addRow("windows-1252") << QStringLiteral("Caf\u00e9 \u20ac \u0416") << int(Qt::Key_Return)
                                      << QStringLiteral("Caf\u00e9 \u20ac ?") << QByteArray("Caf\xe9 \x80 ?");
        // A pasted NUL would end the stored name there: it is left out.
        QTest::addRow("nul-left-out") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")
                                      << int(Qt::Key_Return) << QStringLiteral("abcd") << QByteArray("abcd");
    }
    void rename() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(QByteArray, stored);
        TWindow w;
        // A new item opens its name for editing by itself, so no rename command is needed first.
        w.action("NewNote1")->trigger();
        QLineEdit *editor = labelEditor(w);
        QVERIFY(editor);
        editor->setText(typed);
        acceptLabel(editor, Qt::Key(key));
        // The leading colons reach the helper function, which the fetched column of the same name
        // hides here.
        QCOMPARE(::label(child(w.notes(), 0)), label);
        QCOMPARE(w.db().Entries()[0].second.Name, stored.toStdString());

        // Rename from the pop-up opens the same edit.
        w.action("Rename1")->trigger();
        // The first edit is over, so its editor must not be used again and the new one is looked
        // up.
        editor = labelEditor(w);
        QVERIFY(editor);
        editor->setText(QStringLiteral("Again"));
        acceptLabel(editor, Qt::Key_Return);
        QCOMPARE(w.db().Entries()[0].second.Name, std::string("Again"));
    }

    void renameAcceptedByLeavingTheEditor() {
        TWindow w;
        // Keyboard focus needs a shown and active window; without both, the hasFocus check below
        // could not hold.
        w.form.show();
        QApplication::setActiveWindow(&w.form);
        w.action("sbNewNote")->trigger();
        QLineEdit *editor = labelEditor(w);
        QVERIFY(editor);
        QVERIFY(editor->hasFocus());
        editor->setText(QStringLiteral("Sketch"));
        w.memo()->setFocus(); // focus leaves the edit box
        // Lets events queued by the change of focus run before the store is read.
        QCoreApplication::processEvents();
        QCOMPARE(w.db().Entries()[0].second.Name, std::string("Sketch"));
        QCOMPARE(label(child(w.notes(), 0)), QStringLiteral("Sketch"));
    }

    // The Edit menu's keys act on the name being typed, not on the item: a
    // picture on the clipboard is not pasted into the drawing being renamed.
    void editKeysInTheRenameBoxActOnTheName() {
        TWindow w;
        w.form.show();
        QApplication::setActiveWindow(&w.form);
        w.open(m_five);
        w.select(child(w.drawings(), 0));
        // A copy of D1's picture from before the edit, to compare with at the end.
        const TPicture before = w.db().Bitmap();
        QClipboard *clipboard = QGuiApplication::clipboard();
        QImage black(160, 140, QImage::Format_Mono);
        black.fill(1);
        // The clipboard starts with an image only, so the text found after Ctrl+C can only have
        // come from the edit box.
        clipboard->setImage(black);

        w.action("Rename1")->trigger();
        QLineEdit *editor = labelEditor(w);
        QVERIFY(editor);
        editor->setText(QStringLiteral("Sketch"));
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("Sketch"));
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(editor->text(), QString());
        // The clipboard now offers an image and a text together, and the paste must take the text.
        // The clipboard owns this object once it is set.
        auto *both = new QMimeData;
        both->setImageData(black);
        both->setText(QStringLiteral("Pasted"));
        clipboard->setMimeData(both);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("Pasted"));
        acceptLabel(editor, Qt::Key_Return);

        // Makes D1 current again, since EntryName and Bitmap read the current entry.
        w.db().SetEntryIndex(0);
        QCOMPARE(w.db().EntryName(), std::string_view("Pasted"));
        QVERIFY(w.db().Bitmap() == before);
    }

    // Closing the window with a name being typed ends the edit first (the name is
    // dropped with the document); nothing reaches the store after it is gone.
    void windowGoesWhileANameIsEdited() {
        // Held by pointer so that the window can be destroyed in the middle of the test.
        auto w = std::make_unique<TWindow>();
        w->form.show();
        QApplication::setActiveWindow(&w->form);
        w->open(m_five);
        w->select(child(w->notes(), 0));
        w->action("Rename1")->trigger();
        QLineEdit *editor = labelEditor(*w);
        QVERIFY(editor);
        editor->setText(QStringLiteral("Typed"));
        QVERIFY(editor->hasFocus());
        // Destroys the window while its name editor still has the focus. The editor pointer is
        // dead from here on.
        w.reset();
        // Delivers events that are still waiting, which must not touch the destroyed window.
        // Nothing is compared; the test passes by getting through this.
        QCoreApplication::processEvents();
    }

    // Delete in the tree removes the selected item; on a root it does nothing.
    void deleteKeyInTheTree() {
        TWindow w;
        w.form.show();
        QApplication::setActiveWindow(&w.form);
        w.open(m_five);
        w.tree()->setFocus();
        // A root stands for no entry, so all five items must still be there after the key.
        w.select(w.drawings());
        QTest::keyClick(w.tree(), Qt::Key_Delete);
        QCOMPARE(w.db().Entries().size(), std::size_t(5));
        // N1 is entry 1. Once it is gone D2 takes that index, and the selection goes to the Notes
        // root and not to a neighbour.
        w.select(child(w.notes(), 0));
        QTest::keyClick(w.tree(), Qt::Key_Delete);
        QCOMPARE(w.db().Entries().size(), std::size_t(4));
        QVERIFY(w.db().Entries()[1].second.Name != std::string_view("N1"));
        QCOMPARE(w.current(), w.notes());
    }

    void rootsAreNeverEdited() {
        TWindow w;
        w.open(m_five);
        for (const QModelIndex &root : {w.drawings(), w.notes()}) {
            w.select(root);
            // The pop-up is not opened here, so the refusal cannot depend on the menu having
            // greyed the command. F2 goes straight to the tree and must be refused as well.
            w.action("Rename1")->trigger();
            QVERIFY(!labelEditor(w));
            QTest::keyClick(w.tree(), Qt::Key_F2);
            QVERIFY(!labelEditor(w));
        }
        QCOMPARE(label(w.drawings()), QStringLiteral("Drawings"));
    }

    void popupFollowsTheSelectedNode() {
        TWindow w;
        w.form.show();
        w.open(m_five);
        auto *popup = w.form.findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        w.select(child(w.notes(), 0));
        // A node under a collapsed root has no visible rectangle to click, so both roots are
        // opened.
        w.setExpanded(w.notes(), true);
        w.setExpanded(w.drawings(), true);
        // A right click on another node does not select it.
        const QRect other = w.tree()->visualRect(child(w.drawings(), 1));
        // The click goes to the viewport, which is where an item view receives its mouse events.
        QTest::mousePress(w.tree()->viewport(), Qt::RightButton, {}, other.center());
        QTest::mouseRelease(w.tree()->viewport(), Qt::RightButton, {}, other.center());
        QCOMPARE(w.current(), child(w.notes(), 0));
        // The signal is sent by hand, so the commands are updated for the selected node without a
        // menu being opened.
        emit popup->aboutToShow();
        QVERIFY(w.action("Rename1")->isEnabled());
        QVERIFY(w.action("Delete2")->isEnabled());
        QVERIFY(w.action("NewDrawing2")->isEnabled());
        w.select(w.notes());
        emit popup->aboutToShow();
        // Rename and delete need an item, whereas a new one can be made from a root too.
        QVERIFY(!w.action("Rename1")->isEnabled());
        QVERIFY(!w.action("Delete2")->isEnabled());
        QVERIFY(w.action("NewNote2")->isEnabled());
    }

    void deleteItem_data() {
        QTest::addColumn<int>("entry");        // index of the entry deleted in the five-item file
        QTest::addColumn<QStringList>("left"); // the names left, in store order
        QTest::addRow("first") << 0 << QStringList{"N1", "D2", "N2", "D3"};
        QTest::addRow("middle-note") << 1 << QStringList{"D1", "D2", "N2", "D3"};
        QTest::addRow("middle-drawing") << 2 << QStringList{"D1", "N1", "N2", "D3"};
        QTest::addRow("last") << 4 << QStringList{"D1", "N1", "D2", "N2"};
    }
    void deleteItem() {
        QFETCH(int, entry);
        QFETCH(QStringList, left);
        TWindow w;
        w.open(m_five);
        // One root open and the other closed, so the later checks can tell that the deletion
        // changed neither.
        w.setExpanded(w.notes(), true);
        // Even entries of the five-item file are drawings.
        const bool drawing = entry % 2 == 0;
        const QModelIndex root = drawing ? w.drawings() : w.notes();
        for (int i = 0; i < childCount(root); ++i)
            if (w.nodeIndex(child(root, i)) == entry)
                w.select(child(root, i));
        // Also proves that the loop found a node for this entry; otherwise the wrong item would be
        // deleted.
        QCOMPARE(w.db().EntryIndex(), entry);
        w.action("Delete1")->trigger();

        QStringList names;
        for (const auto &[ordinal, e] : w.db().Entries())
            names << FromAnsi(e.Name);
        QCOMPARE(names, left);
        // The selection goes to the root of the deleted item's kind, so after a note the empty
        // memo stays in view and after a drawing the blank picture does.
        QCOMPARE(w.current(), drawing ? w.drawings() : w.notes());
        QVERIFY(!w.expanded(w.drawings()));
        QVERIFY(w.expanded(w.notes()));
        QCOMPARE(w.form.EditIndex(), -1);
        // No entry became current on the way: the tree's selection passed over a
        // neighbour as the row went, which no one chose.
        QCOMPARE(w.db().EntryIndex(), -1);
        QCOMPARE(w.memoShown(), !drawing);
        QVERIFY(w.memo()->Text().isEmpty());
        QCOMPARE(w.image()->Picture(), PictureToImage(TPicture{}));
        QVERIFY(!w.action("sbDelete")->isEnabled());
        // Four items remain and the document has changed, so all the save commands are available.
        const SaveStates save = saveStates(w);
        QVERIFY(save.sbSave && save.saveAs && save.save);
        QVERIFY2(treeDisagreement(w).isEmpty(), qPrintable(treeDisagreement(w)));

        // The nodes after the deleted one show the right entries.
        for (const QModelIndex &r : {w.drawings(), w.notes()})
            for (int i = 0; i < childCount(r); ++i) {
                // Selecting a node makes its entry current, so a stale index shows up as a wrong
                // name. With entry 1 deleted, for example, D2's node must lead to entry 1 and no
                // longer to 2.
                w.select(child(r, i));
                QCOMPARE(w.db().EntryName(), label(child(r, i)).toStdString());
            }
        // Names alone do not show that the contents followed, so the text of the last note is read
        // as well.
        w.select(child(w.notes(), childCount(w.notes()) - 1));
        QCOMPARE(w.memo()->Text(), entry == 3 ? QStringLiteral("first\nnote") : QStringLiteral("second"));
    }

    void deleteTheOnlyItem() {
        TWindow w;
        w.action("sbNewPic")->trigger();
        w.action("sbDelete")->trigger();
        QVERIFY(w.db().Entries().empty());
        QCOMPARE(childCount(w.drawings()) + childCount(w.notes()), 0);
        // With no items left two of the save commands are off, but Save2 stays on. This differs
        // from deleteItem, where items remain.
        const SaveStates save = saveStates(w);
        QVERIFY(!save.sbSave);
        QVERIFY(!save.saveAs);
        QVERIFY(save.save);
        QVERIFY(!w.action("sbDelete")->isEnabled());
        QCOMPARE(w.form.EditIndex(), -1);
    }

    // A long random sequence of item commands and selections, checked after every
    // step: no node may name an entry the store does not hold, or the wrong one.
    void randomCommandSequence() {
        TWindow w;
        w.form.show();
        QRandomGenerator random(20261215);
        // The same few operations are reached through several actions, so the different controls
        // are mixed in one run.
        const char *const commands[] = {"sbNewPic", "NewNote1", "NewDrawing2", "sbNewNote",
                                        "sbDelete", "Delete2",  "Rename1",     "Delete1"};
        for (int step = 0; step < 1500; ++step) {
            // Of the fourteen values, 0 to 7 run a command, 8 and 9 select a node, and 10 to 13
            // type, activate, accept a label and open the file.
            const int choice = int(random.bounded(14));
            QString what;
            if (choice < 8) {
                QAction *action = w.action(commands[choice]);
                what = action->objectName();
                // A disabled action is passed over, as a user could not choose it. The step is
                // still checked.
                if (action->isEnabled())
                    action->trigger();
            } else if (choice < 10) {
                // Select any node, roots included.
                const QList<QModelIndex> nodes = allNodes(w);
                // The nodes are listed afresh each time, because indexes from an earlier step may
                // no longer be valid. The roots keep the list from being empty.
                const QModelIndex node = nodes.at(int(random.bounded(int(nodes.size()))));
                what = QStringLiteral("select ") + label(node);
                w.select(node);
            } else if (choice == 10) {
                what = QStringLiteral("type");
                // Done whatever node is selected, so text also arrives while a root or a drawing
                // is current.
                w.memo()->SetText(QStringLiteral("text %1").arg(step));
            } else if (choice == 11) {
                what = QStringLiteral("activate");
                w.form.AppActivate();
            } else if (choice == 12) {
                what = QStringLiteral("accept label");
                // An editor is open only if an earlier step left one, such as a new item or a
                // rename; otherwise the step does nothing.
                if (QLineEdit *editor = labelEditor(w)) {
                    // Longer than a name may be: at step 7 it has 23 characters, and the first
                    // fifteen are "name 7 with a l".
                    editor->setText(QStringLiteral("name %1 with a long tail").arg(step));
                    acceptLabel(editor, Qt::Key_Return);
                }
            } else {
                what = QStringLiteral("open");
                // May come in the middle of a name or text edit, whose entry then belongs to a
                // document that is gone.
                w.open(m_five);
            }
            // Queued events run first, so late effects of a step are charged to that step and not
            // to the next.
            QCoreApplication::processEvents();
            QVERIFY2(
                w.dialogs.errors.isEmpty(),
                qPrintable(
                    QStringLiteral("step %1 (%2): %3").arg(step).arg(what, w.dialogs.errors.join(u' '))));
            const QString problem = treeDisagreement(w);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(what, problem)));
            // Sixteen bytes is the bound for every stored name, whether typed, given to a new item
            // or read from the file.
            for (const auto &[ordinal, entry] : w.db().Entries())
                QVERIFY(entry.Name.size() <= 16);
        }
    }

private:
    QTemporaryDir m_dir;
    // Path of the five-item file, set in initTestCase before any test reads it.
    QString m_five;
};

QTEST_MAIN(TestItems)
#include "tst_items.moc"
