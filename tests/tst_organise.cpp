// Organising items: Move Up and Down and drops within a root (the file's
// order follows), Duplicate, Find across both roots; and exchanging them:
// Import, Export and dropped files, which give what quillo-tool gives.

#include "EditorFixture.h"
#include "ItemChecks.h"
#include "PictureImage.h"
#include "ToolProcess.h"
#include "TreeView.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUrl>

#include <algorithm>

namespace {

// The entries' names in the store's order, which is the file's.
QString order(TWindow &w) {
    // Names are joined with nothing between them. The single letters of the test files thus read
    // as one word such as ABCDE, and a longer name shows in place, as in "ABB copyCDE".
    QString names;
    for (const auto &[ordinal, entry] : w.db().Entries())
        names += FromAnsi(entry.Name);
    return names;
}

// Every file of a folder by name, with its bytes.
QMap<QString, QByteArray> folderFiles(const QString &folder) {
    // A QMap keeps its keys sorted, so two folders compare equal by name and content whatever
    // order the file system lists them in, and keys() can be checked against a fixed list.
    // Subfolders are left out.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        // A file that does not open keeps its name here with marker bytes, so it is not mistaken
        // for an empty or an absent one.
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

// What differs between the entries of two stores from index from of a on.
QString entriesDiffer(const TQuilloDrawingDB &a, int from, const TQuilloDrawingDB &b) {
    // The first from entries of a are left out of the count: ten entries with from = 5 match a
    // store of five. Equal counts also keep the index into a within range in the loop below.
    if (a.Entries().size() - from != b.Entries().size())
        return QStringLiteral("%1 entries against %2").arg(a.Entries().size() - from).arg(b.Entries().size());
    for (int i = 0; i < static_cast<int>(b.Entries().size()); ++i) {
        const int j = from + i;
        // The kinds are compared first. By the time PictureAt is reached, both entries are known
        // to be drawings, and it is not called for notes. With from = 5, entry 0 of b is held
        // against entry 5 of a.
        if (a.IsDrawingAt(j) != b.IsDrawingAt(i) || a.NameAt(j) != b.NameAt(i) ||
            a.TextAt(j) != b.TextAt(i) || (b.IsDrawingAt(i) && !(a.PictureAt(j) == b.PictureAt(i))))
            return QStringLiteral("entry %1 (%2)").arg(i).arg(FromAnsi(b.NameAt(i)));
    }
    // An empty string means no difference. Tests compare the result with QString(), so a failure
    // prints which entry differs and its name.
    return {};
}

// A failed check returns from this helper only: it marks the running test as failed, but the
// caller goes on. An existing file is overwritten, which a test uses to alter an exported file.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns the path it was given, so a test can write the picture and name it in one expression.
QString savePng(const QString &path, const QImage &image) {
    image.save(path, "PNG");
    return path;
}

// A picture wider than a drawing: a grey ramp, so that every method differs.
QImage widePicture() {
    QImage image(400, 100, QImage::Format_RGB32);
    // Red and green run from 0 at x = 0 to 255 at x = 399; x = 200 gives 200 * 255 / 399 = 127.
    // Blue follows x + y and so changes from row to row as well: 0 at the top left pixel, 1 in the
    // one below it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 399, x * 255 / 399, (x + y) % 256));
    return image;
}

// The cast is unchecked: it holds only while the window's tree is a TTreeView. Tests need that
// type to call CanDrop and Dropped directly, without simulating a drag.
TTreeView *treeView(TWindow &w) {
    return static_cast<TTreeView *>(w.tree());
}

// A click on node in the tree, with the keys held.
void click(TWindow &w, const QModelIndex &node, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // visualRect gives viewport coordinates, so the row is scrolled into sight first; the centre
    // of a row outside the viewport could not be hit by the click.
    w.tree()->scrollTo(node);
    QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, keys, w.tree()->visualRect(node).center());
}

// The labels of the selected nodes, in the tree's order.
QString selectedLabels(TWindow &w) {
    QModelIndexList selected = w.tree()->selectionModel()->selectedIndexes();
    // selectedIndexes promises no order, so the nodes are sorted: siblings by row, others by the
    // row of their root. For a root itself the parent is invalid and has row -1, which puts it
    // before the items of either root.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.parent() == b.parent() ? a.row() < b.row() : a.parent().row() < b.parent().row();
    });
    QString labels;
    for (const QModelIndex &node : selected)
        labels += label(node);
    return labels;
}

