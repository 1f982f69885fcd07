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
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The same time goes into the bytes of each fileOf call, so two results differ only when the
// stores do. The value is above the signed 32-bit range, hence the unsigned suffix.
constexpr std::uint32_t SomeTime = 3'900'000'000u;

using TItems = std::vector<TEntryCopy>;

// A snapshot in the store's order. The tests take one before a command and compare whole lists
// afterwards, so a wrong field in an entry shows as well as a wrong place.
TItems itemsOf(const TQuilloDrawingDB &db) {
    TItems items;
    for (int i = 0; i < int(db.Entries().size()); ++i)
        items.push_back(db.CopyOfEntry(i));
    return items;
}

// Kind, name and time are fixed here, so comparing two results compares two stores. The test file
// itself is made this way, which lets undo be checked against its exact bytes.
Bytes fileOf(const TQuilloDrawingDB &db) {
    return WriteModel(db, fkModels, "document", SomeTime);
}

// The items' names as a view would keep them, told only by the document's signals.
class TNameMirror {
public:
    // The handlers read new names from the store while the signal is being delivered, so an
    // insertion or change must already be in the store when it is announced. The store reference
    // is taken once and has to stay valid when the document opens another file.
    explicit TNameMirror(TQuilloDocument &document) : m_document(document) {
        const TQuilloDrawingDB &db = document.Store();
        QObject::connect(&document, &TQuilloDocument::DocumentReset, &m_context, [this] { Reset(); });
        // Going upwards puts each name at its final place: first 3 and count 2 insert at 3, then
        // at 4.
        QObject::connect(&document, &TQuilloDocument::ItemsInserted, &m_context,
                         [this, &db](int first, int count) {
                             for (int i = first; i < first + count; ++i)
                                 m_names.insert(m_names.begin() + i, std::string(db.NameAt(i)));
                         });
        QObject::connect(&document, &TQuilloDocument::ItemsRemoved, &m_context, [this](int first, int count) {
            m_names.erase(m_names.begin() + first, m_names.begin() + first + count);
        });
        // The runs come in ascending order, and each First counts the runs before it as already
        // put back. With {3,3} and {10,1}, place 10 is right only once the three names at 3 are
        // in.
        QObject::connect(&document, &TQuilloDocument::ItemRunsInserted, &m_context,
                         [this, &db](const TItemRuns &runs) {
                             for (const TItemRun &run : runs)
                                 for (int i = run.First; i < run.First + run.Count; ++i)
                                     m_names.insert(m_names.begin() + i, std::string(db.NameAt(i)));
                         });
        // First is a place in the list before anything was removed, so the runs are taken from the
        // last to the first. Erasing {3,3} before {10,1} would shift the second run's name from 10
        // to 7.
        QObject::connect(
            &document, &TQuilloDocument::ItemRunsRemoved, &m_context, [this](const TItemRuns &runs) {
                for (auto run = runs.rbegin(); run != runs.rend(); ++run)
                    m_names.erase(m_names.begin() + run->First, m_names.begin() + run->First + run->Count);
            });
        QObject::connect(&document, &TQuilloDocument::ItemChanged, &m_context,
                         [this, &db](int index) { m_names.at(std::size_t(index)) = db.NameAt(index); });
        // The second index is a place in the list without the moved item, so the erase comes
        // before the insert. Moving 0 to 4 turns ABCDE into BCDEA.
        QObject::connect(&document, &TQuilloDocument::ItemMoved, &m_context, [this](int from, int to) {
            std::string name = m_names.at(std::size_t(from));
            m_names.erase(m_names.begin() + from);
            m_names.insert(m_names.begin() + to, std::move(name));
        });
        // Fills the mirror from what the document holds now, since a reset sent before the
        // connections were made was not heard.
        Reset();
    }

