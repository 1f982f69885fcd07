// Organising items: Move Up and Down and drops within a root (the file's
// order follows), Duplicate, and Find across both roots.

#include "EditorFixture.h"
#include "ItemChecks.h"
#include "PictureImage.h"
#include "ToolProcess.h"
#include "TreeView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolTip>

namespace {

// The entries' names in the store's order, which is the file's.
QString order(TWindow &w) {
    QString names;
    for (const auto &[ordinal, entry] : w.db().Entries())
        names += FromAnsi(entry.Name);
    return names;
}

TTreeView *treeView(TWindow &w) {
    return static_cast<TTreeView *>(w.tree());
}

} // namespace

class TestOrganise : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // Drawings A, C, E and notes B, D, in the order A B C D E.
        m_file = m_dir.filePath(QStringLiteral("five.pdb"));
        QVERIFY(WriteFile(m_file.toStdString(), MixedModelFile("DNDND")));
    }

    void moveUpAndDown_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drawing up, past a note") << "E"
                                                 << "MoveUp1"
                                                 << "ABECD";
        QTest::newRow("drawing down") << "A"
                                      << "MoveDown1"
                                      << "BCADE";
        QTest::newRow("note up") << "D"
                                 << "MoveUp1"
                                 << "ADBCE";
        QTest::newRow("first of its root stays") << "A"
                                                 << "MoveUp1"
                                                 << "ABCDE";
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
        QCOMPARE(treeDisagreement(w), QString());
        QCOMPARE(w.tree()->currentItem()->text(0), item); // the item stays selected
        const bool moved = expected != QLatin1String("ABCDE");
        QCOMPARE(w.action("Undo1")->isEnabled(), moved);
        QCOMPARE(w.form.isWindowModified(), moved);
        if (!moved)
            return;
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo Move \"%1\"").arg(item));
        w.action("Undo1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDE"));
        QCOMPARE(w.tree()->currentItem()->text(0), item);
        QVERIFY(!w.form.isWindowModified());
        w.action("Redo1")->trigger();
        QCOMPARE(order(w), expected);
    }

    // A drop places the item before or after another of its root; never under the other root.
    void dropWithinARoot_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after the last") << "A"
                                        << "E" << true << "BCDEA";
        QTest::newRow("before the first") << "E"
                                          << "A" << false << "EABCD";
        QTest::newRow("on its own root: first") << "C"
                                                << "Drawings" << false << "CABDE";
        QTest::newRow("under the other root") << "A"
                                              << "Notes" << false << "ABCDE";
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
        QTreeWidgetItem *dragged = nodeNamed(w, item);
        QTreeWidgetItem *onto = target == QLatin1String("Drawings") ? w.drawings()
                                : target == QLatin1String("Notes")  ? w.notes()
                                                                    : nodeNamed(w, target);
        w.select(dragged);
        TTreeView *tree = treeView(w);
        const bool allowed = expected != QLatin1String("ABCDE");
        QCOMPARE(tree->CanDrop(dragged, onto), allowed);
        tree->Dropped(dragged, onto, after);
        QCOMPARE(order(w), expected);
        QCOMPARE(treeDisagreement(w), QString());
        if (allowed)
            QCOMPARE(w.tree()->currentItem()->text(0), item);
    }

    void duplicate() {
        TWindow w;
        w.form.show();
        w.open(m_file);
        w.select(nodeNamed(w, QStringLiteral("B")));
        w.action("Duplicate1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABB copyCDE"));
        QCOMPARE(w.db().TextAt(2), w.db().TextAt(1));
        QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("B copy"));
        QVERIFY(labelEditor(w)); // ready to rename
        acceptLabel(labelEditor(w), Qt::Key_Escape);
        QCOMPARE(w.action("Undo1")->toolTip(), QStringLiteral("Undo Duplicate \"B\""));
        w.action("Undo1")->trigger();
        QCOMPARE(order(w), QStringLiteral("ABCDE"));

        // A drawing's copy has its picture; a long name is cut to the limit.
        w.select(nodeNamed(w, QStringLiteral("C")));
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
        w.select(nodeNamed(w, QStringLiteral("D")));
        w.dialogs.textAnswer = QStringLiteral("a");
        w.action("Find1")->trigger();
        QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("A")); // wrapped to the drawings
        w.action("FindNext1")->trigger();
        QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("A")); // the only match
        QVERIFY(status->text().isEmpty());

        w.dialogs.textAnswer = QStringLiteral("zz");
        w.action("Find1")->trigger();
        QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("A"));
        QCOMPARE(status->text(), QStringLiteral("No name holds \"zz\""));

        // Across roots, in the tree's order: after E (a drawing) comes B (a note).
        w.select(nodeNamed(w, QStringLiteral("E")));
        w.db().SetNameAt(1, "be");
        nodeNamed(w, QStringLiteral("B"))->setText(0, QStringLiteral("be"));
        w.dialogs.textAnswer = QStringLiteral("E");
        w.action("Find1")->trigger();
        QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("be"));
        w.action("FindNext1")->trigger();
        QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("E"));
    }

    // Resting the pointer on a drawing's row shows its picture at 1:1; a note's row shows nothing.
    void drawingInTheToolTip() {
        TWindow w;
        w.form.show();
        w.open(m_file);
        w.drawings()->setExpanded(true);
        w.notes()->setExpanded(true);
        const auto tipOver = [&w](QTreeWidgetItem *node) {
            const QPoint at = w.tree()->visualItemRect(node).center();
            QHelpEvent help(QEvent::ToolTip, at, w.tree()->viewport()->mapToGlobal(at));
            QApplication::sendEvent(w.tree()->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QString tip = tipOver(nodeNamed(w, QStringLiteral("C")));
        const QRegularExpressionMatch png =
            QRegularExpression(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=]+)")).match(tip);
        QVERIFY2(png.hasMatch(), qPrintable(tip));
        const QImage shown = QImage::fromData(QByteArray::fromBase64(png.captured(1).toLatin1()), "PNG");
        QCOMPARE(shown.size(), QSize(160, 140));
        QVERIFY(ImageToPicture(shown) == w.db().PictureAt(2));
        tipOver(nodeNamed(w, QStringLiteral("B")));
        QTRY_VERIFY(!QToolTip::isVisible()); // the tip goes after a moment, as tool tips do
    }

    // Export Picture and Export Text write the very files quillo-tool export writes.
    void exportOneItemAsTheToolDoes() {
        const QString folder = m_dir.filePath(QStringLiteral("exported"));
        const ToolRun run = RunTool({QStringLiteral("export"), m_file, folder});
        QCOMPARE(run.exitCode, 0);
        const auto toolFile = [&folder](const QString &pattern) {
            const QStringList found = QDir(folder).entryList({pattern}, QDir::Files);
            QFile file(QDir(folder).filePath(found.value(0)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
        };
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
        QCOMPARE(windowFile(w.dialogs.itemFileAnswer), QStringLiteral("typed \u00E9").toUtf8());
        QVERIFY(w.dialogs.errors.isEmpty());
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
};

QTEST_MAIN(TestOrganise)
#include "tst_organise.moc"
