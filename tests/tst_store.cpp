// The entry store, the model-file reader and the Windows-1252 conversion.
//
// Entries are compared as "ordinal|name|ImageNumber|HeaderValue|text" lines and
// pictures as their 2800 file bytes, so a failure shows which field went wrong.

#include "Ansi.h"
#include "ByteSource.h"
#include "ModelRecords.h"
#include "PdbBuilder.h"
#include "PdbFormat.h"
#include "QuilloCmp.h"
#include "QuilloErrors.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace {

// Eight characters per code: the first four are the type and the last four the creator. The
// creator is the same in all four codes, so the type alone selects the kind: G010 loads as
// fkDrawings, G013 as fkDrawingModels, G015 as fkModels and G012 as fkNoteModels.
constexpr std::string_view DrawingsCode = "G010G201";
constexpr std::string_view DrawingModelsCode = "G013G201";
constexpr std::string_view ModelsCode = "G015G201";
constexpr std::string_view NoteModelsCode = "G012G201";

// Makes a deep copy, so the result stays valid after the source has changed or gone. QByteArray is
// used because QCOMPARE can print it.
QByteArray toQ(const Bytes &bytes) {
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray toQ(const TPicture &picture) {
    return QByteArray(reinterpret_cast<const char *>(picture.data()), static_cast<qsizetype>(picture.size()));
}

// A view without a copy: the array must outlive the span. A temporary such as file.left(n) is good
// enough when the span is used up within the same full expression, as in everyTruncation.
std::span<const std::uint8_t> bytesOf(const QByteArray &bytes) {
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// White is a picture of zero bytes, because TPicture{} is value-initialised. The same zeros stand
// for the unread rest of a picture that was cut short.
QByteArray white() {
    return toQ(TPicture{});
}

QByteArray pattern(int seed) {
    return toQ(PatternPicture(seed));
}

// Lists the entries in store order. The ordinal is stored with its entry and is not its position:
// once the first of three drawings is deleted, the lines begin with ordinals 2 and 3. ImageNumber
// counts pictures from 1, and 0 marks a note.
QByteArrayList entriesOf(const TQuilloDrawingDB &db) {
    QByteArrayList out;
    for (const auto &[ordinal, e] : db.Entries())
        out << QByteArray::fromStdString(std::to_string(ordinal) + '|' + std::string(e.Name) + '|' +
                                         std::to_string(e.ImageNumber) + '|' + std::to_string(e.HeaderValue) +
                                         '|' + std::string(e.Text));
    return out;
}

// Covers the whole picture list, including pictures that no entry refers to any more, so its
// length can exceed the number of drawings.
QByteArrayList picturesOf(const TQuilloDrawingDB &db) {
    QByteArrayList out;
    for (const TPicture &picture : db.DrawingImages())
        out << toQ(picture);
    return out;
}

// The picture the current entry shows: its drawing, white for a note, and
// white when no entry is current.
QByteArray heldPicture(const TQuilloDrawingDB &db) {
    try {
        return toQ(db.Bitmap());
    } catch (const EListError &) {
        // Bitmap throws EListError when no entry is current. White from here therefore looks the
        // same as white from a note, which is why deleteEntry also calls Bitmap directly when it
        // expects a current entry.
        return toQ(TPicture{});
    }
}

// The message of the E that f throws, or "(nothing thrown)". Other exceptions
// reach the test runner, which fails the test.
template <typename E, typename F> QByteArray thrownMessage(F &&f) {
    try {
        f();
    } catch (const E &e) {
        return QByteArray(e.what());
    }
    // Stands in for a message so that a table row can expect success and failure through one
    // column. Rows that expect no error must spell this text exactly.
    return QByteArrayLiteral("(nothing thrown)");
}

// Gives what the reader should leave of a picture cut after n bytes: those bytes, then zeros,
// which are white. n must not exceed the picture's size, or the copy would run past both arrays.
TPicture firstBytesOf(const TPicture &picture, std::size_t n) {
    TPicture cut{};
    std::copy(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(n), cut.begin());
    return cut;
}

// One small model file of each kind, two or three records each.
struct SampleFile {
    const char *name;
    TFileKind kind;
    Bytes bytes;
    // What entriesOf must return after the bytes are loaded into a new store; pictures holds the
    // same for picturesOf.
    QByteArrayList entries;
    QByteArrayList pictures;
};

// Builds the list anew at each call. Other tests pick samples by position, so the order matters:
// [1] must stay the drawing models and [2] the mixed models, whose entry 1 is a drawing.
std::vector<SampleFile> sampleFiles() {
    std::vector<SampleFile> files;

    // Kind-1 names are zero-terminated and may be longer than a name field.
    Bytes drawings = PdbHeader(DrawingsCode, 2);
    // A kind-1 record is a header with a value and a picture flag, then the name, then the
    // picture. The value comes back as HeaderValue, here 7; the second record uses -5 to show that
    // the sign is kept.
    AppendKind1Header(drawings, 7, 1);
    AppendZeroTerminated(drawings, "First");
    AppendPicture(drawings, PatternPicture(1));
    AppendKind1Header(drawings, -5, 1);
    // 24 bytes, more than the 16 of a name field. The space after \xE9 also ends the hex escape; a
    // letter from a to f there would be taken into it.
    AppendZeroTerminated(drawings, "Caf\xE9 longer than sixteen");
    AppendPicture(drawings, PatternPicture(2));
    files.push_back({"kind 1, drawing database",
                     fkDrawings,
                     drawings,
                     {"1|First|1|7|", "2|Caf\xE9 longer than sixteen|2|-5|"},
                     {pattern(1), pattern(2)}});

    Bytes drawingModels = PdbHeader(DrawingModelsCode, 2);
    // A kind-2 record is a 16-byte name field followed directly by a picture. It has no header, so
    // HeaderValue is 0 in the expected lines.
    AppendNameField(drawingModels, "Model A");
    AppendPicture(drawingModels, PatternPicture(1));
    AppendNameField(drawingModels, "Model B");
    AppendPicture(drawingModels, PatternPicture(2));
    files.push_back({"kind 2, drawing models",
                     fkDrawingModels,
                     drawingModels,
                     {"1|Model A|1|0|", "2|Model B|2|0|"},
                     {pattern(1), pattern(2)}});

    // A note first, so that the entry current after loading is a note.
    Bytes models = PdbHeader(ModelsCode, 3);
    // Each kind-3 record opens with a flag byte: 1 means that a picture follows the name field, 0
    // that a zero-terminated text does. Notes take no picture number, so "Sketch", the second
    // entry, has picture 1.
    AppendByte(models, 0);
    AppendNameField(models, "Memo");
    AppendZeroTerminated(models, "line 1\nline 2");
    AppendByte(models, 1);
    AppendNameField(models, "Sketch");
    AppendPicture(models, PatternPicture(3));
    AppendByte(models, 0);
    AppendNameField(models, "Empty");
    AppendZeroTerminated(models, "");
    files.push_back({"kind 3, mixed models",
                     fkModels,
                     models,
                     {"1|Memo|0|0|line 1\nline 2", "2|Sketch|1|0|", "3|Empty|0|0|"},
                     {pattern(3)}});

    Bytes noteModels = PdbHeader(NoteModelsCode, 2);
    // Kind 4 has no flag byte, since each record is a name field and a text. An empty text is
    // still one zero byte in the file, and without it the second note would count as cut short.
    AppendNameField(noteModels, "Note A");
    AppendZeroTerminated(noteModels, "Dear \x80 friend");
    AppendNameField(noteModels, "Note B");
    AppendZeroTerminated(noteModels, "");
    files.push_back({"kind 4, note models",
                     fkNoteModels,
                     noteModels,
                     {"1|Note A|0|0|Dear \x80 friend", "2|Note B|0|0|"},
                     {}});

    return files;
}

// A kind-1 file of one record "Rec" with picture PatternPicture(1), whose
// header value bytes are given as they stand in the file, optionally after
// one stray byte.
Bytes kind1File(std::array<std::uint8_t, 4> value, bool strayByte) {
    Bytes file = PdbHeader(DrawingsCode, 1);
    if (strayByte)
        AppendByte(file, 0x55);
    // Inserted byte for byte, so that a row can choose the exact pattern in the file. The value is
    // big-endian: 00 00 01 00 is read as 256.
    file.insert(file.end(), value.begin(), value.end());
    AppendByte(file, 0); // the zero byte
    AppendByte(file, 1); // picture flag
    // Eight more zero bytes complete the header: 4 for the value, 1 zero byte, 1 flag and these 8
    // make 14 before the name.
    file.insert(file.end(), 8, 0);
    AppendZeroTerminated(file, "Rec");
    AppendPicture(file, PatternPicture(1));
    return file;
}

// Declares the columns that checkLoad fetches by name and addLoadRow fills in this order. A test
// that uses checkLoad must call this first in its _data function and may add columns of its own
// after it.
void addLoadColumns() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QByteArrayList>("pictures");
}

// Returns the row so that a caller can append values for further columns, as cutShort_data does
// with its shortfall. The name goes through "%s", so a percent sign in it is not taken as a
// format.
QTestData &addLoadRow(const char *name, const Bytes &file, TFileKind kind, const QByteArrayList &entries,
                      const QByteArrayList &pictures) {
    return QTest::addRow("%s", name) << toQ(file) << static_cast<int>(kind) << entries << pictures;
}

// An operation on the current entry, for the table of operations that need one.
struct Operation {
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*run)(TQuilloDrawingDB &);
};