    // Empty when the mirror shows the store's names.
    QString Disagreement() const {
        const TQuilloDrawingDB &db = m_document.Store();
        // Sizes are compared first, so the loop below can use one index for both lists.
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
    // Rebuilds the whole list, as nothing from before a reset can be carried over.
    void Reset() {
        m_names.clear();
        for (int i = 0; i < m_document.Count(); ++i)
            m_names.emplace_back(m_document.Store().NameAt(i));
    }

    // Held by reference, so the document must outlive the mirror; the tests declare the document
    // first.
    TQuilloDocument &m_document;
    // The receiver of the connections. Qt drops them when it is destroyed, so no handler runs with
    // a pointer to a mirror that is gone.
    QObject m_context;
    std::vector<std::string> m_names;
};

// What several items' commands do to a plain list, worked out the slow and
// simple way, item by item: the items' first places in their new order, and
// where the chosen ones are then.
struct TPlainOrder {
    // Order[p] is the old index of the item now at place p: ABCD with D moved up past B and C
    // gives {0, 3, 1, 2}.
    std::vector<int> Order;
    // Places in the new order, ascending, whatever order the items were chosen in.
    std::vector<int> Placed;
};

// Walks the places rather than the chosen items, which is what makes the result ascending. Order
// {0, 3, 1, 2} with item 3 chosen gives {1}.
std::vector<int> placesOf(const std::vector<int> &order, const std::vector<int> &chosen) {
    std::vector<int> places;
    for (int p = 0; p < int(order.size()); ++p)
        if (std::ranges::find(chosen, order[std::size_t(p)]) != chosen.end())
            places.push_back(p);
    return places;
}

// Move Up (-1), Move Down (+1): each chosen item in turn, the top one first
// (the bottom one), goes right before (after) the nearest item of its kind
// above (below) it that is not chosen, when there is one.
TPlainOrder plainStep(const TItems &items, std::vector<int> chosen, int direction) {
    // Starts with every item at its own place; the items themselves stay put and only their
    // indexes move.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    const auto isChosen = [&chosen](int item) { return std::ranges::find(chosen, item) != chosen.end(); };
    // The order of turns keeps the chosen items in sequence. Moving F and G up from ABCDEFG, F
    // first gives ABCFGDE; G first would give ABCGFDE, with the two swapped.
    std::ranges::sort(chosen);
    if (direction > 0)
        std::ranges::reverse(chosen);
    for (const int item : chosen) {
        const int p = int(std::ranges::find(order, item) - order.begin());
        // Skips items of the other kind and chosen ones. If the end is reached without a match the
        // item stays, so a block already at the top does not shuffle within itself.
        for (int q = p + direction; q >= 0 && q < int(order.size()); q += direction) {
            const int other = order[std::size_t(q)];
            if (items[std::size_t(other)].Drawing == items[std::size_t(item)].Drawing && !isChosen(other)) {
                // One index serves both directions. Upwards, q lies before p and the erase does
                // not shift it, so the item lands before the other. Downwards, the other slips to
                // q - 1 and the item lands after it: D down in ABCDEF has p 3 and q 5, and gives
                // ABCEFD.
                order.erase(order.begin() + p);
                order.insert(order.begin() + q, item);
                break;
            }
        }
    }
    return {order, placesOf(order, chosen)};
}

// A drop: the chosen items taken out and put back together next to the target.
TPlainOrder plainDrop(const TItems &items, std::vector<int> chosen, int target, bool after) {
    // Sorting gives the dropped block the document's order, not the order of choosing.
    std::ranges::sort(chosen);
    std::vector<int> order;
    for (int i = 0; i < int(items.size()); ++i)
        if (std::ranges::find(chosen, i) == chosen.end())
            order.push_back(i);
    // The target must not be a chosen item, for those are no longer in the list and the search
    // would return its end. J, B and D dropped after F: ACEFGHIKL becomes ACEFBDJGHIKL.
    const auto at = std::ranges::find(order, target) + (after ? 1 : 0);
    order.insert(at, chosen.begin(), chosen.end());
    return {order, placesOf(order, chosen)};
}

// Copies whole entries, so an item's ordinal travels with it and is not numbered anew by a move.
TItems reordered(const TItems &items, const std::vector<int> &order) {
    TItems result;
    for (const int i : order)
        result.push_back(items[std::size_t(i)]);
    return result;
}

// Some items of one kind, in no particular order: a run of neighbours of that
// kind, or items of it here and there.
std::vector<int> randomSelection(const TItems &items, QRandomGenerator &random) {
    // Taking the kind from an item that exists guarantees at least one candidate. The list must
    // not be empty, which the caller sees to.
    const bool drawing = items[random.bounded(std::uint32_t(items.size()))].Drawing;
    std::vector<int> ofKind;
    for (int i = 0; i < int(items.size()); ++i)
        if (items[std::size_t(i)].Drawing == drawing)
            ofKind.push_back(i);
    // A few, so that duplicating them does not make the document grow without end.
    const auto few = [&random](std::size_t most) {
        // From 1 to the smaller of 6 and the given limit, which must be at least 1, because
        // bounded(n) yields 0 to n - 1.
        return std::size_t{1} + random.bounded(std::uint32_t(std::min<std::size_t>(6, most)));
    };
    std::vector<int> chosen;
    // Neighbours here are neighbours among items of the kind, so others may lie between them. The
    // limit passed keeps the run inside: with 8 candidates and start 6, one or two are taken.
    if (random.bounded(2) == 0) {
        const std::size_t start = random.bounded(std::uint32_t(ofKind.size()));
        chosen.assign(ofKind.begin() + std::ptrdiff_t(start),
                      ofKind.begin() + std::ptrdiff_t(start + few(ofKind.size() - start)));
        // The run is shuffled too, so a command cannot count on getting its indexes sorted.
        std::shuffle(chosen.begin(), chosen.end(), random);
    } else {
        std::shuffle(ofKind.begin(), ofKind.end(), random);
        chosen.assign(ofKind.begin(), ofKind.begin() + std::ptrdiff_t(few(ofKind.size())));
    }
    return chosen;
}

// The items' names, one letter each in the documents of the table below.
QString orderOf(const TQuilloDrawingDB &db) {
    // With one-letter names a letter's position in this string is the item's index, which
    // severalItems relies on to turn letters into indexes.
    QString order;
    for (int i = 0; i < int(db.Entries().size()); ++i)
        order += QString::fromStdString(std::string(db.NameAt(i)));
    return order;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of its
// namesake. Each test makes its own document and shares only the members below, which initTestCase
// sets.
class TestDocument : public QObject {
    Q_OBJECT

private:
    // The directory and the files in it last as long as the test object and are removed with it.
    QTemporaryDir m_dir;
    // Five items, drawing and note by turns from index 0, for the tests that need no particular
    // mix.
    QString m_file;
    // The bytes written to m_file, which the random run must reach again once everything is
    // undone.
    Bytes m_bytes;
    // Drawings A B D F G J L and notes C E H I K, one after the other as
    // ABCDEFGHIJKL.
    QString m_mixed;

private slots:
    // Runs once before the other slots. If a check fails here, Qt Test skips the tests, as they
    // could not open their files.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        TQuilloDrawingDB db = StoreOf("DNDND");
        m_file = m_dir.filePath(QStringLiteral("document.pdb"));
        m_bytes = fileOf(db);
        QVERIFY(WriteFile(m_file.toStdString(), m_bytes));
        m_mixed = m_dir.filePath(QStringLiteral("mixed.pdb"));
        QVERIFY(WriteFile(m_mixed.toStdString(), MixedModelFile("DDNDNDDNNDND")));
    }

    // A seeded run of every command, each checked against a plain list of
    // items kept beside it; undone to the start, the file's bytes again;
    // redone, the document as it was.
    void randomCommandsAgainstAList() {
        TQuilloDocument document;
        // Made before the file is opened, so the mirror has to learn the file's items from the
        // reset signal.
        const TNameMirror mirror(document);
        document.Open(m_file.toStdString());
        QVERIFY(!document.IsModified());
        const TQuilloDrawingDB &db = document.Store();

        // The list as each place of the history leaves it.
        std::vector<TItems> states{itemsOf(db)};
        // The index in states of what the document should hold now. States below it can be undone
        // to, states above it redone to, and the checks after each step hold the history to
        // exactly that.
        int place = 0;
        // A new step drops whatever could still be redone: with five states and place 2, three are
        // kept, the new one becomes the fourth and place is 3.
        const auto stepped = [&](const TItems &items) {
            states.resize(std::size_t(place) + 1);
            states.push_back(items);
            ++place;
        };

        // A fixed seed repeats the same run, so a failing step can be found again. Adding or
        // removing a random call changes everything after it.
        QRandomGenerator random(20270114);
        for (int step = 0; step < 1500; ++step) {
            // A working copy, not a reference: stepped resizes states, which would leave a
            // reference into it dangling.
            TItems items = states[std::size_t(place)];
            const int count = int(items.size());
            // An empty list has no index to pick, so -1 stands in and the branch below keeps
            // commands that need an item from using it.
            const int at = count > 0 ? int(random.bounded(count)) : -1;
            const int choice = int(random.bounded(16));
            QString what;
            // On an empty list, the commands that need an item become New. Choices 8 to 11 stay as
            // they are, because adding, undoing and redoing work without one.
            if (choice == 0 || (count == 0 && (choice < 8 || choice >= 12))) {
                what = QStringLiteral("new");
                const bool drawing = random.bounded(2) == 0;
                TEntryCopy blank;
                // The ordinal expected is the number of items after the command, whatever ordinals
                // the others hold after deletions.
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
                // Seven names in rotation, so a rename sometimes gives the name an item already
                // has, and that must not count as a step.
                const std::string name = "name " + std::to_string(step % 7);
                document.RenameItem(at, name, what);
                if (items[std::size_t(at)].Name != name) {
                    items[std::size_t(at)].Name = name;
                    stepped(items);
                }
            } else if (choice == 3 && !items[std::size_t(at)].Drawing) {
                what = QStringLiteral("text %1").arg(at);
                // The step number makes each text new, so this command is a step every time and
                // needs no comparison, unlike rename and picture.
                const std::string text = "text\n" + std::to_string(step);
                document.SetItemText(at, text, what);
                items[std::size_t(at)].Text = text;
                stepped(items);
            } else if (choice == 4 && items[std::size_t(at)].Drawing) {
                what = QStringLiteral("picture %1").arg(at);
                // Thirteen pictures, numbered 1 to 13, so an item can be given the one it already
                // holds.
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
                // A copy of the entry before it is cleared through the reference. Clearing what is
                // already empty leaves the two equal, and no step is expected.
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
                // The target is a place in the list without the item, as in the ItemMoved signal,
                // and the erase below comes first for that reason.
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
                // The copy goes right after its original, yet its ordinal is that of an item added
                // last.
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
                // Returns the index of the first item added. The three make one step, so a single
                // undo takes them all away.
                QCOMPARE(document.AddItems(added, what), count);
                items.insert(items.end(), added.begin(), added.end());
                stepped(items);
            } else if (choice == 12) {
                std::vector<int> chosen = randomSelection(items, random);
                what = QStringLiteral("delete %1 items").arg(chosen.size());
                document.DeleteItems(chosen, what);
                // Erasing from the highest index down leaves the remaining indexes valid; with 1
                // and 4, erasing 1 first would turn 4 into 3.
                std::ranges::sort(chosen, std::greater<>());
                for (const int i : chosen)
                    items.erase(items.begin() + i);
                stepped(items);
            } else if (choice == 13) {
                const std::vector<int> chosen = randomSelection(items, random);
                what = QStringLiteral("duplicate %1 items").arg(chosen.size());
                // Names are paired with the chosen items in the order given, not in sorted order.
                // For {5, 2} they are "copy 5" and "copy 2", and each must still reach its own
                // copy.
                std::vector<std::string> names;
                for (std::size_t k = 0; k < chosen.size(); ++k)
                    names.push_back("copy " + std::to_string(chosen[k]));
                const std::vector<int> placed = document.DuplicateItems(chosen, names, what);
                std::vector<int> sorted = chosen;
                std::ranges::sort(sorted);
                TItems copies;
                // Copies stand in document order and their ordinals count up in that order,
                // however the items were chosen.
                for (const int i : sorted) {
                    TEntryCopy copy = items[std::size_t(i)];
                    copy.Name = "copy " + std::to_string(i);
                    copy.Ordinal = std::uint32_t(count + 1 + int(copies.size()));
                    copies.push_back(std::move(copy));
                }
                // All copies stand together after the last chosen item: for {5, 2} at places 6 and
                // 7.
                std::vector<int> expected(copies.size());
                std::iota(expected.begin(), expected.end(), sorted.back() + 1);
                QCOMPARE(placed, expected);
                items.insert(items.begin() + sorted.back() + 1, copies.begin(), copies.end());
                stepped(items);
            } else if (choice == 14 || choice == 15) {
                const std::vector<int> chosen = randomSelection(items, random);
                TPlainOrder plain;
                std::vector<int> placed;
                if (choice == 14) {
                    const int direction = random.bounded(2) == 0 ? -1 : +1;
                    what = QStringLiteral("move %1 items by %2").arg(chosen.size()).arg(direction);
                    plain = plainStep(items, chosen, direction);
                    placed = document.MoveItems(chosen, direction, what);
                } else {
                    // A target of the kind that is not chosen, when there is one.
                    std::vector<int> targets;
                    for (int i = 0; i < count; ++i)
                        if (items[std::size_t(i)].Drawing == items[std::size_t(chosen.front())].Drawing &&
                            std::ranges::find(chosen, i) == chosen.end())
                            targets.push_back(i);
                    // With no target left there is no command to run, so the step is skipped
                    // before the document is touched.
                    if (targets.empty())
                        continue;
                    const int target = targets[random.bounded(std::uint32_t(targets.size()))];
                    const bool after = random.bounded(2) == 0;
                    what = QStringLiteral("drop %1 items %2 %3")
                               .arg(chosen.size())
                               .arg(after ? QStringLiteral("after") : QStringLiteral("before"))
                               .arg(target);
                    plain = plainDrop(items, chosen, target, after);
                    placed = document.MoveItemsTo(chosen, target, after, what);
                }
                // The places are compared even when nothing moves, since the command still has to
                // report where the items are.
                QVERIFY2(placed == plain.Placed, qPrintable(what));
                // An order equal to 0, 1, 2 and so on means nothing moved, and then the history
                // must not grow.
                std::vector<int> unchanged(items.size());
                std::iota(unchanged.begin(), unchanged.end(), 0);
                if (plain.Order != unchanged)
                    stepped(reordered(items, plain.Order));
            } else if (choice == 9 || choice == 10) {
                what = QStringLiteral("undo");
                document.Undo();
                // Undo at the start of the history is expected to do nothing, so the place stops
                // at 0; redo below stops likewise at the last state.
                place = std::max(place - 1, 0);
            } else {
                // Besides choice 11, this takes choice 3 when the item is a drawing and choice 4
                // when it is a note, as neither matched above.
                what = QStringLiteral("redo");
                document.Redo();
                place = std::min(place + 1, int(states.size()) - 1);
            }
            // Added to each failure so that it names the step and its command.
            const QString where = QStringLiteral("step %1 (%2)").arg(step).arg(what);
            QVERIFY2(itemsOf(db) == states[std::size_t(place)], qPrintable(where));
            QVERIFY2(mirror.Disagreement().isEmpty(), qPrintable(where + u' ' + mirror.Disagreement()));
            QVERIFY2(document.History().CanUndo() == (place > 0), qPrintable(where));
            QVERIFY2(document.History().CanRedo() == (place + 1 < int(states.size())), qPrintable(where));
        }

        // The run may end with steps still undone, so the bytes to compare later are taken at the
        // newest state.
        while (document.History().CanRedo())
            document.Redo();
        const Bytes done = fileOf(db);
        int undone = 0;
        while (document.History().CanUndo()) {
            document.Undo();
            ++undone;
            QVERIFY(mirror.Disagreement().isEmpty());
        }
        // Without at least one undo the comparisons below would hold without testing anything.
        QVERIFY(undone > 0);
        QCOMPARE(itemsOf(db), states.front());
        QCOMPARE(fileOf(db), m_bytes);
        // Undoing back to the place the file was opened at makes the document clean again, with no
        // save in between.
        QVERIFY(!document.IsModified());
        while (document.History().CanRedo())
            document.Redo();
        QCOMPARE(fileOf(db), done);
        QVERIFY(document.IsModified());
    }

    void severalItems_data() {
        // Each letter names an item. Chosen letters are often out of order on purpose, while
        // placed lists them in document order; lower case marks a copy. The test fetches columns
        // by these names and types.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("placed");
        // Rows expecting this order also expect no step in the history.
        const QString same = QStringLiteral("ABCDEFGHIJKL");
        const auto row = [](const char *name, const char *command, const char *chosen, const char *target,
                            const QString &expected, const char *placed) {
            QTest::newRow(name) << QString::fromLatin1(command) << QString::fromLatin1(chosen)
                                << QString::fromLatin1(target) << expected << QString::fromLatin1(placed);
        };
        row("delete, drawings here and there", "delete", "LBF", "", QStringLiteral("ACDEGHIJK"), "");
        row("delete, a block", "delete", "GF", "", QStringLiteral("ABCDEHIJKL"), "");
        row("delete, notes", "delete", "HCI", "", QStringLiteral("ABDEFGJKL"), "");
        row("delete, every drawing", "delete", "ABDFGJL", "", QStringLiteral("CEHIK"), "");
        // Both copies follow F, the lower of the two chosen, and stand as b then f although F was
        // chosen first.
        row("duplicate, two drawings", "duplicate", "FB", "", QStringLiteral("ABCDEFbfGHIJKL"), "bf");
        row("duplicate, the last item", "duplicate", "L", "", QStringLiteral("ABCDEFGHIJKLl"), "l");
        row("duplicate, notes", "duplicate", "KC", "", QStringLiteral("ABCDEFGHIJKckL"), "ck");
        row("duplicate, a block at the top", "duplicate", "AB", "", QStringLiteral("ABabCDEFGHIJKL"), "ab");
        row("up, one drawing past a note", "up", "D", "", QStringLiteral("ADBCEFGHIJKL"), "D");
        row("up, a block", "up", "GF", "", QStringLiteral("ABCFGDEHIJKL"), "FG");
        row("up, here and there", "up", "JBF", "", QStringLiteral("BACFDEJGHIKL"), "BFJ");
        row("up, a block with a note inside", "up", "DFG", "", QStringLiteral("ADFGBCEHIJKL"), "DFG");
        row("up, at the top", "up", "ABD", "", same, "ABD");
        // A has nothing above it and stays, which does not hold F back from passing D.
        row("up, one at the top and one below", "up", "FA", "", QStringLiteral("ABCFDEGHIJKL"), "AF");
        row("up, notes", "up", "IE", "", QStringLiteral("ABECDFGIHJKL"), "EI");
        row("down, one drawing past a note", "down", "D", "", QStringLiteral("ABCEFDGHIJKL"), "D");
        row("down, a block", "down", "FG", "", QStringLiteral("ABCDEHIJFGKL"), "FG");
        // The bottom one goes first: J passes K and lands after L, D passes E and lands after F,
        // and A lands after B.
        row("down, here and there", "down", "ADJ", "", QStringLiteral("BACEFDGHIKLJ"), "ADJ");
        row("down, at the bottom", "down", "LJ", "", same, "JL");
        row("down, notes", "down", "HI", "", QStringLiteral("ABCDEFGJKHIL"), "HI");
        row("drop, target before the block", "before", "FG", "B", QStringLiteral("AFGBCDEHIJKL"), "FG");
        row("drop, target after the block", "after", "GF", "L", QStringLiteral("ABCDEHIJKLFG"), "FG");
        row("drop, after a target inside", "after", "JBD", "F", QStringLiteral("ACEFBDJGHIKL"), "BDJ");
        row("drop, before a target inside", "before", "JBD", "F", QStringLiteral("ACEBDJFGHIKL"), "BDJ");
        row("drop, before the top", "before", "LG", "A", QStringLiteral("GLABCDEFHIJK"), "GL");
        // B already follows A, so taking it out and putting it back changes nothing.
        row("drop, where it is", "after", "B", "A", same, "B");
        row("drop, notes round a note", "after", "KC", "H", QStringLiteral("ABDEFGHCKIJL"), "CK");
    }

    // Each command on several items of the mixed document: the order it
    // leaves, where the items are then, and its undo and redo, which a view
    // told only by the signals follows.
    void severalItems() {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QFETCH(QString, placed);

        TQuilloDocument document;
        const TNameMirror mirror(document);
        document.Open(m_mixed.toStdString());
        const TQuilloDrawingDB &db = document.Store();
        const TItems before = itemsOf(db);
        const QString start = orderOf(db);
        std::vector<int> indexes;
        std::vector<std::string> names;
        // Names are built in the same order as the indexes, since a duplicate command pairs the
        // two by position. Other commands leave the names unused.
        for (const QChar letter : chosen) {
            indexes.push_back(int(start.indexOf(letter)));
            names.emplace_back(1, letter.toLower().toLatin1());
        }
        const QString step = QStringLiteral("%1 %2 Items").arg(command).arg(chosen.size());
        // Rows without a target get -1, which only the drop commands would read.
        const int at = target.isEmpty() ? -1 : int(start.indexOf(target));

        std::vector<int> placedAt;
        if (command == u"delete")
            document.DeleteItems(indexes, step);
        else if (command == u"duplicate")
            placedAt = document.DuplicateItems(indexes, names, step);
        else if (command == u"up" || command == u"down")
            placedAt = document.MoveItems(indexes, command == u"up" ? -1 : +1, step);
        else
            placedAt = document.MoveItemsTo(indexes, at, command == u"after", step);

        QCOMPARE(orderOf(db), expected);
        // Read from the store through the returned indexes, so both the indexes and their order
        // are checked. Delete returns none and its rows expect an empty string.
        QString placedNames;
        for (const int index : placedAt)
            placedNames += QString::fromStdString(std::string(db.NameAt(index)));
        QCOMPARE(placedNames, placed);
        QVERIFY2(mirror.Disagreement().isEmpty(), qPrintable(mirror.Disagreement()));
        // Nothing moved, so there must be no step, and nothing is left to undo below.
        if (expected == start) {
            QCOMPARE(document.History().Count(), 0);
            QVERIFY(!document.IsModified());
            return;
        }
        QCOMPARE(document.History().Count(), 1);
        // The text given to the command is what the history offers for undo.
        QCOMPARE(document.History().UndoText(), step);
        const TItems after = itemsOf(db);

        document.Undo();
        QCOMPARE(itemsOf(db), before);
        QVERIFY2(mirror.Disagreement().isEmpty(), qPrintable(mirror.Disagreement()));
        QVERIFY(!document.IsModified());
        document.Redo();
        QCOMPARE(itemsOf(db), after);
        QVERIFY2(mirror.Disagreement().isEmpty(), qPrintable(mirror.Disagreement()));
    }

    // A selection that no window makes is refused before anything changes;
    // an empty one is no step.
    void severalItemsRefused() {
        TQuilloDocument document;
        document.Open(m_mixed.toStdString());
        const TQuilloDrawingDB &db = document.Store();
        const Bytes before = fileOf(db);
        const QString step = QStringLiteral("refused");
        // A and B are drawings, C is a note; there are 12 items.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document.DeleteItems({0, 2}, step));
        // Item 1 is named twice, which is refused rather than merged into one.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document.MoveItems({1, 0, 1}, -1, step));
        // Indexes run from 0 to 11, so 12 is the first that names no item. Such an index gives
        // EListError, while a selection wrong in other ways gives std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(EListError, document.DuplicateItems({0, 12}, {"a", "m"}, step));
        QVERIFY_THROWS_EXCEPTION(EListError, document.DeleteItems({-1}, step));
        QVERIFY_THROWS_EXCEPTION(EListError, document.MoveItemsTo({0}, 12, false, step));
        // Two items but one name; the counts must agree.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document.DuplicateItems({0, 1}, {"a"}, step));
        // A direction of 0 moves nowhere and is refused, even though the selection is valid.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document.MoveItems({3}, 0, step));
        // The target is itself among the chosen items, so there would be nothing left to drop next
        // to.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document.MoveItemsTo({0, 3}, 3, true, step));
        // Item 2 is a note and the chosen ones are drawings; a drop needs a target of their kind.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document.MoveItemsTo({0, 3}, 2, true, step));

        document.DeleteItems({}, step);
        QVERIFY(document.DuplicateItems({}, {}, step).empty());
        QVERIFY(document.MoveItems({}, +1, step).empty());
        QVERIFY(document.MoveItemsTo({}, 0, false, step).empty());
        // One check covers all the calls above, both the refused ones and the empty ones.
        QCOMPARE(document.History().Count(), 0);
        QVERIFY(!document.IsModified());
        QCOMPARE(fileOf(db), before);
    }

    // A view follows a command on many items through few signals: one per
    // run of neighbours removed or put back, one for all the copies, and for
    // a reordering one per entry moved on its own, the fewer of the items and
    // the entries they pass.
    void severalItemsSignalFewChanges() {
        // A hundred items of one kind, so there are no others to skip and the places below follow
        // by plain arithmetic.
        const QString file = m_dir.filePath(QStringLiteral("hundred.pdb"));
        QVERIFY(WriteFile(file.toStdString(), MixedModelFile(std::string(100, 'D'))));
        TQuilloDocument document;
        document.Open(file.toStdString());
        // The spies are made after the file is opened, so they count only what the commands send.
        QSignalSpy inserted(&document, &TQuilloDocument::ItemsInserted);
        QSignalSpy removed(&document, &TQuilloDocument::ItemsRemoved);
        QSignalSpy moved(&document, &TQuilloDocument::ItemMoved);
        using TSignalled = std::vector<std::pair<int, int>>;
        // Returns each signal's two numbers and empties the spy, so the next check sees its own
        // command alone.
        const auto taken = [](QSignalSpy &spy) {
            TSignalled signalled;
            for (const QList<QVariant> &arguments : std::as_const(spy))
                signalled.emplace_back(arguments.at(0).toInt(), arguments.at(1).toInt());
            spy.clear();
            return signalled;
        };
        const auto range = [](int first, int count) {
            std::vector<int> indexes(std::size_t(count), 0);
            std::iota(indexes.begin(), indexes.end(), first);
            return indexes;
        };
        const QString step = QStringLiteral("several");

        // Delete: one signal with the runs of neighbours, and the same runs undone.
        QSignalSpy runsRemoved(&document, &TQuilloDocument::ItemRunsRemoved);
        QSignalSpy runsInserted(&document, &TQuilloDocument::ItemRunsInserted);
        // Sorted, the indexes are 3, 4, 5, 10, 20, 21: three neighbours from 3, one at 10 and two
        // from 20.
        const TItemRuns runs{{3, 3}, {10, 1}, {20, 2}};
        document.DeleteItems({21, 3, 10, 4, 20, 5}, step);
        QCOMPARE(runsRemoved.count(), 1);
        QCOMPARE(runsRemoved.takeFirst().at(0).value<TItemRuns>(), runs);
        document.Undo();
        QCOMPARE(runsInserted.count(), 1);
        QCOMPARE(runsInserted.takeFirst().at(0).value<TItemRuns>(), runs);
        // The signals for a single run must stay silent, because a view listening to both sorts
        // would apply the change twice.
        QVERIFY(removed.isEmpty() && inserted.isEmpty());

        // The last chosen item is 30, so the three copies take places 31 to 33 and fit in one
        // signal.
        QCOMPARE(document.DuplicateItems({30, 2, 7}, {"x", "y", "z"}, step), range(31, 3));
        QCOMPARE(taken(inserted), (TSignalled{{31, 3}}));
        document.Undo();
        QCOMPARE(taken(removed), (TSignalled{{31, 3}}));

        // A block of 40 up by one: the item it passes goes below it.
        QCOMPARE(document.MoveItems(range(40, 40), -1, step), range(39, 40));
        // Items 40 to 79 move up by sending the one at 39 to 79: one signal instead of forty.
        QCOMPARE(taken(moved), (TSignalled{{39, 79}}));
        document.Undo();
        QCOMPARE(taken(moved), (TSignalled{{79, 39}}));
        // Dropped five items further: those five go above it.
        QCOMPARE(document.MoveItemsTo(range(40, 40), 84, true, step), range(45, 40));
        // Five equal pairs. Each move takes the entry at 84 to 40, and the rest shift down by one,
        // so the next to go is again at 84. The block ends at 45 to 84.
        QCOMPARE(taken(moved), TSignalled(5, {84, 40}));
        document.Undo();
        QCOMPARE(moved.count(), 5);
        // Only the number was checked here, so the spy is emptied by hand before the next command.
        moved.clear();
        // Dropped at the top, past as many items as it holds: the block goes.
        QCOMPARE(document.MoveItemsTo(range(40, 40), 0, false, step), range(0, 40));
        // The block passes 40 items and holds 40, and on a tie the chosen items are the ones that
        // move. The first goes from 40 to 0.
        QCOMPARE(moved.count(), 40);
        QCOMPARE(moved.front().at(0).toInt(), 40);
        QCOMPARE(moved.front().at(1).toInt(), 0);
    }

    // A command that changes nothing is no step; one that names no entry
    // throws and leaves the document and its history as they were.
    void commandsThatChangeNothing() {
        TQuilloDocument document;
        document.Open(m_file.toStdString());
        const TQuilloDrawingDB &db = document.Store();
        const Bytes before = fileOf(db);
        // Each value is read back from the store, so it equals what the item holds. Item 0 is a
        // drawing and item 1 a note, to suit the picture and the text.
        document.RenameItem(0, db.NameAt(0), QStringLiteral("same name"));
        document.SetItemText(1, db.TextAt(1), QStringLiteral("same text"));
        document.SetItemPicture(0, db.PictureAt(0), QStringLiteral("same picture"));
        document.MoveItem(2, 2, QStringLiteral("nowhere"));
        QCOMPARE(document.History().Count(), 0);
        QVERIFY(!document.IsModified());

        // Five items have indexes 0 to 4, so 5 is just past the end. In the next call the source
        // is valid and the target alone is out of range.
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
        // Set directly on the store, since choosing the current entry is not a command and takes
        // no step.
        db.SetEntryIndex(2); // C
        document.NewItem(true, QStringLiteral("new"));
        // The new item at the end moved nothing. Taking A from before C shifts C from 2 to 1.
        document.MoveItem(0, 4, QStringLiteral("A to the end"));
        QCOMPARE(db.EntryIndex(), 1);
        // The copy of B goes in at 1, ahead of C, and pushes it to 2; deleting B then brings it
        // back to 1.
        document.DuplicateItem(0, "B copy", QStringLiteral("duplicate B"));
        QCOMPARE(db.EntryIndex(), 2);
        document.DeleteItem(0, QStringLiteral("delete B"));
        QCOMPARE(db.EntryIndex(), 1);
        QCOMPARE(db.NameAt(db.EntryIndex()), "C");
        document.Undo();
        // Checked by name, because B is back in front and the index has changed.
        QCOMPARE(db.NameAt(db.EntryIndex()), "C");
        document.DeleteItem(db.EntryIndex(), QStringLiteral("delete C"));
        // With its own entry deleted there is no current entry, and no neighbour takes its place.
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
        // Saving under another path makes the document clean and starts a new history, so the item
        // added before can no longer be undone.
        document.Saved(other, fkModels);
        QVERIFY(!document.IsModified());
        QVERIFY(!document.History().CanUndo()); // another file, another history
        document.RenameItem(0, "X", QStringLiteral("rename"));
        // The path is now the document's own, so the history stays and the clean place moves to
        // after the rename. Undoing the rename leaves that place, which makes the document
        // modified.
        document.Saved(other, fkModels);
        QVERIFY(document.History().CanUndo()); // its own file: the history stays
        document.Undo();
        QVERIFY(document.IsModified());

        const std::string missing = m_dir.filePath(QStringLiteral("missing.pdb")).toStdString();
        // The failed open still throws away what was there: the items, the path and the history
        // are gone afterwards, and the document counts as clean.
        QVERIFY_THROWS_EXCEPTION(EFOpenError, document.Open(missing));
        QCOMPARE(document.Count(), 0);
        QVERIFY(document.FilePath().empty());
        QVERIFY(!document.IsModified());
        QVERIFY(!document.History().CanUndo());
        document.New();
        QCOMPARE(document.FileKind(), fkModels);
        // The first open, the failed one and New send a reset each; the two saves send none.
        QCOMPARE(resets.count(), 3);
    }
};

// Runs the tests without a GUI application, which a document without a window does not need. The
// moc include after it is required because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
