// The item model over the document, without a window: its rows against the
// store after every kind of change and its undo and redo, Qt's model checks
// throughout, and each change announced as rows (never a reset but for
// another document).

#include "ItemModel.h"
#include "ModelChecks.h"
#include "PdbBuilder.h"
#include "QuilloDocument.h"

#include <QAbstractItemModelTester>
#include <QList>
#include <QPair>
#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The model's announcements, counted.
struct TAnnouncements {
    // Each spy counts from the moment it is built, so this object is made once the model already
    // shows the document; anything signalled earlier is missed. Reset and layout are caught at
    // their "about to" signals, the row and data changes once they are done.
    explicit TAnnouncements(const QAbstractItemModel &model)
        : reset(&model, &QAbstractItemModel::modelAboutToBeReset),
          layout(&model, &QAbstractItemModel::layoutAboutToBeChanged),
          inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved), moved(&model, &QAbstractItemModel::rowsMoved),
          changed(&model, &QAbstractItemModel::dataChanged) {}

    // What the rows did: "reset", "inserted", "removed", "moved", or "changed"
    // (some rows' data alone, for each the roles announced).
    QString Kind() const {
        // A reset outranks the rest and is reported alone, since it makes any row changes around
        // it meaningless.
        if (reset.count() > 0)
            return QStringLiteral("reset");
        // The words keep a fixed order and are joined by spaces, so a command that both removes
        // and inserts gives "inserted removed" and fails a test that expects one word.
        QStringList kinds;
        if (inserted.count() > 0)
            kinds << QStringLiteral("inserted");
        if (removed.count() > 0)
            kinds << QStringLiteral("removed");
        if (moved.count() > 0)
            kinds << QStringLiteral("moved");
        // Data changes are named only when no row came, went or moved. An insertion near the front
        // also shifts the entry indexes of later items, and that must not blur the "inserted"
        // answer.
        if (kinds.isEmpty() && changed.count() > 0) {
            // Only the entry indexes: the rows' names and pictures are as they were.
            bool indexesOnly = true;
            // Argument 2 of dataChanged is its role list. One signal with another list is enough
            // for "changed", and so is an empty list, which in Qt means that any role may have
            // changed.
            for (const QList<QVariant> &signal : changed)
                indexesOnly =
                    indexesOnly && signal.at(2).value<QList<int>>() == QList<int>{TItemModel::EntryIndexRole};
            kinds << (indexesOnly ? QStringLiteral("indexes") : QStringLiteral("changed"));
        }
        // Layout changes are added to whatever else happened, so "moved" becomes "moved layout"
        // and no longer matches the expected word.
        if (layout.count() > 0)
            kinds << QStringLiteral("layout");
        return kinds.join(u' ');
    }

    // The spies stay connected, so counting starts again from zero for the next change.
    void Clear() {
        for (QSignalSpy *spy : {&reset, &layout, &inserted, &removed, &moved, &changed})
            spy->clear();
    }

    // Members are built in this order, which the constructor's initialiser list repeats.
    QSignalSpy reset, layout, inserted, removed, moved, changed;
};

// Every item's persistent index with its label, to see that an item's index
// follows it wherever its row goes.
QList<QPair<QPersistentModelIndex, QString>> itemsByIndex(const QAbstractItemModel &model) {
    // The model is walked as two levels: the top rows are the roots and their children are the
    // items. The roots themselves are left out of the list.
    QList<QPair<QPersistentModelIndex, QString>> items;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex root = model.index(r, 0);
        for (int row = 0; row < model.rowCount(root); ++row) {
            // The label is copied as text now, while the persistent index is kept up to date by
            // the model. Comparing the two later shows whether the index still leads to the same
            // item.
            const QModelIndex item = model.index(row, 0, root);
            items.append({QPersistentModelIndex(item), item.data().toString()});
        }
    }
    return items;
}

} // namespace