// The size must match the list. With fewer than nine initialisers the remaining elements would
// hold null pointers, and noCurrentEntry would call one. The setters get ordinary arguments, so
// the lack of a current entry is what should make them throw.
const std::array<Operation, 9> CurrentEntryOperations = {{
    {"IsDrawing", [](TQuilloDrawingDB &db) { (void)db.IsDrawing(); }},
    {"ImageIndex", [](TQuilloDrawingDB &db) { (void)db.ImageIndex(); }},
    {"EntryName", [](TQuilloDrawingDB &db) { (void)db.EntryName(); }},
    {"SetEntryName", [](TQuilloDrawingDB &db) { db.SetEntryName("Changed"); }},
    {"EntryText", [](TQuilloDrawingDB &db) { (void)db.EntryText(); }},
    {"SetEntryText", [](TQuilloDrawingDB &db) { db.SetEntryText("Changed"); }},
    {"SetImageNumber", [](TQuilloDrawingDB &db) { db.SetImageNumber(1); }},
    {"Bitmap", [](TQuilloDrawingDB &db) { (void)db.Bitmap(); }},
    {"SetBitmap", [](TQuilloDrawingDB &db) { db.SetBitmap(PatternPicture(4)); }},
}};

// Everything a load leaves in a store, or the message of the error it threw.
QByteArrayList loadedState(TQuilloDrawingDB &db, const std::function<void()> &load) {
    // This runs the load, so it has to come before the state is read. An exception other than
    // EFOpenError is not caught and ends the test.
    const QByteArray message = thrownMessage<EFOpenError>(load);
    QByteArrayList state = entriesOf(db) + picturesOf(db);
    state << message << QByteArray::number(db.FileKind()) << QByteArray::number(db.EntryIndex());
    return state;
}

// Kind-4 notes whose names and texts have many different lengths, so that in a
// file read in small chunks they begin and end at every place of a chunk.
Bytes notesOfManyLengths() {
    constexpr int Count = 60;
    Bytes file = PdbHeader(NoteModelsCode, Count);
    for (int i = 0; i < Count; ++i) {
        // Name lengths run from 0 to 16; at 16 the field is full and has no zero byte. The letter
        // changes with each note, so bytes taken from a neighbouring note would show up in the
        // comparison.
        AppendNameField(file, std::string(static_cast<std::size_t>(i % 17), static_cast<char>('a' + i % 26)));
        // Text lengths i * 37 % 301 lie between 0 and 300 and differ for all 60 notes, for example
        // 296 for i = 8 and 32 for i = 9. They move the record boundaries irregularly against the
        // chunk boundaries.
        AppendZeroTerminated(
            file, std::string(static_cast<std::size_t>(i * 37 % 301), static_cast<char>('0' + i % 10)));
    }
    return file;
}

// A stream buffer that hands out its bytes and then fails, as a disk with a
// bad sector would: the stream reading from it reports an error, not an end.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(QByteArray bytes) : m_bytes(std::move(bytes)) {
        // Points into the member, since the parameter has been moved from. The get area set below
        // refers to this storage, so m_bytes must not change for as long as the buffer is in use.
        char *begin = m_bytes.data();
        setg(begin, begin, begin + m_bytes.size());
    }

protected:
    // Called once the get area is used up. An istream turns the exception into badbit, whereas
    // returning end-of-file here would look like a file that is merely short, which the reader
    // accepts.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    QByteArray m_bytes;
};

} // namespace

// QTestLib runs the private slots as tests. Before a test it calls the slot of the same name
// ending in _data, if there is one, and then runs the test once per row. checkLoad is kept out of
// the slots because it is a helper that needs the row of the test calling it.
class TstStore : public QObject {
    Q_OBJECT

private slots:
    // The entry store.
    void newStore();
    void addEntry_data();
    void addEntry();
    void deleteEntry_data();
    void deleteEntry();
    void currentPicture_data();
    void currentPicture();
    void setBitmap_data();
    void setBitmap();
    void setNameAndText();
    void clearKeepsFile();
    void editsKeepMemoryBounded();
    void namesAndTextsFromTheStoreItself();
    void severalEntriesInOnePass_data();
    void severalEntriesInOnePass();
    void noCurrentEntry_data();
    void noCurrentEntry();

    // The model-file reader.
    void loadKinds_data();
    void loadKinds();
    void kind1Headers_data();
    void kind1Headers();
    void recordLayout_data();
    void recordLayout();
    void cutShort_data();
    void cutShort();
    void notAModelFile_data();
    void notAModelFile();
    void loadIntoFilledStore();
    void everyTruncation_data();
    void everyTruncation();
    void loadFile_data();
    void loadFile();
    void chunkedReading_data();
    void chunkedReading();
    void recordStreamMatchesTheStore_data();
    void recordStreamMatchesTheStore();
    void failedReadChangesNothing_data();
    void failedReadChangesNothing();

    // Windows-1252.
    void everyByteSurvives();
    void ansiCharacters_data();
    void ansiCharacters();
    void unrepresentable_data();
    void unrepresentable();

private:
    // Loads the row's file and checks what it gave; shortfall receives what was cut short.
    void checkLoad(TLoadShortfall *shortfall = nullptr);
};

void TstStore::newStore() {
    TQuilloDrawingDB db;
    QVERIFY(db.Entries().empty());
    QVERIFY(db.DrawingImages().empty());
    // A new store starts at index 0 although it has no entry 0, while a store that was cleared or
    // loaded without records has -1. Setting 0 again is accepted, yet noCurrentEntry shows that
    // operations on this store throw.
    QCOMPARE(db.EntryIndex(), 0);
    QCOMPARE(db.FileKind(), fkUnknown);
    QVERIFY(db.InputFile().empty());
    QVERIFY_THROWS_NO_EXCEPTION(db.SetEntryIndex(0));
    QCOMPARE(db.EntryIndex(), 0);
    QCOMPARE(heldPicture(db), white());
}

// Three drawings with the first deleted: two entries (ordinals 2 and 3) and
// three pictures, the first left behind by the deleted entry.
void TstStore::addEntry_data() {
    QTest::addColumn<bool>("drawing");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<int>("pictureCount");

    // The store holds three pictures for its two entries, so the new drawing's picture gets number
    // 4; a note adds none and keeps 0. The ordinal is 3, the new number of entries, and so repeats
    // that of "C": ordinals are not unique.
    QTest::addRow("drawing") << true << QByteArray("3|New Drawing|4|0|") << 4;
    QTest::addRow("note") << false << QByteArray("3|New Note|0|0|") << 3;
}

void TstStore::addEntry() {
    QFETCH(bool, drawing);
    QFETCH(QByteArray, entry);
    QFETCH(int, pictureCount);

    TQuilloDrawingDB db = StoreOf("DDD");
    // Entry 0 is current in a fresh StoreOf, so this removes "A". Its picture stays in the list,
    // and the numbers 2 and 3 of the other drawings remain right.
    db.DeleteEntry();
    db.SetEntryIndex(1);
    QCOMPARE(entriesOf(db), QByteArrayList({"2|B|2|0|", "3|C|3|0|"}));

    // AddEntry returns the index of the new entry but does not make it current; the checks below
    // expect index 1 and its picture unchanged.
    QCOMPARE(db.AddEntry(drawing), 2);

    QCOMPARE(entriesOf(db), QByteArrayList({"2|B|2|0|", "3|C|3|0|", entry}));
    QCOMPARE(picturesOf(db).size(), pictureCount);
    if (drawing)
        QCOMPARE(picturesOf(db).last(), white());
    QCOMPARE(db.EntryIndex(), 1);
    QCOMPARE(heldPicture(db), pattern(3));
}

void TstStore::deleteEntry_data() {
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<int>("entryIndex");
    QTest::addColumn<int>("pictureCount");
    QTest::addColumn<QByteArray>("bitmap");

    // While entries remain, the one before the deleted entry becomes current, or index 0 if the
    // first was deleted. Pictures stay in the list in those cases. Deleting the last remaining
    // entry empties the picture list too and sets the index to -1.
    QTest::addRow("the only entry clears the store")
        << QByteArray("D") << 0 << QByteArrayList() << -1 << 0 << white();
    QTest::addRow("entry 0 of two drawings: the next becomes current")
        << QByteArray("DD") << 0 << QByteArrayList({"B"}) << 0 << 2 << pattern(2);
    QTest::addRow("entry 1 of three: the one before becomes current")
        << QByteArray("DDD") << 1 << QByteArrayList({"A", "C"}) << 0 << 3 << pattern(1);
    QTest::addRow("entry 2 of three: the one before becomes current")
        << QByteArray("DDD") << 2 << QByteArrayList({"A", "B"}) << 1 << 3 << pattern(2);
    QTest::addRow("no current entry removes nothing")
        << QByteArray("DD") << -1 << QByteArrayList({"A", "B"}) << -1 << 2 << white();
}