// Selects the items named by the letters of names, by a click on the first
// and Ctrl+clicks on the others.
void selectNamed(TWindow &w, const QString &names) {
    // Both roots are opened first, because the rows of a closed root have no place in the viewport
    // to click on.
    w.setExpanded(w.drawings(), true);
    w.setExpanded(w.notes(), true);
    // Works for names of one letter only. The item clicked last becomes the current one: after
    // "AC" that is C.
    for (int k = 0; k < names.size(); ++k)
        click(w, nodeNamed(w, names.mid(k, 1)), k == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

} // namespace

// Each test opens its own window on one of the two files that initTestCase writes, or on none. No
// test saves a document, so those files stay as written and the tests do not depend on each other.
// What tests export or create goes into the shared folder under names that differ between tests.
class TestOrganise : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, and skips them if a check here fails, so they
    // can rely on both files being there.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Settings kept under XDG_CONFIG_HOME go to the temporary folder, so the user's own are
        // neither read nor changed. It is set here, before a test makes its first window.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // Drawings A, C, E and notes B, D, in the order A B C D E.
        m_file = m_dir.filePath(QStringLiteral("five.pdb"));
        QVERIFY(WriteFile(m_file.toStdString(), MixedModelFile("DNDND")));
        // Drawings A to E, then notes F and G.
        m_seven = m_dir.filePath(QStringLiteral("seven.pdb"));
        // Here the items of one kind are neighbours, which gives the tests on several items blocks
        // to select and move; in the other file the kinds alternate.
        QVERIFY(WriteFile(m_seven.toStdString(), MixedModelFile("DDDDDNN")));
    }

    // Each row names one item and one command. An expected order of ABCDE, the order of the file,
    // also tells the test that the command must do nothing.
    void moveUpAndDown_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        // The drawing before E is C, so E goes directly in front of C and passes the note D on the
        // way: A B E C D.
        QTest::newRow("drawing up, past a note") << "E"
                                                 << "MoveUp1"
                                                 << "ABECD";
        // The next drawing after A is C, so A goes directly behind it and passes the note B: B C A
        // D E.
        QTest::newRow("drawing down") << "A"
                                      << "MoveDown1"
                                      << "BCADE";
        QTest::newRow("note up") << "D"
                                 << "MoveUp1"
                                 << "ADBCE";
        QTest::newRow("first of its root stays") << "A"
                                                 << "MoveUp1"
                                                 << "ABCDE";
        // E follows D in the file but is a drawing. No note follows D, so there is nothing for it
        // to pass.
        QTest::newRow("last of its root stays") << "D"
                                                << "MoveDown1"
                                                << "ABCDE";
    }
    void moveUpAndDown() {
        QFETCH(QString, item);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        TWindow w;
        w.open(m_file);
        w.select(nodeNamed(w, item));
        w.action(qPrintable(command))->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(order(w), expected);
        // The store and the tree are checked separately: order reads the store, and this reports
        // where the tree does not match it. An empty string is agreement.
        QCOMPARE(treeDisagreement(w), QString());
        QCOMPARE(label(w.current()), item); // the item stays selected
        // A move that changes nothing must leave no undo step and must not mark the document as
        // modified, so both flags follow from the expected order.
        const bool moved = expected != QLatin1String("ABCDE");
        QCOMPARE(w.action("Undo1")->isEnabled(), moved);
        QCOMPARE(w.form.isWindowModified(), moved);
        if (!moved)
            return;
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo Move \"%1\"").arg(item));
        w.action("Undo1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDE"));
        QCOMPARE(label(w.current()), item);
        // Undoing the only step brings back the state that was opened, so the document no longer
        // counts as modified.
        QVERIFY(!w.form.isWindowModified());
        w.action("Redo1")->trigger();
        QCOMPARE(order(w), expected);
    }

    // A drop places the item before or after another of its root; never under the other root.
    void dropWithinARoot_data() {
        // The target is an item's name or the label of a root, and after chooses the side of a
        // target item. As above, an expected ABCDE marks a drop that must be refused.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after the last") << "A"
                                        << "E" << true << "BCDEA";
        QTest::newRow("before the first") << "E"
                                          << "A" << false << "EABCD";
        // A drop on the root puts the item in front of the root's other items: C goes before A,
        // giving C A B D E.
        QTest::newRow("on its own root: first") << "C"
                                                << "Drawings" << false << "CABDE";
        QTest::newRow("under the other root") << "A"
                                              << "Notes" << false << "ABCDE";
        // B stands directly before C in the file, but it is a note, so a drawing cannot be placed
        // beside it.
        QTest::newRow("before a note") << "C"
                                       << "B" << false << "ABCDE";
    }
    void dropWithinARoot() {
        QFETCH(QString, item);
        QFETCH(QString, target);
        QFETCH(bool, after);
        QFETCH(QString, expected);
        TWindow w;
        w.open(m_file);
        const QModelIndex dragged = nodeNamed(w, item);
        // The two root labels stand for the roots themselves; any other target is looked up as an
        // item.
        const QModelIndex onto = target == QLatin1String("Drawings") ? w.drawings()
                                 : target == QLatin1String("Notes")  ? w.notes()
                                                                     : nodeNamed(w, target);
        w.select(dragged);
        TTreeView *tree = treeView(w);
        const bool allowed = expected != QLatin1String("ABCDE");
        QCOMPARE(tree->CanDrop(dragged, onto), allowed);
        // Dropped is called even where CanDrop has said no, so it must refuse by itself and leave
        // the order alone.
        tree->Dropped(dragged, onto, after);
        QCOMPARE(order(w), expected);
        QCOMPARE(treeDisagreement(w), QString());
        if (allowed)
            QCOMPARE(label(w.current()), item);
    }

    // Clicks with Ctrl and Shift, Shift+arrows and Ctrl+A select several
    // items, but only ever of one root, or a root alone.
    void severalSelectedOfOneRoot() {
        TWindow w;
        w.form.show();
        // The clicks go to positions in the viewport, so the window must be shown and laid out
        // before the first one.
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(m_seven);
        selectNamed(w, QStringLiteral("AC"));
        QCOMPARE(selectedLabels(w), QStringLiteral("AC"));
        QCOMPARE(label(w.current()), QStringLiteral("C"));
        click(w, nodeNamed(w, QStringLiteral("A")));
        QCOMPARE(selectedLabels(w), QStringLiteral("A"));
        click(w, nodeNamed(w, QStringLiteral("C")), Qt::ControlModifier);
        // A and C are selected at this point. Ctrl+click on a note does not add it to them but
        // starts a new selection under its own root, so only F is left.
        click(w, nodeNamed(w, QStringLiteral("F")), Qt::ControlModifier); // the other root
        QCOMPARE(selectedLabels(w), QStringLiteral("F"));
        click(w, nodeNamed(w, QStringLiteral("B")));
        // The run from B to G would take in B to E, the Notes root, F and G. Only the part under
        // the root of the clicked item stays: F and G.
        click(w, nodeNamed(w, QStringLiteral("G")), Qt::ShiftModifier); // a run across both roots
        QCOMPARE(label(w.current()), QStringLiteral("G"));
        QCOMPARE(selectedLabels(w), QStringLiteral("FG"));
        click(w, w.drawings());
        // The run starts on the Drawings root, which drops out because a root is selected only by
        // itself; its items A, B and C stay.
        click(w, nodeNamed(w, QStringLiteral("C")), Qt::ShiftModifier); // from the root
        QCOMPARE(selectedLabels(w), QStringLiteral("ABC"));
        click(w, w.notes(), Qt::ControlModifier);
        QCOMPARE(selectedLabels(w), QStringLiteral("Notes"));
        click(w, nodeNamed(w, QStringLiteral("B")));
        // B was clicked last and is the fixed end of the run, so two steps down extend it to C and
        // then to D, which becomes the current item.
        QTest::keyClick(w.tree(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(w.tree(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(selectedLabels(w), QStringLiteral("BCD"));
        // Ctrl+A takes the items of the current item's root, here the five drawings, and leaves
        // out the notes F and G.
        QTest::keyClick(w.tree(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selectedLabels(w), QStringLiteral("ABCDE"));
        QCOMPARE(label(w.current()), QStringLiteral("D")); // still shown
        // The store's index follows the current item, not the ends of the selection: D is entry 3,
        // counted from 0.
        QCOMPARE(w.db().EntryIndex(), 3);
    }

    // Delete, Duplicate, Move Up and Down and drops act on every selected
    // item, each as one step named for the count, undone and redone whole.
    void commandsOnSeveral_data() {
        // An empty step marks a row where nothing may change: the test then expects no undo step,
        // and for a drop also that CanDrop refuses it.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("command"); // an action, or "drop" onto target
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("selectedAfter");
        // The deleted items cannot stay selected, so the selection goes to the root they were
        // under.
        QTest::newRow("delete") << "AC"
                                << "Delete1" << QString() << false << "BDEFG"
                                << "Delete 2 Items"
                                << "Drawings";
        QTest::newRow("delete notes") << "FG"
                                      << "Delete1" << QString() << false << "ABCDE"
                                      << "Delete 2 Items"
                                      << "Notes";
        // Each selected item passes the unselected one above it: B passes A, D passes C, which
        // gives B A D C E.
        QTest::newRow("move up, scattered") << "BD"
                                            << "MoveUp1" << QString() << false << "BADCEFG"
                                            << "Move 2 Items"
                                            << "BD";
        // B and C pass D together and keep their own order. Moved one at a time from the top, B
        // would merely change places with C.
        QTest::newRow("move down, a block") << "BC"
                                            << "MoveDown1" << QString() << false << "ADBCEFG"
                                            << "Move 2 Items"
                                            << "BC";
        // A has nothing above it, and B does not pass A because A is selected too; otherwise the
        // two would swap.
        QTest::newRow("move up at the top stays")
            << "AB"
            << "MoveUp1" << QString() << false << "ABCDEFG" << QString() << "AB";
        // Both copies go behind the last selected item, E, in the order of their originals, not
        // each behind its own: A B C D E, "A copy", "E copy", F G. The copies are then selected in
        // place of the originals.
        QTest::newRow("duplicate") << "AE"
                                   << "Duplicate1" << QString() << false << "ABCDEA copyE copyFG"
                                   << "Duplicate 2 Items"
                                   << "A copyE copy";
        QTest::newRow("dropped after an item") << "AB"
                                               << "drop"
                                               << "D" << true << "CDABEFG"
                                               << "Move 2 Items"
                                               << "AB";
        // The block goes to the front of its root and keeps its order: D E before A B C.
        QTest::newRow("dropped on their root") << "DE"
                                               << "drop"
                                               << "Drawings" << false << "DEABCFG"
                                               << "Move 2 Items"
                                               << "DE";
        // A target that is itself being moved gives no place to move to, so the drop is refused
        // and the selection stays.
        QTest::newRow("dropped on one of them") << "AC"
                                                << "drop"
                                                << "C" << false << "ABCDEFG" << QString() << "AC";
    }
    void commandsOnSeveral() {
        QFETCH(QString, selected);
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(bool, after);
        QFETCH(QString, expected);
        QFETCH(QString, step);
        QFETCH(QString, selectedAfter);
        TWindow w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(m_seven);
        selectNamed(w, selected);
        QCOMPARE(selectedLabels(w), selected);
        if (command == QLatin1String("drop")) {
            // Only the first selected item is handed over as the dragged one; the others must come
            // along because they are selected.
            const QModelIndex dragged = nodeNamed(w, selected.left(1));
            const QModelIndex onto =
                target == QLatin1String("Drawings") ? w.drawings() : nodeNamed(w, target);
            QCOMPARE(treeView(w)->CanDrop(dragged, onto), !step.isEmpty());
            treeView(w)->Dropped(dragged, onto, after);
        } else {
            w.action(qPrintable(command))->trigger();
        }
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(order(w), expected);
        QCOMPARE(treeDisagreement(w), QString());
        QCOMPARE(selectedLabels(w), selectedAfter);
        QCOMPARE(w.action("Undo1")->isEnabled(), !step.isEmpty());
        if (step.isEmpty())
            return;
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo ") + step);
        w.action("Undo1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDEFG"));
        QCOMPARE(treeDisagreement(w), QString());
        // After a single undo nothing is left to undo, which proves that the whole command was
        // recorded as one step.
        QVERIFY(!w.action("Undo1")->isEnabled()); // one step
        w.action("Redo1")->trigger();
        QCOMPARE(order(w), expected);
        QCOMPARE(treeDisagreement(w), QString());
    }

    // Export with several items selected writes those alone, numbered from 1,
    // each file as quillo-tool export writes it.
    void exportSelection() {
        const QString toolFolder = m_dir.filePath(QStringLiteral("tool-export-seven"));
        // The tool's export of the whole file is the reference for both halves of the test, so it
        // has to succeed first.
        QCOMPARE(RunTool({QStringLiteral("export"), m_seven, toolFolder}).exitCode, 0);
        const QMap<QString, QByteArray> tool = folderFiles(toolFolder);
        TWindow w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(m_seven);
        selectNamed(w, QStringLiteral("BD"));
        // The folder is set before the command is triggered, which takes it as the one chosen.
        w.dialogs.exportFolderAnswer = m_dir.filePath(QStringLiteral("window-export-b-d"));
        w.action("Export1")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        const QMap<QString, QByteArray> written = folderFiles(w.dialogs.exportFolderAnswer);
        QCOMPARE(written.keys(), QStringList({"001-B.png", "002-D.png", "index.json"}));
        // B is item 2 of the file but item 1 of the selection. The number is in the file's name
        // only, so the bytes must equal those the tool wrote under 002.
        QCOMPARE(written.value(QStringLiteral("001-B.png")), tool.value(QStringLiteral("002-B.png")));
        QCOMPARE(written.value(QStringLiteral("002-D.png")), tool.value(QStringLiteral("004-D.png")));
        const QJsonObject index =
            QJsonDocument::fromJson(written.value(QStringLiteral("index.json"))).object();
        const QJsonArray items = index.value(QStringLiteral("items")).toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("D"));
        // The index counts within the selection as well: D is the fourth item of the file but has
        // ordinal 2 here.
        QCOMPARE(items.at(1).toObject().value(QStringLiteral("ordinal")).toInt(), 2);
        QCOMPARE(items.at(1).toObject().value(QStringLiteral("file")).toString(),
                 QStringLiteral("002-D.png"));

        // One item selected: every item, as before.
        click(w, nodeNamed(w, QStringLiteral("B")));
        w.dialogs.exportFolderAnswer = m_dir.filePath(QStringLiteral("window-export-all"));
        w.action("Export1")->trigger();
        // The comparison takes in index.json, so the index of a full export must match the tool's
        // byte for byte.
        QCOMPARE(folderFiles(w.dialogs.exportFolderAnswer), tool);
    }

    void duplicate() {
        TWindow w;
        w.form.show();
        w.open(m_file);
        w.select(nodeNamed(w, QStringLiteral("B")));
        w.action("Duplicate1")->trigger();
        // The copy stands directly behind its original: B is entry 1 and "B copy" entry 2, before
        // C.
        QCOMPARE(order(w), QStringLiteral("ABB copyCDE"));
        QCOMPARE(w.db().TextAt(2), w.db().TextAt(1));
        QCOMPARE(label(w.current()), QStringLiteral("B copy"));
        QVERIFY(labelEditor(w)); // ready to rename
        // Escape closes the editor and keeps the name "B copy", so the undo below acts on the
        // duplicate alone and not on a rename.
        acceptLabel(labelEditor(w), Qt::Key_Escape);
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo Duplicate \"B\""));
        w.action("Undo1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDE"));

        // A drawing's copy has its picture; a long name is cut to the limit.
        w.select(nodeNamed(w, QStringLiteral("C")));
        // The name is set in the store directly, which makes no undo step. It has 15 characters;
        // with " copy" it would have 20, so nothing of the addition is left and the copy's name
        // equals the original's.
        w.db().SetNameAt(2, "Fifteen chars!!");
        w.action("Duplicate1")->trigger();
        QCOMPARE(QString::fromStdString(std::string(w.db().NameAt(3))), QStringLiteral("Fifteen chars!!"));
        QVERIFY(w.db().IsDrawingAt(3));
        QVERIFY(w.db().PictureAt(3) == w.db().PictureAt(2));
        QCOMPARE(treeDisagreement(w), QString());
    }

    // Find selects the next name holding the text, case-insensitive, across both roots, wrapping.
    void find() {
        TWindow w;
        w.open(m_file);
        QLabel *status = w.form.findChild<QLabel *>(QStringLiteral("FindStatus"));
        QVERIFY(status);
        // The tree lists A C E under Drawings, then B D under Notes. D is the last node, so a
        // search from it has to wrap to the top to reach A.
        w.select(nodeNamed(w, QStringLiteral("D")));
        w.dialogs.textAnswer = QStringLiteral("a");
        w.action("Find1")->trigger();
        QCOMPARE(label(w.current()), QStringLiteral("A")); // wrapped to the drawings
        w.action("FindNext1")->trigger();
        QCOMPARE(label(w.current()), QStringLiteral("A")); // the only match
        QVERIFY(status->text().isEmpty());

        w.dialogs.textAnswer = QStringLiteral("zz");
        w.action("Find1")->trigger();
        // A search without a match leaves the current item where it was.
        QCOMPARE(label(w.current()), QStringLiteral("A"));
        QCOMPARE(status->text(), QStringLiteral("No name holds \"zz\""));
        // The whole sentence shows in the strip, a longer search text too.
        w.dialogs.textAnswer = QStringLiteral("nomatch");
        w.action("Find1")->trigger();
        QCOMPARE(status->text(), QStringLiteral("No name holds \"nomatch\""));
        // The window is not shown in this test, so isVisible would be false in any case;
        // isVisibleTo tells whether the label would show along with the window.
        QVERIFY(status->isVisibleTo(&w.form));
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
        // One longer than the strip is shortened in its middle; the tool tip holds all of it.
        const QString long_ = QString(300, QLatin1Char('q'));
        w.dialogs.textAnswer = long_;
        w.action("Find1")->trigger();
        QVERIFY(status->text().startsWith(QStringLiteral("No name holds")));
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
        QCOMPARE(status->toolTip(), QStringLiteral("No name holds \"%1\"").arg(long_));

        // Across roots, in the tree's order: after E (a drawing) comes B (a note).
        w.select(nodeNamed(w, QStringLiteral("E")));
        // With B renamed to "be", two names hold an e in either case. From E the next node is
        // "be"; the search after that passes D, wraps over A and C, and comes back to E.
        w.db().SetNameAt(1, "be");
        w.dialogs.textAnswer = QStringLiteral("E");
        w.action("Find1")->trigger();
        QCOMPARE(label(w.current()), QStringLiteral("be"));
        w.action("FindNext1")->trigger();
        QCOMPARE(label(w.current()), QStringLiteral("E"));
    }

    // Resting the pointer on a drawing's row shows its picture at 1:1; a note's row shows nothing.
    void drawingInTheToolTip() {
        TWindow w;
        w.form.show();
        w.open(m_file);
        w.setExpanded(w.drawings(), true);
        w.setExpanded(w.notes(), true);
        // Sends the tool tip event straight to the viewport instead of waiting for the pointer to
        // rest. The event needs the position twice: within the viewport, to find the row, and on
        // the screen.
        const auto tipOver = [&w](const QModelIndex &node) {
            const QPoint at = w.tree()->visualRect(node).center();
            QHelpEvent help(QEvent::ToolTip, at, w.tree()->viewport()->mapToGlobal(at));
            QApplication::sendEvent(w.tree()->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QString tip = tipOver(nodeNamed(w, QStringLiteral("C")));
        // The picture is embedded in the tip's text as a base64 PNG. The test cuts it out and
        // decodes it again, so it checks what is displayed.
        const QRegularExpressionMatch png =
            QRegularExpression(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=]+)")).match(tip);
        QVERIFY2(png.hasMatch(), qPrintable(tip));
        const QImage shown = QImage::fromData(QByteArray::fromBase64(png.captured(1).toLatin1()), "PNG");
        QCOMPARE(shown.size(), QSize(160, 140));
        // Turned back into a drawing, the image must equal the stored one, which would fail if the
        // tip scaled or smoothed it. C is entry 2.
        QVERIFY(ImageToPicture(shown) == w.db().PictureAt(2));
        // The result is ignored, because the drawing's tip may still be up right after the event;
        // the next line waits for it to go.
        tipOver(nodeNamed(w, QStringLiteral("B")));
        QTRY_VERIFY(!QToolTip::isVisible()); // the tip goes after a moment, as tool tips do
    }

    // Export Picture and Export Text write the very files quillo-tool export writes.
    void exportOneItemAsTheToolDoes() {
        const QString folder = m_dir.filePath(QStringLiteral("exported"));
        const ToolRun run = RunTool({QStringLiteral("export"), m_file, folder});
        QCOMPARE(run.exitCode, 0);
        // The tool puts a number before each name, so the file is found by a pattern: "*-C.png"
        // matches 003-C.png.
        const auto toolFile = [&folder](const QString &pattern) {
            const QStringList found = QDir(folder).entryList({pattern}, QDir::Files);
            QFile file(QDir(folder).filePath(found.value(0)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
        };
        // The marker differs from the one in toolFile. If both files were absent, equal markers
        // would make the comparison pass.
        const auto windowFile = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("not written");
        };
        TWindow w;
        w.open(m_file);
        w.select(nodeNamed(w, QStringLiteral("C")));
        w.dialogs.itemFileAnswer = m_dir.filePath(QStringLiteral("C.png"));
        w.action("ExportPicture3")->trigger();
        QCOMPARE(w.dialogs.itemFileSuggestions.value(0), QStringLiteral("C.png"));
        QCOMPARE(windowFile(w.dialogs.itemFileAnswer), toolFile(QStringLiteral("*-C.png")));

        w.select(nodeNamed(w, QStringLiteral("B")));
        w.dialogs.itemFileAnswer = m_dir.filePath(QStringLiteral("B.txt"));
        w.action("ExportText2")->trigger();
        QCOMPARE(w.dialogs.itemFileSuggestions.value(1), QStringLiteral("B.txt"));
        QCOMPARE(windowFile(w.dialogs.itemFileAnswer), toolFile(QStringLiteral("*-B.txt")));
        // What is being typed is part of the text written.
        w.memo()->SetText(QStringLiteral("typed \u00E9"));
        w.action("ExportText2")->trigger();
        // The file is UTF-8, where the last letter takes two bytes.
        QCOMPARE(windowFile(w.dialogs.itemFileAnswer), QStringLiteral("typed \u00E9").toUtf8());
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    // File > Export writes what quillo-tool export writes; File > Import of that
    // folder adds what quillo-tool create makes of it, at the end, as one step.
    void exportAndImportAsTheToolDoes() {
        const QString toolFolder = m_dir.filePath(QStringLiteral("tool-export"));
        QCOMPARE(RunTool({QStringLiteral("export"), m_file, toolFolder}).exitCode, 0);
        TWindow w;
        w.open(m_file);
        w.dialogs.exportFolderAnswer = m_dir.filePath(QStringLiteral("window-export"));
        w.action("Export1")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        const QMap<QString, QByteArray> exported = folderFiles(toolFolder);
        QCOMPARE(exported.size(), 6); // five items and the index
        QCOMPARE(folderFiles(w.dialogs.exportFolderAnswer), exported);

        // Again into the same folder: asked first; No writes nothing.
        writeBytes(QDir(w.dialogs.exportFolderAnswer).filePath(exported.firstKey()), "changed");
        // The first exported file has just been altered. After the answer No the folder must still
        // differ from the tool's, and after Yes it must match again, so the files really are
        // written anew.
        w.dialogs.confirmAnswer = false;
        w.action("Export1")->trigger();
        QCOMPARE(w.dialogs.confirms.size(), 1);
        QVERIFY(folderFiles(w.dialogs.exportFolderAnswer) != exported);
        w.dialogs.confirmAnswer = true;
        w.action("Export1")->trigger();
        QCOMPARE(folderFiles(w.dialogs.exportFolderAnswer), exported);

        // The folder comes back in by its index, after the five items.
        const QString created = m_dir.filePath(QStringLiteral("created.pdb"));
        // The tool builds a model from the same folder the window imports next; that model is the
        // reference for the imported entries.
        QCOMPARE(RunTool({QStringLiteral("create"), QStringLiteral("--kind"), QStringLiteral("3"), created,
                          toolFolder})
                     .exitCode,
                 0);
        // The index file is picked here, not the folder, and it stands for all the items it lists.
        w.dialogs.importAnswer = {QDir(toolFolder).filePath(QStringLiteral("index.json"))};
        w.action("Import1")->trigger();
        QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(QLatin1Char('\n'))));
        QVERIFY(w.dialogs.pictureChoicesOffered.isEmpty()); // an export's pictures need no choice
        // Entries 0 to 4 are those of the opened file, so the comparison starts at 5, the first
        // imported one.
        QCOMPARE(entriesDiffer(w.db(), 5, LoadModel(created)), QString());
        QCOMPARE(order(w), QStringLiteral("ABCDEABCDE"));
        QCOMPARE(treeDisagreement(w), QString());
        QCOMPARE(label(w.current()), QStringLiteral("A")); // the first imported
        QCOMPARE(w.db().EntryIndex(), 5);
        // text() includes the & that marks the menu's shortcut letter, unlike the tool tip checked
        // in other tests.
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo Import 5 Items"));
        w.action("Undo1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDE"));
        QCOMPARE(treeDisagreement(w), QString());
        QVERIFY(!w.form.isWindowModified());
        w.action("Redo1")->trigger();
        QCOMPARE(entriesDiffer(w.db(), 5, LoadModel(created)), QString());
        QCOMPARE(treeDisagreement(w), QString());
    }

    // Undo of an import selects the root of the first item imported, which
    // may be a note before drawings.
    void undoneImportSelectsTheRootOfItsFirstItem_data() {
        QTest::addColumn<bool>("noteFirst");
        QTest::newRow("a picture, then a text") << false;
        QTest::newRow("a text, then a picture") << true;
    }
    void undoneImportSelectsTheRootOfItsFirstItem() {
        QFETCH(bool, noteFirst);
        // Both files have the base name "first", which becomes the item's name. The expected order
        // therefore reads the same for both rows, and only the selected root tells them apart.
        const QString picture = savePng(m_dir.filePath(QStringLiteral("first.png")), widePicture());
        const QString text = m_dir.filePath(QStringLiteral("first.txt"));
        writeBytes(text, "text");
        TWindow w;
        w.open(m_file);
        // The items are added in the order of this list, so its first file decides which root the
        // undo selects.
        w.dialogs.importAnswer = noteFirst ? QStringList{text, picture} : QStringList{picture, text};
        w.action("Import1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDEfirstfirst"));
        w.action("Undo1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDE"));
        QCOMPARE(w.current(), noteFirst ? w.notes() : w.drawings());
        QCOMPARE(treeDisagreement(w), QString());
    }

    // Pictures become drawings as create's --fit and --dither make them, with
    // the choice asked once and remembered; a text file becomes a note.
    void importPicturesAsChosen() {
        const QString wide = savePng(m_dir.filePath(QStringLiteral("wide ramp.png")), widePicture());
        const QString note = m_dir.filePath(QStringLiteral("a note.txt"));
        // The accented letter and the CR LF line end check that the window converts a text just as
        // the tool does.
        writeBytes(note, QStringLiteral("caf\u00E9\r\nline").toUtf8());
        const QString created = m_dir.filePath(QStringLiteral("chosen.pdb"));
        QCOMPARE(RunTool({QStringLiteral("create"), QStringLiteral("--kind"), QStringLiteral("3"),
                          QStringLiteral("--fit"), QStringLiteral("inside"), QStringLiteral("--dither"),
                          QStringLiteral("floyd"), created, wide, note})
                     .exitCode,
                 0);
        // No file is opened, so the document starts empty and the comparison with the tool's model
        // runs from entry 0.
        TWindow w;
        w.dialogs.importAnswer = {wide, note};
        w.dialogs.pictureChoiceAnswer = TPictureChoice{TPlacement::Inside, TDitherMethod::FloydSteinberg};
        w.action("Import1")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(entriesDiffer(w.db(), 0, LoadModel(created)), QString());
        QCOMPARE(FromAnsi(w.db().NameAt(0)), QStringLiteral("wide ramp"));
        // Two files were given but only one choice was offered: the note needs none, and the
        // question is asked once for the import.
        QCOMPARE(w.dialogs.pictureChoicesOffered.size(), 1);
        QVERIFY(w.dialogs.pictureChoicesOffered.first() == TPictureChoice{}); // Paste's rule at first
        QVERIFY(w.form.isWindowModified());

        // The next import offers the last choice; cancelling it adds nothing.
        w.dialogs.pictureChoiceAnswer = std::nullopt;
        // The same two files are still set as the answer, so it is only the cancelled choice that
        // keeps them out, and the count stays at 2.
        w.action("Import1")->trigger();
        QCOMPARE(w.dialogs.pictureChoicesOffered.size(), 2);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument in two.
        QVERIFY((w.dialogs.pictureChoicesOffered.last() ==
                 TPictureChoice{TPlacement::Inside, TDitherMethod::FloydSteinberg}));
        QCOMPARE(w.db().Entries().size(), std::size_t{2});
    }

    // What cannot be read is named in one message and adds nothing; the rest
    // is imported. A folder is taken whole or not at all.
    void importListsWhatCannotBeRead() {
        const QString good = savePng(m_dir.filePath(QStringLiteral("good.png")), widePicture());
        const QString garbage = m_dir.filePath(QStringLiteral("garbage.png"));
        writeBytes(garbage, "no picture at all");
        const QString latin1 = m_dir.filePath(QStringLiteral("latin1.txt"));
        // The byte E9 at the end of the text is not valid UTF-8, so the file cannot be read as a
        // text.
        writeBytes(latin1, "caf\xE9");
        const QString folder = m_dir.filePath(QStringLiteral("half-export"));
        QCOMPARE(RunTool({QStringLiteral("export"), m_file, folder}).exitCode, 0);
        // The index still lists D, whose text is now gone. That one gap must keep out the whole
        // folder, the four other items included.
        QVERIFY(QFile::remove(
            QDir(folder).filePath(QDir(folder).entryList({QStringLiteral("*-D.txt")}).value(0))));
        const QString missing = m_dir.filePath(QStringLiteral("missing.png"));

        TWindow w;
        w.open(m_file);
        // The one good file stands between bad ones, so the import has to go on after a failure
        // and still reach the later files.
        w.dialogs.importAnswer = {garbage, good, latin1, folder, missing};
        w.action("Import1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDEgood"));
        QCOMPARE(w.dialogs.errors.size(), 1);
        const QString message = w.dialogs.errors.first();
        QVERIFY2(message.startsWith(QStringLiteral("Not imported:")), qPrintable(message));
        for (const QString &path : {garbage, latin1, folder, missing})
            QVERIFY2(message.contains(path), qPrintable(message));
        // The colon ties the check to an entry of the list, in which a path is followed by its
        // reason.
        QVERIFY(!message.contains(good + QLatin1Char(':')));
        // A single imported item is named in the step, while several are counted, as in "Import 5
        // Items".
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo Import \"good\""));

        // Nothing readable: nothing added, no step.
        w.dialogs.errors.clear();
        w.dialogs.importAnswer = {garbage};
        w.action("Import1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDEgood"));
        QCOMPARE(w.dialogs.errors.size(), 1);
        // The failed import added no step of its own, so the one on top is still that of the
        // earlier import.
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo Import \"good\""));
    }

    // The items to import are counted with those already in the document,
    // before any file is read (none of these exists): a model file holds at
    // most 65 535. An index's names are cut to the 16 characters a name field
    // holds.
    void importCountsAndCutsAsTheDocumentHolds() {
        TWindow w;
        w.open(m_file);
        const QString missing = m_dir.filePath(QStringLiteral("not-there.png"));
        // With 5 items in the document there is room for 65 530 more. The list holds 65 531, one
        // too many, which is the smallest number that must be refused.
        w.dialogs.importAnswer = QStringList(65'535 - 5 + 1, missing);
        w.dialogs.pictureChoiceAnswer = TPictureChoice{};
        w.action("Import1")->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY2(w.dialogs.errors.first().contains(
                     QStringLiteral("65531 files are given; with the items already there (5) that is more")),
                 qPrintable(w.dialogs.errors.first().left(500)));
        QCOMPARE(order(w), QStringLiteral("ABCDE"));

        const QString folder = m_dir.filePath(QStringLiteral("long-names"));
        QVERIFY(QDir().mkpath(folder));
        writeBytes(QDir(folder).filePath(QStringLiteral("001-n.txt")), "text");
        QJsonArray items;
        // Both items point to the same text file, so only their names differ: one a little too
        // long, the other a million characters.
        for (const QString &name : {QStringLiteral("A name of far more than fifteen characters"),
                                    QString(1'000'000, QLatin1Char('y'))})
            items.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("note")},
                                     {QStringLiteral("name"), name},
                                     {QStringLiteral("file"), QStringLiteral("001-n.txt")}});
        writeBytes(QDir(folder).filePath(QStringLiteral("index.json")),
                   QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson());
        w.dialogs.errors.clear();
        w.dialogs.importAnswer = {folder};
        w.action("Import1")->trigger();
        QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(QLatin1Char('\n'))));
        // "A name of far mo" is exactly 16 characters with its spaces, and the second name is cut
        // to 16 letters y.
        QCOMPARE(order(w), QStringLiteral("ABCDEA name of far mo") + QString(16, QLatin1Char('y')));
        QCOMPARE(treeDisagreement(w), QString());
    }

    // Pictures and texts dropped on the window are imported; a model file
    // dropped alone still opens.
    void dropFiles() {
        const QString picture = savePng(m_dir.filePath(QStringLiteral("dropped.png")), widePicture());
        const QString text = m_dir.filePath(QStringLiteral("dropped.txt"));
        writeBytes(text, "dropped text");
        // Plays a drag in two steps, as the desktop does: the drop is sent only if the window
        // accepted the enter. The result tells whether it did.
        const auto drop = [](TWindow &w, const QStringList &paths) {
            QList<QUrl> urls;
            for (const QString &path : paths)
                urls << QUrl::fromLocalFile(path);
            // Both events hold only a pointer to the data, so it has to live until the second one
            // has been handled.
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.form, &enter);
            if (!enter.isAccepted())
                return false;
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.form, &dropped);
            return true;
        };
        TWindow w;
        w.open(m_file);
        QVERIFY(drop(w, {picture, text}));
        QCOMPARE(order(w), QStringLiteral("ABCDEdroppeddropped"));
        // The picture is entry 5 and the text entry 6, in the order they were dropped.
        QCOMPARE(w.db().TextAt(6), "dropped text");
        QVERIFY(w.dialogs.confirms.isEmpty()); // the document stays
        QCOMPARE(treeDisagreement(w), QString());
        // The refusal already comes at the enter, so no drop is sent and the document stays as it
        // was.
        QVERIFY(!drop(w, {picture, m_file})); // a model file opens alone
        QCOMPARE(order(w), QStringLiteral("ABCDEdroppeddropped"));
        QVERIFY(drop(w, {m_file}));
        // The import above left the document modified, which is why opening another file asks
        // first. The dropped texts brought no question, so this is the first one.
        QCOMPARE(w.dialogs.confirms.size(), 1); // the discard question of an open
        QCOMPARE(order(w), QStringLiteral("ABCDE"));
    }

private:
    // Holds the files the tests write; the folder and its contents are removed with the test
    // object.
    QTemporaryDir m_dir;
    QString m_file;
    QString m_seven;
};

// Creates the QApplication that windows need before the test object runs. The moc file is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestOrganise)
#include "tst_organise.moc"
