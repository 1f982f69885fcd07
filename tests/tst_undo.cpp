// Undo and Redo: each command one step that puts its item back as it was,
// the menu naming the step, and the history against the file.

#include "EditorFixture.h"
#include "ItemChecks.h"
#include "ModelWriter.h"
#include "PictureImage.h"
#include "TreeView.h"
#include "UndoHistory.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

constexpr std::uint32_t SomeTime = 3'900'000'000u;

// The document as a file would hold it, with a fixed name and time.
Bytes fileOf(TQuilloDrawingDB &db) {
    return WriteModel(db, db.FileKind(), "undo", SomeTime);
}

QClipboard *clipboard() {
    return QGuiApplication::clipboard();
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // Written by our own writer, so that a document put back as it was
        // gives the same bytes again.
        TQuilloDrawingDB db = StoreOf("DNDND");
        db.SetFileKind(fkModels);
        m_file = m_dir.filePath(QStringLiteral("undo.pdb"));
        m_bytes = fileOf(db);
        QVERIFY(WriteFile(m_file.toStdString(), m_bytes));
    }

    // Items A (drawing), B (note), C (drawing), D (note), E (drawing).
    void undoPutsTheItemBack_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("selectedAfterUndo");
        QTest::newRow("delete a drawing") << "C"
                                          << "delete"
                                          << "Delete \"C\""
                                          << "C";
        QTest::newRow("delete a note") << "D"
                                       << "delete"
                                       << "Delete \"D\""
                                       << "D";
        QTest::newRow("delete a note being typed in") << "B"
                                                      << "type, delete"
                                                      << "Edit \"B\""
                                                      << "B";
        QTest::newRow("rename") << "E"
                                << "rename"
                                << "Rename \"E\""
                                << "E";
        QTest::newRow("cut a drawing") << "A"
                                       << "cut"
                                       << "Cut \"A\""
                                       << "A";
        QTest::newRow("cut a note") << "B"
                                    << "cut"
                                    << "Cut \"B\""
                                    << "B";
        QTest::newRow("paste a picture") << "C"
                                         << "paste picture"
                                         << "Paste \"C\""
                                         << "C";
        QTest::newRow("paste a text") << "D"
                                      << "paste text"
                                      << "Paste \"D\""
                                      << "D";
        QTest::newRow("typing") << "B"
                                << "type, select"
                                << "Edit \"B\""
                                << "B";
        QTest::newRow("new drawing") << "A"
                                     << "new drawing"
                                     << "New Drawing"
                                     << "Drawings";
        QTest::newRow("new note") << "B"
                                  << "new note"
                                  << "New Note"
                                  << "Notes";
    }
    void undoPutsTheItemBack() {
        QFETCH(QString, item);
        QFETCH(QString, command);
        QFETCH(QString, step);
        QFETCH(QString, selectedAfterUndo);
        TWindow w;
        w.open(m_file);
        w.setExpanded(w.drawings(), false);
        w.setExpanded(w.notes(), false);
        QVERIFY(!w.action("Undo1")->isEnabled());
        // Paste is offered for what the clipboard holds when the item is selected.
        if (command == QLatin1String("paste picture"))
            clipboard()->setImage(PictureToImage(PatternPicture(9)));
        if (command == QLatin1String("paste text"))
            clipboard()->setText(QStringLiteral("pasted"));
        w.select(nodeNamed(w, item));

        if (command.startsWith(QLatin1String("type"))) {
            w.memo()->SetText(QStringLiteral("typed\nlines"));
            w.memo()->document()->setModified(true);
        }
        if (command.endsWith(QLatin1String("delete"))) {
            w.action("sbDelete")->trigger();
        } else if (command == QLatin1String("rename")) {
            w.action("Rename1")->trigger();
            QLineEdit *editor = labelEditor(w);
            QVERIFY(editor);
            editor->setText(QStringLiteral("Renamed"));
            acceptLabel(editor, Qt::Key_Return);
        } else if (command == QLatin1String("cut")) {
            w.action("sbCut")->trigger();
        } else if (command.startsWith(QLatin1String("paste"))) {
            QVERIFY(w.action("sbPaste")->isEnabled());
            w.action("sbPaste")->trigger();
        } else if (command == QLatin1String("type, select")) {
            w.select(w.drawings());
        } else {
            w.action(command == QLatin1String("new drawing") ? "sbNewPic" : "sbNewNote")->trigger();
        }
        QVERIFY(w.dialogs.errors.isEmpty());
        const Bytes changed = fileOf(w.db());
        QVERIFY(changed != m_bytes);
        QVERIFY(w.form.isWindowModified());

        // The menu and the tool tip name the step.
        QAction *undo = w.action("Undo1");
        QAction *redo = w.action("Redo1");
        if (command == QLatin1String("type, delete")) {
            // The typing is a step of its own, and comes back with the note.
            QCOMPARE(undo->toolTip(), QStringLiteral("Undo Delete \"B\""));
            undo->trigger();
            QCOMPARE(label(w.current()), QStringLiteral("B"));
            QCOMPARE(w.memo()->Text(), QStringLiteral("typed\nlines"));
        }
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo ") + step);
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo ") + step);
        QCOMPARE(redo->isEnabled(), command == QLatin1String("type, delete"));

        undo->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(fileOf(w.db()), m_bytes);
        QVERIFY(!w.form.isWindowModified());
        QVERIFY(!undo->isEnabled());
        QCOMPARE(redo->toolTip(), QStringLiteral("Redo ") + step);
        QCOMPARE(treeDisagreement(w), QString());
        // The item is back in its place and selected, its root open.
        const QModelIndex selected = w.current();
        QVERIFY(selected.isValid());
        QCOMPARE(label(selected), selectedAfterUndo);
        if (selected.parent().isValid()) {
            QVERIFY(w.expanded(selected.parent()));
            QCOMPARE(w.form.EditIndex(), w.nodeIndex(selected));
            if (w.db().IsDrawingAt(w.form.EditIndex()))
                QVERIFY(ImageToPicture(w.image()->Picture()) == w.db().PictureAt(w.form.EditIndex()));
            else
                QCOMPARE(w.memo()->Text(), InsertCRs(FromAnsi(w.db().TextAt(w.form.EditIndex()))));
        }

        redo->trigger();
        if (command == QLatin1String("type, delete"))
            redo->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(fileOf(w.db()), changed);
        QVERIFY(w.form.isWindowModified());
        QCOMPARE(treeDisagreement(w), QString());
    }

    // Undoing to the file that was saved clears the changed mark; a save in
    // the middle of the history moves that place.
    void changedMarkFollowsTheHistory() {
        TWindow w;
        w.open(m_file);
        QAction *undo = w.action("Undo1");
        QAction *redo = w.action("Redo1");
        w.select(nodeNamed(w, QStringLiteral("A")));
        w.action("sbDelete")->trigger();
        w.action("sbNewNote")->trigger();
        QVERIFY(w.form.isWindowModified());
        undo->trigger();
        QVERIFY(w.form.isWindowModified());
        undo->trigger();
        QVERIFY(!w.form.isWindowModified());
        redo->trigger();
        QVERIFY(w.form.isWindowModified());
        // Saved after the delete: that is the file now.
        const QString copy = m_dir.filePath(QStringLiteral("changed.pdb"));
        QVERIFY(QFile::copy(m_file, copy));
        w.open(copy);
        w.select(nodeNamed(w, QStringLiteral("A")));
        w.action("sbDelete")->trigger();
        w.action("sbSave")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QVERIFY(!w.form.isWindowModified());
        QVERIFY(undo->isEnabled()); // a save keeps the history
        undo->trigger();
        QVERIFY(w.form.isWindowModified());
        redo->trigger();
        QVERIFY(!w.form.isWindowModified());
        // A new step after an undo leaves the saved state out of reach.
        undo->trigger();
        w.action("sbNewPic")->trigger();
        QVERIFY(w.form.isWindowModified());
        QVERIFY(!redo->isEnabled());
    }

    // The history keeps its steps within its budget: the oldest go first, the
    // kept ones still undo, and the changed mark follows the saved file while
    // its place is kept, and stays once that place is gone.
    void historyKeepsWithinItsBudget() {
        const QString copy = m_dir.filePath(QStringLiteral("budget.pdb"));
        QVERIFY(QFile::copy(m_file, copy));
        TWindow w;
        w.open(copy);
        auto *history = w.form.findChild<TUndoHistory *>(QStringLiteral("UndoHistory"));
        QVERIFY(history);
        QAction *undo = w.action("Undo1");
        QAction *redo = w.action("Redo1");
        // Each edit keeps a long note twice, so a few steps fill a small budget.
        const auto textOf = [](int edit) { return QString(20000, QLatin1Char(char('a' + edit))); };
        const auto edit = [&w, &textOf](int k) {
            w.select(nodeNamed(w, QStringLiteral("B")));
            w.memo()->SetText(textOf(k));
            w.memo()->document()->setModified(true);
            w.select(w.notes()); // the typing becomes a step
        };
        const auto noteB = [&w] { return FromAnsi(w.db().TextAt(1)); };

        edit(1); // from the file's short text
        w.action("sbSave")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        const std::size_t firstStep = history->Bytes();
        edit(2);
        // Room for two steps from one long text to another, not for three.
        history->SetBudget((history->Bytes() - firstStep) * 9 / 4);
        QCOMPARE(history->Count(), 2);
        edit(3); // the first step goes; the saved file is the place before edit 2
        QCOMPARE(history->Count(), 2);
        QVERIFY(history->Bytes() <= history->Budget());
        QVERIFY(w.form.isWindowModified());
        undo->trigger();
        QCOMPARE(noteB(), textOf(2));
        QVERIFY(w.form.isWindowModified());
        undo->trigger();
        QCOMPARE(noteB(), textOf(1));
        QVERIFY(!w.form.isWindowModified()); // back at the saved file
        QVERIFY(!undo->isEnabled());
        redo->trigger();
        redo->trigger();
        QCOMPARE(noteB(), textOf(3));

        edit(4); // the saved file's place is gone now
        QCOMPARE(history->Count(), 2);
        undo->trigger();
        undo->trigger();
        QCOMPARE(noteB(), textOf(2));
        QVERIFY(!undo->isEnabled());
        QVERIFY(w.form.isWindowModified());
        redo->trigger();
        redo->trigger();
        QCOMPARE(noteB(), textOf(4));
        QVERIFY(w.form.isWindowModified());

        // A step larger than the whole budget is kept alone, so it can still be undone.
        history->SetBudget(0);
        QCOMPARE(history->Count(), 1);
        undo->trigger();
        QCOMPARE(noteB(), textOf(3));
        QCOMPARE(treeDisagreement(w), QString());
    }

    // Open, New File and Save As under another name begin a new history.
    void anotherDocumentBeginsANewHistory_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("open") << "open";
        QTest::newRow("new file") << "new file";
        QTest::newRow("save as") << "save as";
        QTest::newRow("failed open") << "failed open";
    }
    void anotherDocumentBeginsANewHistory() {
        QFETCH(QString, command);
        TWindow w;
        w.open(m_file);
        w.select(nodeNamed(w, QStringLiteral("B")));
        w.action("sbDelete")->trigger();
        QVERIFY(w.action("Undo1")->isEnabled());
        if (command == QLatin1String("open")) {
            w.open(m_file);
        } else if (command == QLatin1String("failed open")) {
            w.open(m_dir.filePath(QStringLiteral("missing.pdb")));
            QCOMPARE(w.dialogs.errors.size(), 1);
        } else if (command == QLatin1String("new file")) {
            w.action("sbNewFile")->trigger();
        } else {
            w.dialogs.saveAnswers << m_dir.filePath(QStringLiteral("saved-as.pdb"));
            w.action("SaveAs1")->trigger();
        }
        QVERIFY(!w.action("Undo1")->isEnabled());
        QVERIFY(!w.action("Redo1")->isEnabled());
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("&Undo"));
        QVERIFY(!w.form.isWindowModified());
    }

    // In the note editor the undo keys undo typing; elsewhere they undo steps.
    void undoKeysInTheNoteEditor() {
        TWindow w;
        w.form.show();
        QApplication::setActiveWindow(&w.form);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.open(m_file);
        w.select(nodeNamed(w, QStringLiteral("B")));
        w.action("sbCut")->trigger(); // one step to undo
        const Bytes cut = fileOf(w.db());
        w.memo()->setFocus();
        QTest::keyClicks(w.memo(), QStringLiteral("xy"));
        QCOMPARE(w.memo()->Text(), QStringLiteral("xy"));
        QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.memo()->Text(), QString());
        QTest::keyClick(w.memo(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.memo()->Text(), QStringLiteral("xy"));
        QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.memo()->Text(), QStringLiteral("xy"));
        QCOMPARE(fileOf(w.db()), cut); // the document's steps are untouched

        // In the tree, Ctrl+Z first records the typing, then undoes it; the next undoes the cut.
        w.tree()->setFocus();
        QTest::keyClick(w.tree(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fileOf(w.db()), cut);
        QCOMPARE(w.memo()->Text(), QString());
        QTest::keyClick(w.tree(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fileOf(w.db()), m_bytes);
        QTest::keyClick(w.tree(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(fileOf(w.db()), cut);
        QTest::keyClick(w.tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.memo()->Text(), QStringLiteral("xy"));
    }

    // Any run of commands, undone to the start, gives the opened file's bytes
    // again; redone, the document as it was before the undos. After every
    // step the tree's rows are the store's items, each root's in order, and
    // the item model passes Qt's checks; the tree is never built anew.
    void randomCommandsUndoneAndRedone() {
        // Of the same name, which the file holds.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("random")));
        const QString path = m_dir.filePath(QStringLiteral("random/undo.pdb"));
        QVERIFY(QFile::copy(m_file, path));
        TWindow w;
        w.form.show();
        w.open(path);
        QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(w.model(), &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy layouts(w.model(), &QAbstractItemModel::layoutAboutToBeChanged);
        auto *tree = static_cast<TTreeView *>(w.tree());
        QRandomGenerator random(20261215);
        const auto check = [&w](int step, const QString &what) {
            QVERIFY2(
                w.dialogs.errors.isEmpty(),
                qPrintable(
                    QStringLiteral("step %1 (%2): %3").arg(step).arg(what, w.dialogs.errors.join(u' '))));
            const QString problem = treeDisagreement(w);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(what, problem)));
        };
        for (int step = 0; step < 600; ++step) {
            const int choice = int(random.bounded(16));
            QString what;
            if (choice == 15) {
                // Dragged onto any node: a drop the tree allows lands before or after it.
                const QList<QModelIndex> nodes = allNodes(w);
                const QModelIndex target = nodes.at(int(random.bounded(int(nodes.size()))));
                const bool after = random.bounded(2) == 0;
                what = QStringLiteral("drop %1 %2 %3")
                           .arg(label(w.current()),
                                after ? QStringLiteral("after") : QStringLiteral("before"), label(target));
                if (tree->CanDrop(w.current(), target))
                    tree->Dropped(w.current(), target, after);
            } else if (choice >= 12) {
                const char *const organise[] = {"MoveUp1", "MoveDown1", "Duplicate1"};
                what = QString::fromLatin1(organise[choice - 12]);
                if (w.action(organise[choice - 12])->isEnabled())
                    w.action(organise[choice - 12])->trigger();
            } else if (choice < 5) {
                const char *const commands[] = {"sbNewPic", "sbNewNote", "sbDelete", "sbCut", "Undo1"};
                what = QString::fromLatin1(commands[choice]);
                if (w.action(commands[choice])->isEnabled())
                    w.action(commands[choice])->trigger();
            } else if (choice == 5) {
                what = QStringLiteral("redo");
                w.action("Redo1")->trigger();
            } else if (choice == 6) {
                what = QStringLiteral("select");
                const QList<QModelIndex> nodes = allNodes(w);
                w.select(nodes.at(int(random.bounded(int(nodes.size())))));
            } else if (choice == 7) {
                what = QStringLiteral("type");
                if (w.memoShown() && w.form.EditIndex() >= 0) {
                    w.memo()->SetText(QStringLiteral("text %1").arg(step));
                    w.memo()->document()->setModified(true);
                }
            } else if (choice == 8) {
                what = QStringLiteral("rename");
                w.action("Rename1")->trigger();
                if (QLineEdit *editor = labelEditor(w)) {
                    editor->setText(QStringLiteral("name %1").arg(step));
                    acceptLabel(editor, Qt::Key_Return);
                }
            } else if (choice == 9) {
                what = QStringLiteral("paste picture");
                clipboard()->setImage(PictureToImage(PatternPicture(step % 11 + 1)));
                if (w.action("sbPaste")->isEnabled())
                    w.action("sbPaste")->trigger();
            } else if (choice == 10) {
                what = QStringLiteral("paste text");
                clipboard()->setText(QStringLiteral("pasted %1").arg(step));
                if (w.action("sbPaste")->isEnabled())
                    w.action("sbPaste")->trigger();
            } else {
                what = QStringLiteral("undo twice");
                w.action("Undo1")->trigger();
                w.action("Undo1")->trigger();
            }
            QCoreApplication::processEvents();
            check(step, what);
        }
        // What is typed reaches the store when the selection moves; steps the
        // run left undone are redone, so that the history ends here.
        w.select(w.drawings());
        while (w.action("Redo1")->isEnabled())
            w.action("Redo1")->trigger();
        const Bytes before = fileOf(w.db());

        int undone = 0;
        while (w.action("Undo1")->isEnabled()) {
            w.action("Undo1")->trigger();
            check(undone++, QStringLiteral("undo all"));
        }
        QVERIFY(undone > 0);
        QCOMPARE(fileOf(w.db()), m_bytes);
        QVERIFY(!w.form.isWindowModified());
        // Saved back, the file is byte for byte what was opened (but for its dates).
        w.action("sbSave")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray bytes = saved.readAll();
        const QByteArray opened(reinterpret_cast<const char *>(m_bytes.data()), qsizetype(m_bytes.size()));
        QCOMPARE(bytes.size(), opened.size());
        bytes.replace(36, 8, opened.mid(36, 8)); // creation and modification dates
        QCOMPARE(bytes, opened);

        int redone = 0;
        while (w.action("Redo1")->isEnabled()) {
            w.action("Redo1")->trigger();
            check(redone++, QStringLiteral("redo all"));
        }
        QCOMPARE(redone, undone);
        QCOMPARE(fileOf(w.db()), before);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(layouts.count(), 0);
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
    Bytes m_bytes;
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