void TstStore::deleteEntry() {
    QFETCH(QByteArray, shape);
    QFETCH(int, index);
    QFETCH(QByteArrayList, names);
    QFETCH(int, entryIndex);
    QFETCH(int, pictureCount);
    QFETCH(QByteArray, bitmap);

    TQuilloDrawingDB db = StoreOf(shape.toStdString());
    // SetEntryIndex throws for -1 and still takes the value over, which is how this row gets a
    // store without a current entry. DeleteEntry must then do nothing and must not throw.
    if (index < 0)
        QVERIFY_THROWS_EXCEPTION(EListError, db.SetEntryIndex(index));
    else
        db.SetEntryIndex(index);

    db.DeleteEntry();

    QByteArrayList left;
    for (const auto &entry : db.Entries())
        left << QByteArrayView(entry.second.Name).toByteArray();
    QCOMPARE(left, names);
    QCOMPARE(db.EntryIndex(), entryIndex);
    QCOMPARE(static_cast<int>(db.DrawingImages().size()), pictureCount);
    QCOMPARE(heldPicture(db), bitmap);
    // heldPicture would also give white if Bitmap threw. With an entry current, a direct call
    // proves that it does not.
    if (entryIndex >= 0)
        QCOMPARE(toQ(db.Bitmap()), bitmap);
}

// The current picture is the current drawing's own; for a note it is white,
// whether or not it was read.
void TstStore::currentPicture_data() {
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<QList<int>>("visits");
    // When true, Bitmap is read after each step as well as at the end, so a picture remembered
    // from an earlier entry would show up in the result.
    QTest::addColumn<bool>("readEachVisit");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("bitmap");

    QTest::addRow("to the second drawing")
        << QByteArray("DD") << QList<int>{1} << false << pattern(2) << pattern(2);
    QTest::addRow("back to the first drawing")
        << QByteArray("DD") << QList<int>{1, 0} << true << pattern(1) << pattern(1);
    QTest::addRow("to a note, not read: white")
        << QByteArray("DN") << QList<int>{1} << false << white() << white();
    QTest::addRow("to a note, read: the picture is white and stays white")
        << QByteArray("DN") << QList<int>{1} << true << white() << white();
    // StoreOf seeds a picture by the entry's place, not by its picture number: the third entry of
    // "DND" shows pattern(3) although it is the second picture in the store.
    QTest::addRow("through a note to a drawing")
        << QByteArray("DND") << QList<int>{1, 2} << true << pattern(3) << pattern(3);
}

void TstStore::currentPicture() {
    QFETCH(QByteArray, shape);
    QFETCH(QList<int>, visits);
    QFETCH(bool, readEachVisit);
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, bitmap);

    TQuilloDrawingDB db = StoreOf(shape.toStdString());
    for (const int index : visits) {
        db.SetEntryIndex(index);
        if (readEachVisit)
            (void)db.Bitmap();
    }
    QCOMPARE(heldPicture(db), held);
    QCOMPARE(toQ(db.Bitmap()), bitmap);
}

void TstStore::setBitmap_data() {
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("imageNumberBefore"); // 0: as built
    QTest::addColumn<QByteArray>("imageNumber");
    QTest::addColumn<QByteArrayList>("pictures");
    QTest::addColumn<QByteArray>("error");

    const QByteArray none = "(nothing thrown)";
    // A note gets the next free picture number: with two pictures present the new one is appended
    // as number 3. A drawing keeps its number and the picture is overwritten in place, so the list
    // does not grow.
    QTest::addRow("a note receives a new picture and becomes a drawing")
        << QByteArray("DDN") << 2 << 0 << QByteArray("3")
        << QByteArrayList({pattern(1), pattern(2), pattern(4)}) << none;
    QTest::addRow("a drawing's picture is replaced")
        << QByteArray("DDN") << 1 << 0 << QByteArray("2") << QByteArrayList({pattern(1), pattern(4)}) << none;
    // Entry 1 is built as a note and given picture number 5 while the store holds one picture. The
    // number makes it a drawing, but there is nothing to replace, so SetBitmap throws and must
    // leave both number and pictures alone.
    QTest::addRow("a drawing whose picture the store lacks")
        << QByteArray("DN") << 1 << 5 << QByteArray("5") << QByteArrayList({pattern(1)})
        << QByteArray("Unable to Replace Image");
}

void TstStore::setBitmap() {
    QFETCH(QByteArray, shape);
    QFETCH(int, index);
    QFETCH(int, imageNumberBefore);
    QFETCH(QByteArray, imageNumber);
    QFETCH(QByteArrayList, pictures);
    QFETCH(QByteArray, error);

    TQuilloDrawingDB db = StoreOf(shape.toStdString());
    db.SetEntryIndex(index);
    if (imageNumberBefore > 0)
        db.SetImageNumber(imageNumberBefore);

    // Only EImageListError is caught, so an EListError from a wrong index would fail the test and
    // not pass for the expected refusal.
    QCOMPARE(thrownMessage<EImageListError>([&] { db.SetBitmap(PatternPicture(4)); }), error);

    QCOMPARE(QByteArray::number(db.Entries()[static_cast<std::size_t>(index)].second.ImageNumber),
             imageNumber);
    // Holds in the failing row as well, because a picture number above 0 makes a drawing even if
    // the store lacks that picture.
    QVERIFY(db.IsDrawing());
    QCOMPARE(picturesOf(db), pictures);
    // A drawing whose picture the store lacks shows white.
    QCOMPARE(heldPicture(db), error.startsWith("(nothing") ? pattern(4) : white());
}

void TstStore::setNameAndText() {
    TQuilloDrawingDB db = StoreOf("DN");
    db.SetEntryIndex(1);
    db.SetEntryName("Caf\xE9");
    db.SetEntryText("one\ntwo");
    // Sets the name it already has, now that a text is stored as well. Name and text must both
    // come through, and so must the neighbouring entry "A".
    db.SetEntryName("Caf\xE9");
    QCOMPARE(QByteArrayView(db.EntryName()).toByteArray(), QByteArray("Caf\xE9"));
    QCOMPARE(QByteArrayView(db.EntryText()).toByteArray(), QByteArray("one\ntwo"));
    QCOMPARE(entriesOf(db), QByteArrayList({"1|A|1|0|", "2|Caf\xE9|0|0|one\ntwo"}));
}

void TstStore::clearKeepsFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("models.pdb"));
    QVERIFY(WriteFile(path.toStdString(), sampleFiles()[2].bytes));

    TQuilloDrawingDB db;
    db.SetInputFile(path.toStdString());
    db.LoadFile();
    QCOMPARE(db.FileKind(), fkModels);
    // Entry 1 of this sample is "Sketch", so a drawing with a picture of its own is current when
    // Clear runs. Clear must drop entries and pictures but keep the file name and the kind.
    db.SetEntryIndex(1); // the drawing

    db.Clear();

    QCOMPARE(QString::fromStdString(db.InputFile()), path);
    QCOMPARE(db.FileKind(), fkModels);
    QCOMPARE(db.EntryIndex(), -1);
    QVERIFY(db.Entries().empty());
    QVERIFY(db.DrawingImages().empty());
    QCOMPARE(heldPicture(db), white());
}

// Names and texts live in one buffer that a change writes anew at its end;
// what nothing refers to any more is given back, however often an entry changes.
void TstStore::editsKeepMemoryBounded() {
    TQuilloDrawingDB db = StoreOf("NNN");
    db.SetEntryIndex(1);
    // The 2000 changes below write about 20 MB of text, while the limit of 256 KiB has room for
    // some 26 copies of this string. A store that never gave bytes back would far exceed it.
    const std::string big(10000, 'x');
    for (int i = 0; i < 2000; ++i) {
        // The length alternates between 10000 and 10001, so each call is a real change. The last
        // round is i = 1999, which is odd, and leaves the text ending in "y"; the last name set is
        // the one for i = 1900.
        db.SetEntryText(i % 2 == 0 ? big : big + "y");
        if (i % 100 == 0)
            db.SetEntryName("Name " + std::to_string(i));
    }
    QCOMPARE(entriesOf(db),
             QByteArrayList({"1|A|0|0|text of A",
                             QByteArray("2|Name 1900|0|0|") + QByteArray::fromStdString(big) + "y",
                             "3|C|0|0|text of C"}));
    QVERIFY2(db.Entries().MemoryBytes() < 256 * 1024,
             QByteArray::number(qulonglong(db.Entries().MemoryBytes())).constData());

    // Deleted entries' bytes are given back too.
    for (int i = 0; i < 100; ++i) {
        // Adding does not move the current entry, so the returned index is set explicitly. Without
        // that each round would rewrite the text of entry 1 and leave the new note as it was.
        db.SetEntryIndex(db.AddNote());
        db.SetEntryText(big);
    }
    // The last note is current, and each deletion makes the one before it current. The loop
    // therefore removes the hundred added notes from the end and leaves A, B and C.
    while (db.Entries().size() > 3)
        db.DeleteEntry();
    QCOMPARE(entriesOf(db).size(), 3);
    QCOMPARE(entriesOf(db).first(), QByteArray("1|A|0|0|text of A"));
    QVERIFY2(db.Entries().MemoryBytes() < 256 * 1024,
             QByteArray::number(qulonglong(db.Entries().MemoryBytes())).constData());
}

