// The document without a window: its commands, undone and redone, against a
// plain list of items; what it says changed, against the store; and its
// clean state against the file.

#include "ModelWriter.h"
#include "PdbBuilder.h"
#include "QuilloDocument.h"
#include "QuilloErrors.h"
#include "UndoHistory.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t SomeTime = 3'900'000'000u;

using TItems = std::vector<TEntryCopy>;

TItems itemsOf(const TQuilloDrawingDB &db) {
    TItems items;
    for (int i = 0; i < int(db.Entries().size()); ++i)
        items.push_back(db.CopyOfEntry(i));
    return items;
}

Bytes fileOf(const TQuilloDrawingDB &db) {
    return WriteModel(db, fkModels, "document", SomeTime);
}

// The items' names as a view would keep them, told only by the document's signals.
class TNameMirror {
public:
    explicit TNameMirror(TQuilloDocument &document) : m_document(document) {
        const TQuilloDrawingDB &db = document.Store();
        QObject::connect(&document, &TQuilloDocument::DocumentReset, &m_context, [this] { Reset(); });
        QObject::connect(&document, &TQuilloDocument::ItemsInserted, &m_context,
                         [this, &db](int first, int count) {
                             for (int i = first; i < first + count; ++i)
                                 m_names.insert(m_names.begin() + i, std::string(db.NameAt(i)));
                         });
        QObject::connect(&document, &TQuilloDocument::ItemsRemoved, &m_context, [this](int first, int count) {
            m_names.erase(m_names.begin() + first, m_names.begin() + first + count);
        });
        QObject::connect(&document, &TQuilloDocument::ItemChanged, &m_context,
                         [this, &db](int index) { m_names.at(std::size_t(index)) = db.NameAt(index); });
        QObject::connect(&document, &TQuilloDocument::ItemMoved, &m_context, [this](int from, int to) {
            std::string name = m_names.at(std::size_t(from));
            m_names.erase(m_names.begin() + from);
            m_names.insert(m_names.begin() + to, std::move(name));
        });
        Reset();
    }

    // Empty when the mirror shows the store's names.
    QString Disagreement() const {
        const TQuilloDrawingDB &db = m_document.Store();
        if (m_names.size() != db.Entries().size())
            return QStringLiteral("%1 names for %2 entries").arg(m_names.size()).arg(db.Entries().size());
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] != db.NameAt(int(i)))
                return QStringLiteral("name %1 is %2, the store's %3")
                    .arg(i)
                    .arg(QString::fromStdString(m_names[i]),
                         QString::fromStdString(std::string(db.NameAt(int(i)))));
        return {};
    }