// The tests share only the temporary directory; each builds its own document and model. The
// document has to outlive the model, so it is declared first.
class TestItemModel : public QObject {
    Q_OBJECT
private slots:
    // Every test reads its document from a file in this directory, so without it the run stops
    // here.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Items A (drawing), B (note), C (drawing), D (note), E (drawing) unless
    // the shape says otherwise.
    void rowsFollowTheDocument_data() {
        // A shape has one letter per item in store order, D for a drawing and N for a note. The
        // command is split at its spaces by the test, and the last column is compared with Kind().
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("announced");
        QTest::newRow("new drawing") << "DNDND"
                                     << "new drawing"
                                     << "inserted";
        QTest::newRow("new note") << "DNDND"
                                  << "new note"
                                  << "inserted";
        // B to E each move one entry on, but only an insertion is expected, because Kind() passes
        // over data changes when rows were inserted.
        QTest::newRow("duplicate the first: the rest move on") << "DNDND"
                                                               << "duplicate A"
                                                               << "inserted";
        QTest::newRow("import drawings and notes") << "DNDND"
                                                   << "import DND"
                                                   << "inserted";
        QTest::newRow("import into an empty document") << ""
                                                       << "import DND"
                                                       << "inserted";
        QTest::newRow("delete a drawing between notes") << "DNDND"
                                                        << "delete C"
                                                        << "removed";
        QTest::newRow("delete the last note") << "DNDND"
                                              << "delete D"
                                              << "removed";
        QTest::newRow("delete the only item") << "N"
                                              << "delete A"
                                              << "removed";
        QTest::newRow("rename") << "DNDND"
                                << "rename B"
                                << "changed";
        // The number is the entry's place after the move: the order becomes B C A D E. Among the
        // drawings A goes from row 0 to row 1, behind C.
        QTest::newRow("drawing down past a drawing") << "DNDND"
                                                     << "move A to 2"
                                                     << "moved";
        QTest::newRow("drawing down to the end") << "DNDND"
                                                 << "move A to 4"
                                                 << "moved";
        QTest::newRow("drawing up to the start") << "DNDND"
                                                 << "move E to 0"
                                                 << "moved";
        // The order becomes A C D E B, so B falls behind D and its row among the notes goes from 0
        // to 1.
        QTest::newRow("note down past a note") << "DNDND"
                                               << "move B to 4"
                                               << "moved";
        QTest::newRow("note up past a note") << "DNDND"
                                             << "move D to 0"
                                             << "moved";
        // The order becomes B C A D E. A passes two notes and stays the first drawing, so no row
        // moves and only the entry indexes of A, B and C differ.
        QTest::newRow("drawing past notes only: its row stays") << "DNNDD"
                                                                << "move A to 2"
                                                                << "indexes";
        // The order becomes A B E C D. E is still the second note, while the entry indexes of C, D
        // and E change.
        QTest::newRow("note up past drawings only: its row stays") << "DNDDN"
                                                                   << "move E to 2"
                                                                   << "indexes";
        // The item changes parents, which is expected as one move and not as a removal with an
        // insertion. That way its persistent index survives.
        QTest::newRow("a note given a picture goes to the drawings") << "DNDND"
                                                                     << "picture into D"
                                                                     << "moved";
        QTest::newRow("another document") << "DNDND"
                                          << "open DDN"
                                          << "reset";
    }
    void rowsFollowTheDocument() {
        QFETCH(QString, shape);
        QFETCH(QString, command);
        QFETCH(QString, announced);
        TQuilloDocument document;
        // The document is opened before the model and the spies exist, so this opening is not
        // counted as a reset.
        open(document, shape);
        TItemModel model(document, {});
        // The tester listens to the model's signals and reports a broken model rule as a failure
        // of the running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TAnnouncements announcements(model);
        // This reference is taken once and read after every change, the opening of another
        // document included, so Store() must go on naming the same object.
        const TQuilloDrawingDB &db = document.Store();
        QCOMPARE(rowsDisagreement(model, db), QString());
        const auto before = itemsByIndex(model);

        const QStringList words = command.split(u' ');
        // Gives the store index of the first entry with this name, or -1 when there is none.
        const auto entryNamed = [&db](const QString &name) {
            for (int i = 0; i < int(db.Entries().size()); ++i)
                if (db.NameAt(i) == name.toStdString())
                    return i;
            return -1;
        };
        if (command.startsWith(QLatin1String("new"))) {
            document.NewItem(words.at(1) == QLatin1String("drawing"), command);
        } else if (words.at(0) == QLatin1String("duplicate")) {
            document.DuplicateItem(entryNamed(words.at(1)), "copy", command);
        } else if (words.at(0) == QLatin1String("import")) {
            // The name uses the count before the item is added, so "import DND" gives "imported
            // 0", "imported 1" and "imported 2".
            std::vector<TEntryCopy> items;
            for (const QChar kind : words.at(1)) {
                TEntryCopy item;
                item.Drawing = kind == u'D';
                item.Name = "imported " + std::to_string(items.size());
                items.push_back(item);
            }
            document.AddItems(items, command);
        } else if (words.at(0) == QLatin1String("delete")) {
            document.DeleteItem(entryNamed(words.at(1)), command);
        } else if (words.at(0) == QLatin1String("rename")) {
            document.RenameItem(entryNamed(words.at(1)), "renamed", command);
        } else if (words.at(0) == QLatin1String("move")) {
            document.MoveItem(entryNamed(words.at(1)), words.at(3).toInt(), command);
        } else if (words.at(0) == QLatin1String("picture")) {
            document.SetItemPicture(entryNamed(words.at(2)), PatternPicture(3), command);
        } else {
            open(document, words.at(1));
        }
        QCOMPARE(rowsDisagreement(model, db), QString());
        QCOMPARE(announcements.Kind(), announced);
        // A rename changes the label on purpose and a reset drops the persistent indexes, so both
        // are left out. A deleted item's index turns invalid and is passed over below.
        if (announced != QLatin1String("reset") && !command.startsWith(QLatin1String("rename"))) {
            // Each item's index still names it.
            for (const auto &[index, label] : before)
                if (index.isValid())
                    QCOMPARE(index.data().toString(), label);
        }
        if (announced == QLatin1String("reset"))
            return;

        // Back and forth, row by row again.
        announcements.Clear();
        // The spies were just cleared, so the last two checks speak for undo and redo alone. Which
        // rows they announce is left open, as long as there is no reset or layout change.
        document.Undo();
        QCOMPARE(rowsDisagreement(model, db), QString());
        document.Redo();
        QCOMPARE(rowsDisagreement(model, db), QString());
        QCOMPARE(announcements.reset.count(), 0);
        QCOMPARE(announcements.layout.count(), 0);
    }