// A name or text handed back to the store that made it: the store's own bytes
// may move while it stores them.
void TstStore::namesAndTextsFromTheStoreItself() {
    TQuilloDrawingDB db = StoreOf("NN");
    db.SetEntryIndex(1);
    db.SetEntryText(std::string(5000, 'b'));
    db.SetEntryIndex(0);
    // Entry 0 receives the text of entry 1, whose bytes lie in the store being changed. A store
    // that let its buffer move before copying them would read bytes that are no longer there.
    db.SetEntryText(db.Entries()[1].second.Text);
    // Now the source is a part of the entry's own text, and in the next line the text is replaced
    // by that name. Both end as "bbb".
    db.SetEntryName(db.EntryText().substr(0, 3));
    db.SetEntryText(db.EntryName());
    db.SetEntryIndex(1);
    // The name becomes 5000 bytes long: the store does not hold names to the 16 bytes of a name
    // field in the file.
    db.SetEntryName(db.EntryText());
    QCOMPARE(entriesOf(db), QByteArrayList({"1|bbb|0|0|bbb",
                                            "2|" + QByteArray(5000, 'b') + "|0|0|" + QByteArray(5000, 'b')}));
}

// Several entries taken out and put back in one pass leave the store exactly as
// one at a time would: entries, pictures and the current entry; and the way
// back gives the store it started from. Indexes out of order or out of range
// change nothing.
void TstStore::severalEntriesInOnePass_data() {
    QTest::addColumn<QList<int>>("indexes");
    // The entry made current before the removal; -1 leaves the store without one.
    QTest::addColumn<int>("current");
    QTest::newRow("scattered") << QList<int>{1, 4, 5, 9} << 6;
    QTest::newRow("the current one among them") << QList<int>{0, 6, 11} << 6;
    QTest::newRow("the ends") << QList<int>{0, 11} << 11;
    QTest::newRow("one") << QList<int>{3} << 2;
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 4;
    QTest::newRow("none current") << QList<int>{2, 3} << -1;
}

