// New File, Save, Save As and Exit: what is written where, what is asked, and
// that a failed save leaves the file on disk as it was.

#include "EditorFixture.h"
#include "ToolProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Kind 1: a drawing with a name longer than 16 characters and a header value.
Bytes drawingDatabase() {
    // The file holds one record. Its 19-character name, its header value of -7 and its picture let
    // tests check what a save keeps or cuts.
    Bytes file = PdbHeader("G010G201", 1);
    AppendKind1Header(file, -7, 1);
    AppendZeroTerminated(file, "A long drawing name");
    AppendPicture(file, PatternPicture(2));
    return file;
}

// Yields an empty array when the file cannot be opened, so a missing file and an empty one compare
// equal.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// All tests share one temporary folder, and files other than the two handled in init() stay there
// from test to test. A test that checks whether some other file exists has to clear it first.
class TestSave : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The environment change applies to the whole process and must
    // come before the first TWindow is built, so that settings kept under the XDG config folder
    // land in the temporary folder.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    }
    // Runs before every test and every data row, so a row that overwrites mixed.pdb cannot
    // influence the next one.
    void init() {
        m_mixed = m_dir.filePath(QStringLiteral("mixed.pdb"));
        // Gives two entries: index 0 is a drawing, index 1 is a note whose text is "text of B".
        // Later checks on counts and indexes rely on this order.
        QVERIFY(WriteFile(m_mixed.toStdString(), MixedModelFile("DN")));
        m_other = m_dir.filePath(QStringLiteral("other.pdb"));
        // The result is ignored because the file is often absent. Removing it means that finding
        // it later proves the current row wrote it.
        QFile::remove(m_other);
    }

    // Which command writes where, and when the save dialog is asked.
    void saveOrSaveAs_data() {
        // "document" selects how the window is prepared, "asks" whether the save dialog must
        // appear, and "kind" the file kind expected both in memory and on disk afterwards.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<int>("kind");
        // Both commands must behave alike, so the four situations are repeated for each, giving
        // eight rows; Save As adds a ninth.
        for (const char *command : {"sbSave", "Save2"}) {
            QTest::addRow("%s-opened-file-written-back", command) << "opened" << command << false << 3;
            QTest::addRow("%s-new-document-asks", command) << "new" << command << true << 3;
            // The bytes are the same as for the kind-changes rows, but here no note is added. The
            // kind stays 1 and the file name alone has to bring up the dialog.
            QTest::addRow("%s-built-in-file-asks", command) << "built-in" << command << true << 1;
            QTest::addRow("%s-kind-changes-asks", command) << "kind-changes" << command << true << 3;
        }
        QTest::addRow("save-as-always-asks") << "opened"
                                             << "SaveAs1" << true << 3;
    }
    // Prepares the document, triggers the command, then compares three things: the number of
    // dialogs, the path the store now points to, and the file read back from disk.
    void saveOrSaveAs() {
        QFETCH(QString, document);
        QFETCH(QString, command);
        QFETCH(bool, asks);
        QFETCH(int, kind);
        TWindow w;
        // For a new document this file is not opened; it merely serves as a bystander that must
        // not change.
        QString source = m_mixed;
        if (document == QLatin1String("built-in")) {
            source = m_dir.filePath(QStringLiteral("QuilloDrawingDB.pdb"));
            QVERIFY(WriteFile(source.toStdString(), drawingDatabase()));
        } else if (document == QLatin1String("kind-changes")) {
            source = m_dir.filePath(QStringLiteral("drawings.pdb"));
            QVERIFY(WriteFile(source.toStdString(), drawingDatabase()));
        }
        if (document != QLatin1String("new"))
            w.open(source);
        if (document == QLatin1String("kind-changes") || document == QLatin1String("new"))
            w.action("sbNewNote")->trigger(); // a note: kind 1 cannot hold it
        // Taken after the note was added but before the command, so a difference later can come
        // only from the save.
        const QByteArray before = readAll(source);
        // The kind-changes rows need this: moving the 19-character name to kind 3 raises the
        // question about cut names, and a refusal would end the save.
        w.dialogs.confirmAnswer = true;
        // Queued for every row. Where no dialog is expected it stays unused, and the path count
        // below shows that.
        w.dialogs.saveAnswers = {m_other};
        w.action(command.toLatin1().constData())->trigger();
        QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(u' ')));
        QCOMPARE(w.dialogs.saveInitialPaths.size(), asks ? 1 : 0);
        const QString written = asks ? m_other : source;
        // A save to a new path also moves the document there: the store must name the file just
        // written, not the one opened.
        QCOMPARE(w.db().InputFile(), written.toStdString());
        QCOMPARE(int(w.db().FileKind()), kind);
        // Reading the file again checks what reached the disk rather than what the window still
        // holds in memory.
        const TQuilloDrawingDB back = LoadModel(written);
        QCOMPARE(int(back.FileKind()), kind);
        QCOMPARE(back.Entries().size(), w.db().Entries().size());
        if (asks)
            QCOMPARE(readAll(source), before); // the opened file is untouched
    }

    void builtInNameRefusedInTheDialog() {
        TWindow w;
        w.action("sbNewPic")->trigger();
        // Answers are used in order: the first is refused with a message, the second accepted. The
        // odd letter case shows that the refusal does not depend on one exact spelling.
        w.dialogs.saveAnswers = {m_dir.filePath(QStringLiteral("quillonotemodeldb.PDB")), m_other};
        w.action("SaveAs1")->trigger();
        QCOMPARE(w.dialogs.informs.size(), 1);
        QVERIFY(w.dialogs.informs.first().contains(QStringLiteral("quillonotemodeldb.PDB")));
        QCOMPARE(w.dialogs.saveInitialPaths.size(), 2); // the dialog came back
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("quillonotemodeldb.PDB"))));
        QCOMPARE(LoadModel(m_other).Entries().size(), std::size_t(1));
    }

    // The column is the user's reply to the question about names that would be cut.
    void namesThatWouldBeCut_data() {
        QTest::addColumn<bool>("answer");
        QTest::addRow("cancelled") << false;
        QTest::addRow("accepted") << true;
    }
    // Saves the same drawing twice: first as kind 1, where the long name fits, then with a note
    // added, which forces kind 3 and so the question.
    void namesThatWouldBeCut() {
        QFETCH(bool, answer);
        const QString source = m_dir.filePath(QStringLiteral("long-names.pdb"));
        QVERIFY(WriteFile(source.toStdString(), drawingDatabase()));
        TWindow w;
        w.open(source);
        // Kind 1 keeps long names: no question.
        w.dialogs.saveAnswers = {m_other};
        w.action("SaveAs1")->trigger();
        QVERIFY(w.dialogs.confirms.isEmpty());
        QCOMPARE(LoadModel(m_other).Entries()[0].second.HeaderValue, -7);
        // The first save created this file. Without the removal, the existence check after the
        // second save would pass even if nothing had been written.
        QFile::remove(m_other);

        w.action("sbNewNote")->trigger(); // now it must be kind 3, whose names hold 16
        w.dialogs.confirmAnswer = answer;
        w.dialogs.saveAnswers = {m_other};
        w.action("Save2")->trigger();
        QCOMPARE(w.dialogs.confirms.size(), 1);
        QVERIFY(w.dialogs.confirms.first().contains(QStringLiteral("A long drawing name")));
        // One check covers both rows: a refusal must leave no file, an acceptance must produce
        // one. In the latter case the 19 characters are cut to the first 16, "A long drawing n".
        QCOMPARE(QFile::exists(m_other), answer);
        if (answer)
            QCOMPARE(LoadModel(m_other).Entries()[0].second.Name, std::string("A long drawing n"));
    }

    // Covers edits still sitting in widgets at save time: memo text left behind by moving to
    // another entry, a name in an open inline editor, and memo text of the current note.
    void typedTextAndNamesAreSaved() {
        TWindow w;
        w.open(m_mixed);
        w.select(child(w.notes(), 0));
        w.memo()->SetText(QStringLiteral("typed\nbut not committed"));
        w.action("sbNewNote")->trigger();
        // Adding a note opens an inline name editor inside the tree. The text is set without
        // pressing Enter, so the save itself has to take the name over.
        auto *editor = qobject_cast<QLineEdit *>(w.tree()->findChild<QLineEdit *>());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Named"));
        w.memo()->SetText(QStringLiteral("new note text"));
        w.action("sbSave")->trigger();
        QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(u' ')));
        const TQuilloDrawingDB back = LoadModel(m_mixed);
        // Two entries from the file plus the new note, which lands at index 2.
        QCOMPARE(back.Entries().size(), std::size_t(3));
        QCOMPARE(back.Entries()[1].second.Text, std::string("typed\nbut not committed"));
        QCOMPARE(back.Entries()[2].second.Name, std::string("Named"));
        QCOMPARE(back.Entries()[2].second.Text, std::string("new note text"));
        QCOMPARE(back.DrawingImages()[0], PatternPicture(1));
    }

    // The loaded entries must suffice to write the file again at its old path; nothing may depend
    // on the source still being there.
    void sourceDeletedBeforeSave() {
        TWindow w;
        w.open(m_mixed);
        QVERIFY(QFile::remove(m_mixed));
        w.action("Save2")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(LoadModel(m_mixed).Entries().size(), std::size_t(2));
    }

    // A save that fails says which file, and leaves what was on disk.
    void failedSaveKeepsTheOldFile_data() {
        // Targets are relative to the temporary folder. The last one is the opened file itself,
        // the case where a failed write could destroy existing data.
        QTest::addColumn<QString>("target");
        QTest::addRow("missing-folder") << QStringLiteral("no-such-folder/x.pdb");
        QTest::addRow("target-is-a-folder") << QStringLiteral("folder.pdb");
        QTest::addRow("too-many-entries") << QStringLiteral("mixed.pdb");
    }
    void failedSaveKeepsTheOldFile() {
        QFETCH(QString, target);
        const QString path = m_dir.filePath(target);
        // Runs for every row; once the folder exists the call just returns false, which is
        // harmless here.
        QDir(m_dir.path()).mkdir(QStringLiteral("folder.pdb"));
        TWindow w;
        w.open(m_mixed);
        // The two loaded entries plus 65534 notes make 65536, one more than an unsigned 16-bit
        // count can hold (65535).
        if (target == QLatin1String("mixed.pdb"))
            for (int i = 0; i < 65534; ++i)
                w.db().AddNote();
        const QByteArray before = readAll(m_mixed);
        w.dialogs.saveAnswers = {path};
        w.action("SaveAs1")->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY2(w.dialogs.errors.first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(w.dialogs.errors.first()));
        QCOMPARE(readAll(m_mixed), before);
        // The path must not move to the failed target, or the next plain save would go there.
        QCOMPARE(w.db().InputFile(), m_mixed.toStdString());
        // Looks for leftovers of an interrupted write, that is, files with something appended
        // after ".pdb", such as "mixed.pdb.tmp". The folder named folder.pdb does not match.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.pdb.*")}, QDir::Files), QStringList());
    }

    // Walks through three states in one window: an empty store, a loaded file whose replacement is
    // declined, and the same file replaced after consent.
    void newFile() {
        TWindow w;
        // An empty store asks nothing.
        w.action("sbNewFile")->trigger();
        QVERIFY(w.dialogs.confirms.isEmpty());
        QVERIFY(!w.action("sbSave")->isEnabled());
        QVERIFY(!w.action("SaveAs1")->isEnabled());
        QVERIFY(w.action("Save2")->isEnabled());

        w.open(m_mixed);
        w.select(child(w.notes(), 0));
        w.dialogs.confirmAnswer = false;
        w.action("New1")->trigger();
        // Nothing has been edited at this point, so a store with entries is enough to bring up the
        // question.
        QCOMPARE(w.dialogs.confirms, QStringList{QStringLiteral("Discard Changes and Start a New File?")});
        QCOMPARE(w.db().Entries().size(), std::size_t(2));
        // The index counts entries of both sorts, so the first note in the tree is entry 1, after
        // the drawing. After declining, selection, text and path must all be as before.
        QCOMPARE(w.form.EditIndex(), 1);
        QCOMPARE(w.memo()->Text(), QStringLiteral("text of B"));
        QCOMPARE(w.db().InputFile(), m_mixed.toStdString());
        QVERIFY(w.action("sbSave")->isEnabled());

        w.dialogs.confirmAnswer = true;
        w.action("sbNewFile")->trigger();
        QVERIFY(w.db().Entries().empty());
        QVERIFY(w.db().InputFile().empty());
        QCOMPARE(w.db().FileKind(), fkModels);
        QCOMPARE(childCount(w.drawings()) + childCount(w.notes()), 0);
        QCOMPARE(w.form.EditIndex(), -1);
        QVERIFY(w.memoShown()); // the view kind is kept
        QVERIFY(w.memo()->Text().isEmpty());
        QVERIFY(!w.action("sbDelete")->isEnabled());
        QVERIFY(!w.action("sbSave")->isEnabled());
        QVERIFY(w.action("Save2")->isEnabled());

        // Saving the empty document writes a valid file with no records.
        w.dialogs.saveAnswers = {m_other};
        w.action("Save2")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        const TQuilloDrawingDB back = LoadModel(m_other);
        QVERIFY(back.Entries().empty());
        QCOMPARE(back.FileKind(), fkModels);
    }

    // Exit and the close box ask before unsaved changes are lost; without
    // changes they close at once.
    void closingAsksBeforeLosingWork_data() {
        QTest::addColumn<QString>("how"); // "exit" or "close"
        QTest::addColumn<bool>("changed");
        // Unchanged rows carry Cancel on purpose: if a question did appear, the window would stay
        // open and the row would fail.
        QTest::addColumn<int>("answer");         // TSaveAnswer
        QTest::addColumn<QString>("saveAnswer"); // the save dialog's answer ("" cancels it)
        QTest::addColumn<bool>("closed");
        const int save = int(TSaveAnswer::Save), discard = int(TSaveAnswer::Discard),
                  cancel = int(TSaveAnswer::Cancel);
        QTest::addRow("exit, unchanged") << "exit" << false << cancel << QString() << true;
        QTest::addRow("close box, unchanged") << "close" << false << cancel << QString() << true;
        QTest::addRow("exit, discard") << "exit" << true << discard << QString() << true;
        QTest::addRow("close box, cancel") << "close" << true << cancel << QString() << false;
        QTest::addRow("exit, save") << "exit" << true << save << QStringLiteral("saved.pdb") << true;
        // Choosing Save and then leaving the file dialog without a name must count as cancelling
        // the close, since the work is still unsaved.
        QTest::addRow("close box, save dialog cancelled") << "close" << true << save << QString() << false;
    }
    void closingAsksBeforeLosingWork() {
        QFETCH(QString, how);
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(QString, saveAnswer);
        QFETCH(bool, closed);
        TWindow w;
        // Closing is judged by visibility below, and a window that was never shown would already
        // look closed.
        w.form.show();
        if (changed)
            w.action("sbNewNote")->trigger();
        w.dialogs.saveAnswer = static_cast<TSaveAnswer>(answer);
        const QString saved = saveAnswer.isEmpty() ? QString() : m_dir.filePath(saveAnswer);
        // Clears a copy from an earlier run of the row, so that loading it below proves this save
        // wrote it.
        QFile::remove(saved);
        w.dialogs.saveAnswers = QStringList{saved};
        if (how == QLatin1String("exit"))
            w.action("Exit1")->trigger();
        else
            w.form.close();
        QCOMPARE(!w.form.isVisible(), closed);
        QCOMPARE(w.dialogs.saveQuestions.size(), changed ? 1 : 0);
        if (changed)
            QCOMPARE(w.dialogs.saveQuestions.first(),
                     QStringLiteral("Save changes to the new document before closing?"));
        // The question used when starting a new file must not appear on top of the closing one.
        QVERIFY(w.dialogs.confirms.isEmpty());
        if (!saved.isEmpty())
            QCOMPARE(LoadModel(saved).Entries().size(), std::size_t(1));
    }

    // The title names the file; the changed mark follows what differs from it.
    void titleAndChangedMark() {
        TWindow w;
        w.form.show();
        // "[*]" is Qt's placeholder for the changed mark. windowTitle() returns it unexpanded, so
        // the mark itself is checked through isWindowModified().
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Quillo Template Editor[*]"));
        QVERIFY(!w.form.isWindowModified());
        w.open(m_mixed);
        const QString title =
            QFileInfo(m_mixed).fileName() + QStringLiteral("[*] \u2013 Quillo Template Editor");
        QCOMPARE(w.form.windowTitle(), title);
        QVERIFY(!w.form.isWindowModified());
        // Only looking changes nothing.
        w.select(child(w.notes(), 0));
        w.select(child(w.drawings(), 0));
        QVERIFY(!w.form.isWindowModified());
        // Typing marks the document changed before the text reaches the store.
        w.select(child(w.notes(), 0));
        // Real key events are sent instead of calling SetText(), so the mark is tested along the
        // path that typing takes.
        w.memo()->setFocus();
        QTest::keyClicks(w.memo(), QStringLiteral("x"));
        QVERIFY(w.form.isWindowModified());
        w.action("sbSave")->trigger();
        QVERIFY(w.dialogs.errors.isEmpty());
        QVERIFY(!w.form.isWindowModified());
        // Each pass starts from the clean state left by the previous save, so the mark can be
        // credited to this one command.
        for (const char *command : {"sbNewPic", "sbDelete"}) {
            w.action(command)->trigger();
            QVERIFY2(w.form.isWindowModified(), command);
            w.action("sbSave")->trigger();
            QVERIFY(!w.form.isWindowModified());
        }
        w.action("sbNewFile")->trigger();
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Quillo Template Editor[*]"));
        QVERIFY(!w.form.isWindowModified());
    }

private:
    // Deletes the folder and its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_mixed;
    QString m_other;
};

// Supplies main() with a QApplication. The generated moc file has to be included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestSave)
#include "tst_save.moc"