private:
    void Reset() {
        m_names.clear();
        for (int i = 0; i < m_document.Count(); ++i)
            m_names.emplace_back(m_document.Store().NameAt(i));
    }

    TQuilloDocument &m_document;
    QObject m_context;
    std::vector<std::string> m_names;
};

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file;
    Bytes m_bytes;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        TQuilloDrawingDB db = StoreOf("DNDND");
        m_file = m_dir.filePath(QStringLiteral("document.pdb"));
        m_bytes = fileOf(db);
        QVERIFY(WriteFile(m_file.toStdString(), m_bytes));
    }

    // A seeded run of every command, each checked against a plain list of
    // items kept beside it; undone to the start, the file's bytes again;
    // redone, the document as it was.
    void randomCommandsAgainstAList() {
        TQuilloDocument document;
        const TNameMirror mirror(document);
        document.Open(m_file.toStdString());
        QVERIFY(!document.IsModified());
        const TQuilloDrawingDB &db = document.Store();

        // The list as each place of the history leaves it.
        std::vector<TItems> states{itemsOf(db)};
        int place = 0;
        const auto stepped = [&](const TItems &items) {
            states.resize(std::size_t(place) + 1);
            states.push_back(items);
            ++place;
        };

        QRandomGenerator random(20270114);
        for (int step = 0; step < 1500; ++step) {
            TItems items = states[std::size_t(place)];
            const int count = int(items.size());
            const int at = count > 0 ? int(random.bounded(count)) : -1;
            const int choice = int(random.bounded(12));
            QString what;
            if (choice == 0 || (count == 0 && choice < 8)) {
                what = QStringLiteral("new");
                const bool drawing = random.bounded(2) == 0;
                TEntryCopy blank;
                blank.Ordinal = std::uint32_t(count + 1);
                blank.Name = drawing ? "New Drawing" : "New Note";
                blank.Drawing = drawing;
                QCOMPARE(document.NewItem(drawing, what), count);
                items.push_back(blank);
                stepped(items);
            } else if (choice == 1) {
                what = QStringLiteral("delete %1").arg(at);
                document.DeleteItem(at, what);
                items.erase(items.begin() + at);
                stepped(items);
            } else if (choice == 2) {
                what = QStringLiteral("rename %1").arg(at);
                const std::string name = "name " + std::to_string(step % 7);
                document.RenameItem(at, name, what);
                if (items[std::size_t(at)].Name != name) {
                    items[std::size_t(at)].Name = name;
                    stepped(items);
                }
            } else if (choice == 3 && !items[std::size_t(at)].Drawing) {
                what = QStringLiteral("text %1").arg(at);
                const std::string text = "text\n" + std::to_string(step);
                document.SetItemText(at, text, what);
                items[std::size_t(at)].Text = text;
                stepped(items);
            } else if (choice == 4 && items[std::size_t(at)].Drawing) {
                what = QStringLiteral("picture %1").arg(at);
                const TPicture picture = PatternPicture(step % 13 + 1);
                document.SetItemPicture(at, picture, what);
                if (items[std::size_t(at)].Picture != picture) {
                    items[std::size_t(at)].Picture = picture;
                    stepped(items);
                }
            } else if (choice == 5) {
                what = QStringLiteral("cut %1").arg(at);
                document.ClearItem(at, what);
                TEntryCopy &item = items[std::size_t(at)];
                const TEntryCopy before = item;
                if (item.Drawing)
                    item.Picture = TPicture{};
                else
                    item.Text.clear();
                if (item != before)
                    stepped(items);
            } else if (choice == 6) {
                const int to = int(random.bounded(count));
                what = QStringLiteral("move %1 to %2").arg(at).arg(to);
                document.MoveItem(at, to, what);
                if (to != at) {
                    TEntryCopy moved = items[std::size_t(at)];
                    items.erase(items.begin() + at);
                    items.insert(items.begin() + to, std::move(moved));
                    stepped(items);
                }
            } else if (choice == 7) {
                what = QStringLiteral("duplicate %1").arg(at);
                TEntryCopy copy = items[std::size_t(at)];
                copy.Name = "copy";
                copy.Ordinal = std::uint32_t(count + 1);
                QCOMPARE(document.DuplicateItem(at, "copy", what), at + 1);
                items.insert(items.begin() + at + 1, std::move(copy));
                stepped(items);
            } else if (choice == 8) {
                what = QStringLiteral("add three");
                TItems added;
                for (int k = 0; k < 3; ++k) {
                    TEntryCopy item;
                    item.Ordinal = std::uint32_t(count + 1 + k);
                    item.Name = "added " + std::to_string(k);
                    item.Drawing = k != 1;
                    if (item.Drawing)
                        item.Picture = PatternPicture(k + 2);
                    else
                        item.Text = "added text";
                    added.push_back(item);
                }
                QCOMPARE(document.AddItems(added, what), count);
                items.insert(items.end(), added.begin(), added.end());
                stepped(items);
            } else if (choice == 9 || choice == 10) {
                what = QStringLiteral("undo");
                document.Undo();
                place = std::max(place - 1, 0);
            } else {
                what = QStringLiteral("redo");
                document.Redo();
                place = std::min(place + 1, int(states.size()) - 1);
            }
            const QString where = QStringLiteral("step %1 (%2)").arg(step).arg(what);
            QVERIFY2(itemsOf(db) == states[std::size_t(place)], qPrintable(where));
            QVERIFY2(mirror.Disagreement().isEmpty(), qPrintable(where + u' ' + mirror.Disagreement()));
            QVERIFY2(document.History().CanUndo() == (place > 0), qPrintable(where));
            QVERIFY2(document.History().CanRedo() == (place + 1 < int(states.size())), qPrintable(where));
        }

        while (document.History().CanRedo())
            document.Redo();
        const Bytes done = fileOf(db);
        int undone = 0;
        while (document.History().CanUndo()) {
            document.Undo();
            ++undone;
            QVERIFY(mirror.Disagreement().isEmpty());
        }
        QVERIFY(undone > 0);
        QCOMPARE(itemsOf(db), states.front());
        QCOMPARE(fileOf(db), m_bytes);
        QVERIFY(!document.IsModified());
        while (document.History().CanRedo())
            document.Redo();
        QCOMPARE(fileOf(db), done);
        QVERIFY(document.IsModified());
    }

    // A command that changes nothing is no step; one that names no entry
    // throws and leaves the document and its history as they were.
    void commandsThatChangeNothing() {
        TQuilloDocument document;
        document.Open(m_file.toStdString());
        const TQuilloDrawingDB &db = document.Store();
        const Bytes before = fileOf(db);
        document.RenameItem(0, db.NameAt(0), QStringLiteral("same name"));
        document.SetItemText(1, db.TextAt(1), QStringLiteral("same text"));
        document.SetItemPicture(0, db.PictureAt(0), QStringLiteral("same picture"));
        document.MoveItem(2, 2, QStringLiteral("nowhere"));
        QCOMPARE(document.History().Count(), 0);
        QVERIFY(!document.IsModified());

        QVERIFY_THROWS_EXCEPTION(EListError, document.DeleteItem(5, QStringLiteral("none")));
        QVERIFY_THROWS_EXCEPTION(EListError, document.MoveItem(0, 5, QStringLiteral("none")));
        QVERIFY_THROWS_EXCEPTION(EListError, document.RenameItem(-1, "x", QStringLiteral("none")));
        QCOMPARE(document.History().Count(), 0);
        QCOMPARE(fileOf(db), before);
    }

    // The store's current entry stays the same entry while others come, go
    // and move; it goes only with its own entry.
    void currentEntryFollowsItsEntry() {
        TQuilloDocument document;
        document.Open(m_file.toStdString());
        TQuilloDrawingDB &db = document.Store();
        db.SetEntryIndex(2); // C
        document.NewItem(true, QStringLiteral("new"));
        document.MoveItem(0, 4, QStringLiteral("A to the end"));
        QCOMPARE(db.EntryIndex(), 1);
        document.DuplicateItem(0, "B copy", QStringLiteral("duplicate B"));
        QCOMPARE(db.EntryIndex(), 2);
        document.DeleteItem(0, QStringLiteral("delete B"));
        QCOMPARE(db.EntryIndex(), 1);
        QCOMPARE(db.NameAt(db.EntryIndex()), "C");
        document.Undo();
        QCOMPARE(db.NameAt(db.EntryIndex()), "C");
        document.DeleteItem(db.EntryIndex(), QStringLiteral("delete C"));
        QCOMPARE(db.EntryIndex(), -1);
    }

    // Another document: a reset, a history of its own, and clean; a file
    // that cannot be read leaves an empty document without a file.
    void anotherDocumentBeginsAfresh() {
        TQuilloDocument document;
        QSignalSpy resets(&document, &TQuilloDocument::DocumentReset);
        document.Open(m_file.toStdString());
        document.NewItem(false, QStringLiteral("new"));
        QVERIFY(document.IsModified());
        const std::string other = m_dir.filePath(QStringLiteral("other.pdb")).toStdString();
        document.Saved(other, fkModels);
        QVERIFY(!document.IsModified());
        QVERIFY(!document.History().CanUndo()); // another file, another history
        document.RenameItem(0, "X", QStringLiteral("rename"));
        document.Saved(other, fkModels);
        QVERIFY(document.History().CanUndo()); // its own file: the history stays
        document.Undo();
        QVERIFY(document.IsModified());

        const std::string missing = m_dir.filePath(QStringLiteral("missing.pdb")).toStdString();
        QVERIFY_THROWS_EXCEPTION(EFOpenError, document.Open(missing));
        QCOMPARE(document.Count(), 0);
        QVERIFY(document.FilePath().empty());
        QVERIFY(!document.IsModified());
        QVERIFY(!document.History().CanUndo());
        document.New();
        QCOMPARE(document.FileKind(), fkModels);
        QCOMPARE(resets.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