void TstStore::severalEntriesInOnePass() {
    QFETCH(QList<int>, indexes);
    QFETCH(int, current);
    const std::vector<int> chosen(indexes.begin(), indexes.end());
    // Twelve entries, the current one given, or none after the current one went.
    const auto load = [current](TQuilloDrawingDB &db) {
        // Thirteen entries. The last is made current and removed again, which leaves twelve and no
        // current entry unless the row names one.
        db.LoadBuffer(MixedModelFile("DDNDNNDDNDNDD"));
        db.SetEntryIndex(12);
        db.RemoveEntryAt(12);
        if (current >= 0)
            db.SetEntryIndex(current);
    };
    TQuilloDrawingDB start;
    load(start);
    std::vector<TEntryCopy> copies;
    // Copies are taken from the untouched store, because the entries are gone from the other two
    // by the time they are put back.
    for (const int index : chosen)
        copies.push_back(start.CopyOfEntry(index));
    const auto state = [](const TQuilloDrawingDB &db) {
        // Joins the entry lines, the index and a hash of all pictures into one value. In a store
        // without entries the pictures are left out and 0 is used.
        return entriesOf(db).join('/') + "#" + QByteArray::number(db.EntryIndex()) + "#" +
               QByteArray::number(db.Entries().empty() ? 0 : qHash(picturesOf(db).join()));
    };

    TQuilloDrawingDB oneByOne;
    load(oneByOne);
    // Works from the back so that the remaining indexes stay right: with {1, 4, 5, 9}, removing 9
    // first leaves 1, 4 and 5 where they were, while removing 1 first would shift the others.
    for (auto index = chosen.rbegin(); index != chosen.rend(); ++index)
        oneByOne.RemoveEntryAt(*index);
    TQuilloDrawingDB together;
    load(together);
    together.RemoveEntries(chosen);
    QCOMPARE(state(together), state(oneByOne));

    // Putting back goes forwards, because each index is the place in the finished list: index 4 is
    // right only when the entry for 1 is already in again.
    for (std::size_t k = 0; k < chosen.size(); ++k)
        oneByOne.InsertEntry(chosen[k], copies[k]);
    together.InsertEntries(chosen, copies);
    QCOMPARE(state(together), state(oneByOne));
    // Each entry back with its name, text and picture (each picture a new one, at the end).
    const auto shown = [](const TQuilloDrawingDB &db) {
        QByteArrayList out;
        for (int i = 0; i < static_cast<int>(db.Entries().size()); ++i)
            out << QByteArray::fromStdString(std::string(db.NameAt(i)) + '|' + std::string(db.TextAt(i))) +
                       '|' + toQ(db.PictureAt(i)).toHex();
        return out;
    };
    // Compares what each entry shows and not its ImageNumber, since entries that were put back
    // have new pictures with new numbers.
    QCOMPARE(shown(together), shown(start));
    // The current entry kept its own, unless it was one of those taken out.
    if (!indexes.contains(current))
        QCOMPARE(together.EntryIndex(), start.EntryIndex());

    // Refused whole: nothing changes.
    const QByteArray before = state(together);
    const int count = static_cast<int>(together.Entries().size());
    // Index 0 is valid and count is one past the end, so a store that removed entries before
    // checking the whole list would already have lost entry 0.
    QVERIFY_THROWS_EXCEPTION(EListError, together.RemoveEntries({0, count}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, together.RemoveEntries({2, 1}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, together.RemoveEntries({2, 2}));
    // Two insertions give count + 2 entries, with places 0 to count + 1, so count + 2 is the first
    // index out of range. Index 0 is valid again, to catch a half-finished insertion.
    QVERIFY_THROWS_EXCEPTION(EListError, together.InsertEntries({0, count + 2}, {copies[0], copies[0]}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, together.InsertEntries({0}, {}));
    QCOMPARE(state(together), before);
}

void TstStore::noCurrentEntry_data() {
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("operation");

    // The table stores the position of the operation, because a row needs a value of a declared
    // column type. Nine operations with three ways of having no current entry give 27 rows.
    for (int op = 0; op < static_cast<int>(CurrentEntryOperations.size()); ++op) {
        const char *name = CurrentEntryOperations[static_cast<std::size_t>(op)].name;
        QTest::addRow("%s, index -1", name) << QByteArray("DN") << -1 << op;
        // "DN" has entries 0 and 1, so 2 is the first index past them.
        QTest::addRow("%s, index past the entries", name) << QByteArray("DN") << 2 << op;
        QTest::addRow("%s, new store", name) << QByteArray() << 0 << op;
    }
}

void TstStore::noCurrentEntry() {
    QFETCH(QByteArray, shape);
    QFETCH(int, index);
    QFETCH(int, operation);

    TQuilloDrawingDB db = StoreOf(shape.toStdString());
    const QByteArray message = "List index out of bounds (" + QByteArray::number(index) + ')';
    // A new store already has index 0, and setting it again does not throw, so the step is skipped
    // for those rows. In the others SetEntryIndex throws and yet keeps the index, as the next
    // check shows.
    if (index != db.EntryIndex())
        QCOMPARE(thrownMessage<EListError>([&] { db.SetEntryIndex(index); }), message);
    QCOMPARE(db.EntryIndex(), index);
    const QByteArrayList entries = entriesOf(db);
    const QByteArrayList pictures = picturesOf(db);

    // The operation reports the same index and message as SetEntryIndex. The checks after it make
    // sure that a setter refuses before it has written anything.
    QCOMPARE(thrownMessage<EListError>(
                 [&] { CurrentEntryOperations[static_cast<std::size_t>(operation)].run(db); }),
             message);

    QCOMPARE(entriesOf(db), entries);
    QCOMPARE(picturesOf(db), pictures);
    QCOMPARE(db.EntryIndex(), index);
}

// Loads the row's file into a new store and compares entries and pictures.
// Entry 0 is current afterwards and its picture is the current picture
// (white for a note); with no entries EntryIndex is -1.
void TstStore::checkLoad(TLoadShortfall *shortfall) {
    // Fetches from the row of the test that called this helper. A failing QCOMPARE returns from
    // the helper alone: the failure is recorded, but the caller goes on and its shortfall keeps
    // the old value.
    QFETCH(QByteArray, file);
    QFETCH(int, kind);
    QFETCH(QByteArrayList, entries);
    QFETCH(QByteArrayList, pictures);

    TQuilloDrawingDB db;
    db.LoadBuffer(bytesOf(file));

    QCOMPARE(static_cast<int>(db.FileKind()), kind);
    QCOMPARE(entriesOf(db), entries);
    QCOMPARE(picturesOf(db), pictures);
    if (entries.isEmpty()) {
        QCOMPARE(db.EntryIndex(), -1);
    } else {
        QCOMPARE(db.EntryIndex(), 0);
        // The picture number is the third field of the first expected line, which works as long as
        // no name there contains '|'. It counts from 1, hence the - 1 when it indexes the list.
        const int imageNumber = entries.first().split('|').at(2).toInt();
        QCOMPARE(toQ(db.Bitmap()), imageNumber > 0 ? pictures.at(imageNumber - 1) : white());
    }
    if (shortfall)
        *shortfall = db.LoadShortfall();
}

void TstStore::loadKinds_data() {
    addLoadColumns();
    for (const SampleFile &sample : sampleFiles())
        addLoadRow(sample.name, sample.bytes, sample.kind, sample.entries, sample.pictures);

    // A file with zero records is valid: the kind is set, nothing is missing and the current index
    // is -1.
    addLoadRow("kind 1, no records", PdbHeader(DrawingsCode, 0), fkDrawings, {}, {});
    addLoadRow("kind 2, no records", PdbHeader(DrawingModelsCode, 0), fkDrawingModels, {}, {});
    addLoadRow("kind 3, no records", PdbHeader(ModelsCode, 0), fkModels, {}, {});
    addLoadRow("kind 4, no records", PdbHeader(NoteModelsCode, 0), fkNoteModels, {}, {});
}

void TstStore::loadKinds() {
    // Starts with values that cannot pass for success, so the check below shows that the load
    // really reported zero for both.
    TLoadShortfall shortfall{99, 99};
    checkLoad(&shortfall);
    QVERIFY(!shortfall.Any());
}

void TstStore::kind1Headers_data() {
    addLoadColumns();

    Bytes flags = PdbHeader(DrawingsCode, 4);
    for (int record = 1; record <= 4; ++record) {
        // Record 2 has picture flag 0 and only a name after its header. The reader must drop it
        // without skipping picture bytes, or record 3 would be read from the wrong place. The
        // ordinals are then 1, 3, 4, while the picture numbers are 1, 2, 3.
        AppendKind1Header(flags, record, record == 2 ? 0 : 1);
        AppendZeroTerminated(flags, std::string("R").append(std::to_string(record)));
        if (record != 2)
            AppendPicture(flags, PatternPicture(record));
    }
    addLoadRow("a record without a picture is dropped, ordinals keep counting", flags, fkDrawings,
               {"1|R1|1|1|", "3|R3|2|3|", "4|R4|3|4|"}, {pattern(1), pattern(3), pattern(4)});

    const QByteArrayList onePicture{pattern(1)};
    // Four big-endian bytes in two's complement: 80 00 00 00 is the smallest 32-bit value,
    // -2147483648, and FF FF FF FF is -1.
    addLoadRow("value 80 00 00 00", kind1File({0x80, 0x00, 0x00, 0x00}, false), fkDrawings,
               {"1|Rec|1|-2147483648|"}, onePicture);
    addLoadRow("value FF FF FF FF", kind1File({0xFF, 0xFF, 0xFF, 0xFF}, false), fkDrawings, {"1|Rec|1|-1|"},
               onePicture);
    addLoadRow("value 00 00 01 00", kind1File({0x00, 0x00, 0x01, 0x00}, false), fkDrawings, {"1|Rec|1|256|"},
               onePicture);
    // Read from the stray byte 55, the fifth byte is 01 where a header has its zero byte. That
    // mismatch shows the shift, and reading one byte further on gives 00 00 01 01, which is 257.
    addLoadRow("stray byte, value ending in a non-zero byte", kind1File({0x00, 0x00, 0x01, 0x01}, true),
               fkDrawings, {"1|Rec|1|257|"}, onePicture);
    // Read from the stray byte, the header's zero byte is the value's last byte
    // (zero) and its picture flag is the real zero byte, so the header passes
    // as it is: value 55 00 00 01, no picture, and the record is dropped.
    addLoadRow("stray byte, value ending in a zero byte: misread and dropped",
               kind1File({0x00, 0x00, 0x01, 0x00}, true), fkDrawings, {}, {});
}

void TstStore::kind1Headers() {
    checkLoad();
}

void TstStore::recordLayout_data() {
    addLoadColumns();

    Bytes fullName = PdbHeader(NoteModelsCode, 1);
    // Sixteen letters fill the field and leave no room for a zero byte. The name must end by
    // length, or "after" would become part of it.
    AppendNameField(fullName, "ABCDEFGHIJKLMNOP");
    AppendZeroTerminated(fullName, "after");
    addLoadRow("name field of 16 letters, then text", fullName, fkNoteModels,
               {"1|ABCDEFGHIJKLMNOP|0|0|after"}, {});

    Bytes fullDrawingName = PdbHeader(DrawingModelsCode, 1);
    AppendNameField(fullDrawingName, "ABCDEFGHIJKLMNOP");
    AppendPicture(fullDrawingName, PatternPicture(1));
    addLoadRow("name field of 16 letters, then picture", fullDrawingName, fkDrawingModels,
               {"1|ABCDEFGHIJKLMNOP|1|0|"}, {pattern(1)});

    Bytes afterZero = PdbHeader(NoteModelsCode, 1);
    // The length is given because the literal contains a zero byte, where a string_view made from
    // the pointer alone would stop. "Ab", the zero and 13 further bytes make exactly 16.
    Append(afterZero, std::string_view("Ab\0junkjunkjunk!", 16));
    AppendZeroTerminated(afterZero, "after");
    addLoadRow("name field bytes after its zero byte are ignored", afterZero, fkNoteModels,
               {"1|Ab|0|0|after"}, {});

    // Flag 1 alone announces a picture. The value 2 must be read like 0, as a note with a text.
    for (const std::uint8_t flag : {0, 1, 2}) {
        Bytes item = PdbHeader(ModelsCode, 1);
        AppendByte(item, flag);
        AppendNameField(item, "Item");
        if (flag == 1)
            AppendPicture(item, PatternPicture(1));
        else
            AppendZeroTerminated(item, "memo");
        const std::string name = "kind 3 item flag " + std::to_string(flag);
        if (flag == 1)
            addLoadRow(name.c_str(), item, fkModels, {"1|Item|1|0|"}, {pattern(1)});
        else
            addLoadRow(name.c_str(), item, fkModels, {"1|Item|0|0|memo"}, {});
    }

    // The reader never looks at the header's block offsets: an application
    // info block between the record list and the records is read as the first record.
    Bytes appInfo = PdbHeader(NoteModelsCode, 1);
    // The end of a one-record list, written big-endian into header bytes 52 to 55. The list entry
    // itself is left as PdbHeader wrote it.
    const auto appInfoOffset = static_cast<std::uint32_t>(Pdb::FirstRecordOffset(1));
    appInfo[52] = static_cast<std::uint8_t>(appInfoOffset >> 24);
    appInfo[53] = static_cast<std::uint8_t>(appInfoOffset >> 16);
    appInfo[54] = static_cast<std::uint8_t>(appInfoOffset >> 8);
    appInfo[55] = static_cast<std::uint8_t>(appInfoOffset);
    // Exactly 16 characters, so the block fills the name field of the one promised record. "Real"
    // then becomes its text, ended by the first padding zero of what was meant as a name field.
    Append(appInfo, "APPINFO-CATEGORY");
    AppendNameField(appInfo, "Real");
    AppendZeroTerminated(appInfo, "text");
    addLoadRow("application info block read as record data", appInfo, fkNoteModels,
               {"1|APPINFO-CATEGORY|0|0|Real"}, {});
}

void TstStore::recordLayout() {
    checkLoad();
}

void TstStore::cutShort_data() {
    addLoadColumns();
    QTest::addColumn<QString>("shortfall"); // "incomplete missing"

    Bytes kind1Name = PdbHeader(DrawingsCode, 1);
    // The header promises a picture, but the file ends inside the name. The entry is kept with the
    // letters found and a white picture, and it counts as one incomplete record although two of
    // its parts are short.
    AppendKind1Header(kind1Name, 7, 1);
    Append(kind1Name, "Nam");
    addLoadRow("kind 1 name cut, picture missing", kind1Name, fkDrawings, {"1|Nam|1|7|"}, {white()})
        << QStringLiteral("1 0");

    // A record that has begun is kept even if its name field is cut: the name is what was there
    // and the text is empty.
    Bytes nameField = PdbHeader(NoteModelsCode, 1);
    Append(nameField, "Nam");
    addLoadRow("name field cut", nameField, fkNoteModels, {"1|Nam|0|0|"}, {}) << QStringLiteral("1 0");

    Bytes text = PdbHeader(NoteModelsCode, 1);
    AppendNameField(text, "Note");
    Append(text, "Tex");
    addLoadRow("text cut", text, fkNoteModels, {"1|Note|0|0|Tex"}, {}) << QStringLiteral("1 0");

    const TPicture full = PatternPicture(1);
    // A whole picture first, so that the cut one cannot pass for white by chance.
    Bytes picture = PdbHeader(DrawingModelsCode, 2);
    AppendNameField(picture, "Whole");
    AppendPicture(picture, PatternPicture(2));
    AppendNameField(picture, "Pic");
    // 1000 of 2800 bytes. The reader must keep them and leave the remaining 1800 white, without
    // carrying over anything from the picture before.
    Append(picture, std::string_view(reinterpret_cast<const char *>(full.data()), 1000));
    addLoadRow("picture cut after 1000 bytes", picture, fkDrawingModels, {"1|Whole|1|0|", "2|Pic|2|0|"},
               {pattern(2), toQ(firstBytesOf(full, 1000))})
        << QStringLiteral("1 0");

    Bytes lastPictureByte = PdbHeader(ModelsCode, 1);
    AppendByte(lastPictureByte, 1);
    AppendNameField(lastPictureByte, "Pic");
    // One byte short, the smallest cut there can be: the entry is kept, yet it still has to count
    // as incomplete.
    Append(lastPictureByte, std::string_view(reinterpret_cast<const char *>(full.data()), full.size() - 1));
    addLoadRow("picture missing its last byte", lastPictureByte, fkModels, {"1|Pic|1|0|"},
               {toQ(firstBytesOf(full, full.size() - 1))})
        << QStringLiteral("1 0");

    // Three records are promised and one is there. The two that never begin are counted as
    // missing, not as incomplete, and add no entries.
    Bytes promised = PdbHeader(NoteModelsCode, 3);
    AppendNameField(promised, "Only");
    AppendZeroTerminated(promised, "one");
    addLoadRow("records promised but absent are not added", promised, fkNoteModels, {"1|Only|0|0|one"}, {})
        << QStringLiteral("0 2");

    // A declared application info block moves the records to where the list
    // says, but never before the list's end, and past the file's end nothing is read.
    const auto withInfoBlock = [](std::uint32_t firstRecord) {
        Bytes file = PdbHeader(NoteModelsCode, 1);
        // The last byte of the big-endian offset field: any value other than zero declares an info
        // block, which makes the reader use the list's first offset.
        file[Pdb::AppInfoOffset + 3] = 1;
        // Writes the first list entry's offset, highest byte first: the shifts are 24, 16, 8 and
        // 0.
        for (int i = 0; i < 4; ++i)
            file[Pdb::HeaderLength + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(firstRecord >> (24 - 8 * i));
        AppendNameField(file, "Only");
        AppendZeroTerminated(file, "one");
        return file;
    };
    addLoadRow("info block, first record past the end", withInfoBlock(0x7FFFFFFF), fkNoteModels, {}, {})
        << QStringLiteral("0 1");
    // Offset 10 lies inside the file header. Reading starts at the end of the list instead, so the
    // record is found whole.
    addLoadRow("info block, first record inside the list", withInfoBlock(10), fkNoteModels,
               {"1|Only|0|0|one"}, {})
        << QStringLiteral("0 0");
    // 65535 is the largest count the 16-bit field can hold. With no record data behind the list,
    // all of them are missing and none becomes an entry.
    addLoadRow("count 65535, record list only", PdbHeader(DrawingsCode, 0xFFFF), fkDrawings, {}, {})
        << QStringLiteral("0 65535");
    Bytes bare = PdbHeader(ModelsCode, 0xFFFF);
    // Cuts the file back to the length it would have with no list entries, while its header still
    // promises 65535 records.
    bare.resize(Pdb::FirstRecordOffset(0));
    addLoadRow("count 65535, record list missing", bare, fkModels, {}, {}) << QStringLiteral("0 65535");
}

// What cannot be read whole is counted, so that the user can be told.
void TstStore::cutShort() {
    QFETCH(QString, shortfall);
    TLoadShortfall found;
    checkLoad(&found);
    QCOMPARE(QStringLiteral("%1 %2").arg(found.Incomplete).arg(found.Missing), shortfall);
}

void TstStore::notAModelFile_data() {
    QTest::addColumn<QByteArray>("file");

    const auto withCode = [](std::string_view code) {
        // The body is a valid kind-3 note, so a refusal can come only from the code in the header.
        Bytes file = PdbHeader(code, 1);
        AppendByte(file, 0);
        AppendNameField(file, "Memo");
        AppendZeroTerminated(file, "text");
        return toQ(file);
    };
    QTest::addRow("creator G202") << withCode("G015G202");
    QTest::addRow("type in lower case") << withCode("g015G201");
    QTest::addRow("creator in lower case") << withCode("G015g201");
    QTest::addRow("another application's code") << withCode("DATAG201");
    QTest::addRow("empty buffer") << QByteArray();
    // The code takes up bytes 60 to 67, so a file needs 68 bytes to hold it whole.
    QTest::addRow("67 bytes: code cut by one byte") << withCode(ModelsCode).left(67);
    QTest::addRow("0xFF bytes") << QByteArray(200, '\xFF');
}

void TstStore::notAModelFile() {
    QFETCH(QByteArray, file);

    TQuilloDrawingDB db;
    // Fills the store first, so the test can show that a refused file leaves entries, pictures and
    // the current entry as they were.
    db.LoadBuffer(sampleFiles()[2].bytes);
    db.SetEntryIndex(1);
    const QByteArrayList entries = entriesOf(db);
    const QByteArrayList pictures = picturesOf(db);

    QCOMPARE(thrownMessage<EFOpenError>([&] { db.LoadBuffer(bytesOf(file)); }),
             QByteArray("Not a Quillo File"));

    // A refused file does reset the kind. This differs from a failed read, after which
    // failedReadChangesNothing expects the old kind.
    QCOMPARE(db.FileKind(), fkUnknown);
    QCOMPARE(entriesOf(db), entries);
    QCOMPARE(picturesOf(db), pictures);
    QCOMPARE(db.EntryIndex(), 1);
}

void TstStore::loadIntoFilledStore() {
    TQuilloDrawingDB db = StoreOf("DD");
    db.SetEntryIndex(1);

    Bytes file = PdbHeader(ModelsCode, 3);
    AppendByte(file, 1);
    AppendNameField(file, "X");
    AppendPicture(file, PatternPicture(3));
    AppendByte(file, 0);
    AppendNameField(file, "Y");
    AppendZeroTerminated(file, "memo");
    AppendByte(file, 1);
    AppendNameField(file, "Z");
    AppendPicture(file, PatternPicture(4));
    db.LoadBuffer(file);

    // Loading appends. Ordinals start again at 1 for the new file, while picture numbers go on
    // from the two pictures already there: X gets 3 and Z gets 4, and the note Y stays at 0. Entry
    // 0 becomes current even though entry 1 was before.
    QCOMPARE(entriesOf(db), QByteArrayList({"1|A|1|0|", "2|B|2|0|", "1|X|3|0|", "2|Y|0|0|memo", "3|Z|4|0|"}));
    QCOMPARE(picturesOf(db), QByteArrayList({pattern(1), pattern(2), pattern(3), pattern(4)}));
    QCOMPARE(db.EntryIndex(), 0);
    QCOMPARE(toQ(db.Bitmap()), pattern(1));
}

void TstStore::everyTruncation_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kind");
    for (const SampleFile &sample : sampleFiles())
        QTest::addRow("%s", sample.name) << toQ(sample.bytes) << static_cast<int>(sample.kind);
}

// Every prefix of a valid file either is rejected as no model file (too short
// for the code) or loads without an error, never into more than the whole file.
void TstStore::everyTruncation() {
    QFETCH(QByteArray, file);
    QFETCH(int, kind);

    TQuilloDrawingDB whole;
    whole.LoadBuffer(bytesOf(file));
    const std::size_t entries = whole.Entries().size();
    const std::size_t pictures = whole.DrawingImages().size();
    // The first length at which the code can be read whole. From there on each prefix must load,
    // even one that ends within the header or the record list.
    const qsizetype codeEnd = static_cast<qsizetype>(Pdb::TypeOffset + Pdb::CodeLength);

    // Includes the full length, so the last round loads the uncut file.
    for (qsizetype length = 0; length <= file.size(); ++length) {
        TQuilloDrawingDB db;
        const QByteArray message =
            thrownMessage<EFOpenError>([&] { db.LoadBuffer(bytesOf(file.left(length))); });
        const QByteArray where = " at length " + QByteArray::number(length);
        if (length < codeEnd) {
            QVERIFY2(message == "Not a Quillo File", (message + where).constData());
            continue;
        }
        QVERIFY2(message == "(nothing thrown)", (message + where).constData());
        QVERIFY2(static_cast<int>(db.FileKind()) == kind, where.constData());
        QVERIFY2(db.Entries().size() <= entries, where.constData());
        QVERIFY2(db.DrawingImages().size() <= pictures, where.constData());
    }
}

void TstStore::loadFile_data() {
    QTest::addColumn<QString>("fileName");
    // loadFile also acts on "fifo", "device" and "link"; with any other word, such as "nothing",
    // it creates no file.
    QTest::addColumn<QString>("create"); // "nothing", "folder" or "file"
    QTest::addColumn<QByteArray>("contents");
    // The temporary folder is known only when the test runs, so the message holds a placeholder
    // that loadFile fills in.
    QTest::addColumn<QByteArray>("error"); // with <path> for the file's path

    const QByteArray none = "(nothing thrown)";
    QTest::addRow("missing file") << QStringLiteral("missing.pdb") << QStringLiteral("nothing")
                                  << QByteArray() << QByteArray("Cannot open file <path>");
    QTest::addRow("folder") << QStringLiteral("folder.pdb") << QStringLiteral("folder") << QByteArray()
                            << QByteArray("Cannot open file <path>");
    // Refused at once: opening a named pipe would wait for a writer for ever.
    QTest::addRow("named pipe") << QStringLiteral("pipe.pdb") << QStringLiteral("fifo") << QByteArray()
                                << QByteArray("Cannot open file <path>");
    // A link is judged by what it leads to: one to a device is refused, while the next row's link
    // to a regular file loads.
    QTest::addRow("link to a device") << QStringLiteral("zero.pdb") << QStringLiteral("device")
                                      << QByteArray() << QByteArray("Cannot open file <path>");
    QTest::addRow("link to a model file")
        << QStringLiteral("link.pdb") << QStringLiteral("link") << toQ(sampleFiles()[1].bytes) << none;
    // An empty file can be opened, so the refusal comes from its contents and has the other
    // message.
    QTest::addRow("empty file") << QStringLiteral("empty.pdb") << QStringLiteral("file") << QByteArray()
                                << QByteArray("Not a Quillo File");
    // The name contains a Cyrillic letter that Windows-1252 lacks, so the path must reach the
    // system without passing through that conversion.
    QTest::addRow("non-ASCII file name") << QString::fromUtf8("Zeichnung \xC3\xA4\xE2\x82\xAC\xD0\x96.pdb")
                                         << QStringLiteral("file") << toQ(sampleFiles()[1].bytes) << none;
}

void TstStore::loadFile() {
    QFETCH(QString, fileName);
    QFETCH(QString, create);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    if (create == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(fileName));
    } else if (create == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (create == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (create == QLatin1String("link")) {
        // The file's destructor flushes and closes it at the end of this branch, before LoadFile
        // runs; the same holds for the "file" branch.
        QFile out(dir.filePath(QStringLiteral("target.pdb")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(contents), contents.size());
        QVERIFY(QFile::link(out.fileName(), path));
    } else if (create == QLatin1String("file")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(contents), contents.size());
    }

    TQuilloDrawingDB db;
    // The store starts with the mixed models, so that a failed load has something it could damage
    // and a successful one something to append to.
    db.LoadBuffer(sampleFiles()[2].bytes);
    db.SetInputFile(path.toStdString());
    const QByteArrayList entries = entriesOf(db);
    const QByteArrayList pictures = picturesOf(db);

    const QByteArray message = thrownMessage<EFOpenError>([&] { db.LoadFile(); });
    // Replaces in a copy, because error is examined again below.
    QCOMPARE(message, QByteArray(error).replace("<path>", path.toUtf8()));

    QCOMPARE(QString::fromStdString(db.InputFile()), path);
    if (error.startsWith("Cannot open file")) {
        // A file that cannot be opened leaves the kind of the earlier load in place; a file that
        // loads replaces it with its own.
        QCOMPARE(db.FileKind(), fkModels);
        QCOMPARE(entriesOf(db), entries);
        QCOMPARE(picturesOf(db), pictures);
    } else if (error == "(nothing thrown)") {
        QCOMPARE(db.FileKind(), fkDrawingModels);
        // Appended after the store's entries; the store already held one picture.
        QCOMPARE(entriesOf(db).mid(entries.size()), QByteArrayList({"1|Model A|2|0|", "2|Model B|3|0|"}));
    }
}

void TstStore::chunkedReading_data() {
    QTest::addColumn<QByteArray>("file");
    for (const SampleFile &sample : sampleFiles())
        QTest::addRow("%s", sample.name) << toQ(sample.bytes);
    QTest::addRow("notes of many lengths") << toQ(notesOfManyLengths());
}

// A file read from a stream in chunks loads exactly as the same bytes in
// memory, cut anywhere, whatever the chunk size and whether its size is known.
// Cut at every length in the smallest chunks, at every fifth in larger ones.
void TstStore::chunkedReading() {
    QFETCH(QByteArray, file);
    // 2801 is one byte more than a picture, so a chunk can hold a whole one; with 64 and 100 each
    // picture spans many chunks.
    for (const std::size_t chunk : {64, 100, 2801}) {
        // The step of 5 alternates between even and odd lengths, so the larger chunks are tried
        // both with and without a known size.
        for (qsizetype length = 0; length <= file.size(); length += chunk == 64 ? 1 : 5) {
            const QByteArray prefix = file.left(length);
            TQuilloDrawingDB inMemory;
            const QByteArrayList expected =
                loadedState(inMemory, [&] { inMemory.LoadBuffer(bytesOf(prefix)); });

            std::istringstream in(prefix.toStdString(), std::ios::binary);
            // Size 0 means unknown. Even lengths pass the true size and odd ones 0.
            TByteSource source(in, length % 2 == 0 ? static_cast<std::size_t>(length) : 0, chunk);
            TQuilloDrawingDB streamed;
            const QByteArrayList actual = loadedState(streamed, [&] { streamed.LoadFrom(source); });
            if (actual != expected)
                QFAIL(qPrintable(
                    QStringLiteral("differs at length %1 in chunks of %2").arg(length).arg(chunk)));
        }
    }
}

// What the reader hands on, written down in the form entriesOf and picturesOf
// give a store. Without keepPictures it passes over the pictures, as quillo-tool's
// info and dump do.
class TRecordedRecords final : public TModelRecordSink {
public:
    explicit TRecordedRecords(bool keepPictures) : m_keepPictures(keepPictures) {}

    void KindRead(TFileKind kind) override { Kind = kind; }
    void RecordsAhead(std::size_t, std::size_t) override {}
    // Name and text arrive in pieces of any length and are joined here, with nothing between them,
    // until RecordEntry or RecordDropped ends the record.
    void RecordBytes(std::string_view piece) override { m_bytes.append(piece); }
    // Bytes already received for a dropped record must go, or its name would run into the name of
    // the next one.
    void RecordDropped() override { m_bytes.clear(); }

    TPicture *PictureRoom() override {
        // Null tells the reader to pass over the picture. The entry still gets its picture number,
        // so the entry lines are the same in both modes.
        if (!m_keepPictures)
            return nullptr;
        // Cleared for each picture, so that one cut short ends in white and not in the remains of
        // the one before. A single room is enough because RecordEntry copies it.
        m_room.fill(0);
        return &m_room;
    }

    // The first nameLength bytes of what was collected are the name and the rest is the text. The
    // bytes are cleared at the end, ready for the next record.
    void RecordEntry(std::uint32_t ordinal, std::int32_t headerValue, std::size_t nameLength,
                     std::int32_t picture, bool complete) override {
        Entries << QByteArray::fromStdString(std::to_string(ordinal) + '|' + m_bytes.substr(0, nameLength) +
                                             '|' + std::to_string(picture) + '|' +
                                             std::to_string(headerValue) + '|' + m_bytes.substr(nameLength));
        if (picture > 0 && m_keepPictures)
            Pictures << toQ(m_room);
        if (!complete)
            ++Incomplete;
        m_bytes.clear();
    }

    TFileKind Kind = fkUnknown;
    QByteArrayList Entries;
    QByteArrayList Pictures;
    std::size_t Incomplete = 0;

private:
    bool m_keepPictures;
    std::string m_bytes;
    TPicture m_room{};
};

void TstStore::recordStreamMatchesTheStore_data() {
    QTest::addColumn<QByteArray>("file");
    for (const SampleFile &sample : sampleFiles())
        QTest::addRow("%s", sample.name) << toQ(sample.bytes);
    QTest::addRow("notes of many lengths") << toQ(notesOfManyLengths());
    // The value's last byte is 9, not zero, so the stray byte is noticed and the record is kept
    // with value 9.
    QTest::addRow("kind 1, stray byte before a header") << toQ(kind1File({0, 0, 0, 9}, true));

    // Three records are promised, one is dropped for lack of a picture and one never comes. This
    // keeps dropped records apart from missing ones.
    Bytes dropped = PdbHeader(DrawingsCode, 3);
    AppendKind1Header(dropped, 1, 0); // no picture: not an entry
    AppendZeroTerminated(dropped, "Dropped");
    AppendKind1Header(dropped, 2, 1);
    AppendZeroTerminated(dropped, "Kept");
    AppendPicture(dropped, PatternPicture(5));
    QTest::addRow("kind 1, a record without a picture, one promised record missing") << toQ(dropped);
}

// The records the reader hands on are what the store keeps, cut anywhere: the
// same entries, pictures, kind and shortfall, or the same error; and passing
// over the pictures changes nothing else.
void TstStore::recordStreamMatchesTheStore() {
    QFETCH(QByteArray, file);
    for (qsizetype length = 0; length <= file.size(); ++length) {
        // Holds the bytes that prefix points into; a span made from the temporary itself would
        // dangle after that line.
        const QByteArray cut = file.left(length);
        const std::span<const std::uint8_t> prefix = bytesOf(cut);
        const QByteArray where = "at length " + QByteArray::number(length);
        TQuilloDrawingDB db;
        const QByteArray storeMessage = thrownMessage<EFOpenError>([&] { db.LoadBuffer(prefix); });

        for (const bool keepPictures : {true, false}) {
            TRecordedRecords records(keepPictures);
            TLoadShortfall shortfall;
            const QByteArray message = thrownMessage<EFOpenError>([&] {
                // A new source for each pass, since reading uses it up.
                TByteSource source(prefix);
                shortfall = ReadModelRecords(source, "", records);
            });
            QVERIFY2(message == storeMessage, where.constData());
            // Also checked after an error: a refused file must leave the kind unknown on both
            // sides. Entries and shortfall are compared only after a load that worked.
            QVERIFY2(records.Kind == db.FileKind(), where.constData());
            if (message != "(nothing thrown)")
                continue;
            QVERIFY2(records.Entries == entriesOf(db), where.constData());
            QVERIFY2(records.Pictures == (keepPictures ? picturesOf(db) : QByteArrayList()),
                     where.constData());
            QVERIFY2(shortfall.Incomplete == db.LoadShortfall().Incomplete, where.constData());
            QVERIFY2(shortfall.Missing == db.LoadShortfall().Missing, where.constData());
            // The records flagged as incomplete one by one must add up to the total that the
            // reader returns.
            QVERIFY2(records.Incomplete == shortfall.Incomplete, where.constData());
        }
    }
}

void TstStore::failedReadChangesNothing_data() {
    QTest::addColumn<int>("failAt");
    // Records start at 104: a drawing (to 2921), a note (to 2948), a drawing.
    QTest::addRow("in the header") << 30;
    // The list runs from 78 to 102, with 8 bytes for each of the three records.
    QTest::addRow("in the record list") << 90;
    // The first record has its flag at 104, its name at 105 to 120 and its picture from 121 to
    // 2920. The note's text starts at 2938 and the last picture at 2965, which places the other
    // rows.
    QTest::addRow("in a name") << 110;
    QTest::addRow("in a picture") << 1000;
    QTest::addRow("in a text") << 2940;
    QTest::addRow("in the last picture") << 3000;
    QTest::addRow("one byte before the end") << -1;
}

// A stream that fails (not ends) part way: the error is "Cannot open file",
// and the store keeps what it held, its kind and its current entry included.
void TstStore::failedReadChangesNothing() {
    QFETCH(int, failAt);

    Bytes bytes = PdbHeader(ModelsCode, 3);
    AppendByte(bytes, 1);
    AppendNameField(bytes, "X");
    AppendPicture(bytes, PatternPicture(3));
    AppendByte(bytes, 0);
    AppendNameField(bytes, "Y");
    AppendZeroTerminated(bytes, "memo text");
    AppendByte(bytes, 1);
    AppendNameField(bytes, "Z");
    AppendPicture(bytes, PatternPicture(4));
    const QByteArray file = toQ(bytes);

    TQuilloDrawingDB db = StoreOf("DND");
    // No file of this name is opened; the store uses the name in its error message.
    db.SetInputFile("bad-disk.pdb");
    // Deliberately not the kind of the file being read, so a kind taken over before the failure
    // would be noticed.
    db.SetFileKind(fkDrawingModels);
    db.SetEntryIndex(2);
    const QByteArrayList before = entriesOf(db) + picturesOf(db);
    const QByteArray bitmap = toQ(db.Bitmap());

    // Negative means all but the last byte: the whole content up to there is read before the
    // failure, and still nothing may be kept.
    FailingBuffer buffer(file.left(failAt < 0 ? file.size() - 1 : failAt));
    std::istream in(&buffer);
    // The full size is announced although fewer bytes come, and the small chunks make the reader
    // get well into the records before the stream fails.
    TByteSource source(in, static_cast<std::size_t>(file.size()), 64);
    QCOMPARE(thrownMessage<EFOpenError>([&] { db.LoadFrom(source); }),
             QByteArray("Cannot open file bad-disk.pdb"));

    QCOMPARE(entriesOf(db) + picturesOf(db), before);
    QCOMPARE(db.FileKind(), fkDrawingModels);
    QCOMPARE(db.EntryIndex(), 2);
    QCOMPARE(toQ(db.Bitmap()), bitmap);
}

void TstStore::everyByteSurvives() {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const QByteArray utf8 = QByteArray::fromStdString(AnsiToUtf8(byte));
        // Decoding and encoding again changes invalid UTF-8, since Qt puts replacement characters
        // in its place. Equality therefore shows that the conversion gave valid UTF-8.
        QVERIFY2(QString::fromUtf8(utf8).toUtf8() == utf8, qPrintable(QStringLiteral("byte %1").arg(b)));
        // The same character, one UTF-16 unit, as the window decodes names.
        QCOMPARE(QString(QChar(AnsiToUnicode(static_cast<unsigned char>(b)))), QString::fromUtf8(utf8));
        QCOMPARE(QByteArray::fromStdString(Utf8ToAnsi(utf8.toStdString())), QByteArray::fromStdString(byte));
        all += byte;
    }
    // All 256 bytes in one string, with the zero byte first: the conversions must go by length and
    // not stop at a zero.
    QCOMPARE(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

void TstStore::ansiCharacters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");

    QTest::addRow("0x80 euro sign") << 0x80 << 0x20AC;
    // Windows-1252 leaves five bytes undefined. They map to the code point of the same number,
    // here U+0081, so that they too survive the way there and back.
    QTest::addRow("0x81 undefined") << 0x81 << 0x81;
    QTest::addRow("0x8D undefined") << 0x8D << 0x8D;
    QTest::addRow("0x8F undefined") << 0x8F << 0x8F;
    QTest::addRow("0x90 undefined") << 0x90 << 0x90;
    QTest::addRow("0x9D undefined") << 0x9D << 0x9D;
    QTest::addRow("0x99 trade mark") << 0x99 << 0x2122;
    QTest::addRow("0x9F Y with diaeresis") << 0x9F << 0x178;
    QTest::addRow("0xA0 no-break space") << 0xA0 << 0xA0;
    QTest::addRow("0xE9 e with acute") << 0xE9 << 0xE9;
    QTest::addRow("0x7F delete") << 0x7F << 0x7F;
}

void TstStore::ansiCharacters() {
    QFETCH(int, byte);
    QFETCH(int, codePoint);

    const std::string ansi(1, static_cast<char>(byte));
    // Built from the code point by Qt and not by the functions under test, so an error made in
    // both directions cannot cancel itself out.
    const char32_t ucs4 = static_cast<char32_t>(codePoint);
    const QString character = QString::fromUcs4(&ucs4, 1);
    QCOMPARE(QString::fromUtf8(QByteArray::fromStdString(AnsiToUtf8(ansi))), character);
    QCOMPARE(QByteArray::fromStdString(Utf8ToAnsi(character.toUtf8().toStdString())),
             QByteArray::fromStdString(ansi));
}

void TstStore::unrepresentable_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("ansi");

    QTest::addRow("Cyrillic letter") << QByteArray("\xD0\x96") << QByteArray("?");   // U+0416
    QTest::addRow("CJK character") << QByteArray("\xE4\xB8\xAD") << QByteArray("?"); // U+4E2D
    // One question mark stands for a whole character, not for each byte: these four bytes give a
    // single "?".
    QTest::addRow("emoji") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("?");     // U+1F600
    // The letters around the replaced character stay, and the euro sign, which Windows-1252 has,
    // becomes 0x80.
    QTest::addRow("between letters") << QByteArray("a\xD0\x96z\xE2\x82\xAC") << QByteArray("a?z\x80");
    // 0x80 cannot begin a UTF-8 character. The malformed byte gives one "?", and reading goes on
    // with the "z" after it.
    QTest::addRow("lone continuation byte") << QByteArray("a\x80z") << QByteArray("a?z");
}

void TstStore::unrepresentable() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, ansi);
    QCOMPARE(QByteArray::fromStdString(Utf8ToAnsi(utf8.toStdString())), ansi);
}

// Runs the tests without creating an application object, as nothing here needs an event loop or a
// window. The moc output is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_APPLESS_MAIN(TstStore)
#include "tst_store.moc"