    // A seeded run of changes anywhere in a mixed document, moves from any
    // place to any other among them, with their undo and redo.
    void randomChangesKeepTheRowsInStep() {
        TQuilloDocument document;
        open(document, "DNDNNDDN");
        TItemModel model(document, {});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TAnnouncements announcements(model);
        const TQuilloDrawingDB &db = document.Store();
        // The fixed seed repeats the same run each time, so a reported step number can be reached
        // again.
        QRandomGenerator random(20270301);
        for (int step = 0; step < 800; ++step) {
            const int count = document.Count();
            // The bound is exclusive, giving 0 to count - 1. An empty document has no place to
            // choose, so the step falls to choice 0 and makes a new item.
            const int at = count > 0 ? int(random.bounded(count)) : 0;
            const int choice = count > 0 ? int(random.bounded(10)) : 0;
            QString what;
            switch (choice) {
            case 0:
                what = QStringLiteral("new");
                document.NewItem(random.bounded(2) == 0, what);
                break;
            case 1:
                what = QStringLiteral("delete %1").arg(at);
                document.DeleteItem(at, what);
                break;
            case 2:
            case 3: {
                // The target may equal the start, so moves that go nowhere are tried as well.
                const int to = int(random.bounded(count));
                what = QStringLiteral("move %1 to %2").arg(at).arg(to);
                document.MoveItem(at, to, what);
                break;
            }
            case 4:
                what = QStringLiteral("duplicate %1").arg(at);
                document.DuplicateItem(at, "copy " + std::to_string(step), what);
                break;
            case 5: {
                what = QStringLiteral("import at %1").arg(count);
                // One to three items, as the upper bound is exclusive. All of them get the same
                // name, so the rows must be told apart by more than their labels.
                std::vector<TEntryCopy> items(std::size_t(random.bounded(1, 4)));
                for (TEntryCopy &item : items) {
                    item.Drawing = random.bounded(2) == 0;
                    item.Name = "imported " + std::to_string(step);
                }
                document.AddItems(std::move(items), what);
                break;
            }
            case 6:
                // A note given a picture changes roots.
                what = QStringLiteral("rename or picture %1").arg(at);
                // Drawings are renamed and notes get a picture, so each use of this case either
                // keeps the row or moves it to the other root. The picture seeds run from 1 to 5.
                if (db.IsDrawingAt(at))
                    document.RenameItem(at, "name " + std::to_string(step), what);
                else
                    document.SetItemPicture(at, PatternPicture(step % 5 + 1), what);
                break;
            case 9: {
                // Several of the item's kind, scattered among the other kind's.
                std::vector<int> chosen{at};
                // The chosen entry comes first and the others follow in rising order, so the list
                // may be unsorted, such as 5, 0, 2. It holds no entry twice.
                for (int i = 0; i < count; ++i)
                    if (i != at && db.IsDrawingAt(i) == db.IsDrawingAt(at) && random.bounded(3) == 0)
                        chosen.push_back(i);
                what = QStringLiteral("delete %1 items").arg(chosen.size());
                document.DeleteItems(std::move(chosen), what);
                break;
            }
            case 7:
                what = QStringLiteral("undo");
                // Nothing checks first whether there is a step to undo, so the run can also call
                // this with an empty history.
                document.Undo();
                break;
            default:
                what = QStringLiteral("redo");
                document.Redo();
                break;
            }
            // Checked after every step, so a failure names the change that caused it and not a
            // later one.
            const QString problem = rowsDisagreement(model, db);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(what, problem)));
        }
        QCOMPARE(announcements.reset.count(), 0);
        QCOMPARE(announcements.layout.count(), 0);
    }

private:
    // Opens a document of this shape (see StoreOf), read from a file.
    void open(TQuilloDocument &document, const QString &shape) {
        // The shape is part of the file name, so different shapes never overwrite each other
        // within the run.
        const QString path = m_dir.filePath(QStringLiteral("shape-%1.pdb").arg(shape));
        QVERIFY(WriteFile(path.toStdString(), MixedModelFile(shape.toStdString())));
        document.Open(path.toStdString());
    }

    // Lives as long as the test object and takes the written files with it when it goes.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestItemModel)
#include "tst_itemmodel.moc"
