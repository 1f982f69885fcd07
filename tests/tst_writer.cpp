// The model-file writer: what it writes reads back the same, and its bytes are
// a Palm database the handheld installs (checked also by Palm::PDB, a reader
// that shares nothing with ours).

#include "ModelWriter.h"
#include "PdbBuilder.h"
#include "QuilloCmp.h"
#include "QuilloErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <limits>
#include <random>
#include <set>

namespace {

constexpr std::int64_t SomeUnixTime = 1700000000; // 2023-11-14
// 1700000000 plus the 2082844800 seconds between 1904 and 1970 is 3782844800. That fits an
// unsigned 32-bit field but is above the largest signed one, so a signed slip on the way would
// show.
const std::uint32_t SomeDate = PalmSecondsFromUnix(SomeUnixTime);

// The table is indexed by the kind's number, so its order must follow the enumeration; the entry
// for kind 4 is G012, not G015. The first four characters are the database type and the last four
// the creator. The kind must lie between 0 and 4, as the index is not checked.
std::string_view codeOf(TFileKind kind) {
    static constexpr std::string_view codes[] = {"", "G010G201", "G013G201", "G015G201", "G012G201"};
    return codes[kind];
}

// Reads a big-endian number; the caller makes sure that four bytes follow `at`. Each byte is
// widened to unsigned before its shift, since a plain byte would become a signed int and 0x80 or
// more shifted by 24 would not fit it. The bytes 00 00 01 02 give 258.
std::uint32_t be32(const Bytes &b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

// Three bytes, as a record's unique ID takes in the record list, where it shares four bytes with
// the record's attributes.
std::uint32_t be24(const Bytes &b, std::size_t at) {
    return (std::uint32_t{b[at]} << 16) | (std::uint32_t{b[at + 1]} << 8) | b[at + 2];
}

// Parses a file held in memory, so a written model can be read back without touching the disk.
TQuilloDrawingDB loaded(const Bytes &file) {
    TQuilloDrawingDB db;
    db.LoadBuffer(file);
    return db;
}

// What a file of some kind keeps of an entry.
struct Item {
    // The header value is kept as decimal text, which difference() can put into its message as it
    // stands.
    std::string header, name, text;
    bool drawing = false;
    // Stays blank for a note, and also for a drawing whose image number points at no stored
    // picture.
    TPicture picture{};
    bool operator==(const Item &) const = default;
};

// The strings and pictures are copied into the items, so the items outlive the database. Callers
// rely on this when they pass a temporary, as in itemsOf(loaded(file)).
std::vector<Item> itemsOf(const TQuilloDrawingDB &db) {
    std::vector<Item> items;
    for (const auto &[ordinal, entry] : db.Entries()) {
        Item item{std::to_string(entry.HeaderValue), std::string(entry.Name), std::string(entry.Text)};
        // Image numbers count from 1, and zero or less marks a note: number 1 is the picture at
        // index 0.
        const int image = entry.ImageNumber;
        item.drawing = image > 0;
        // An image number past the end still counts as a drawing but keeps the blank picture, so
        // 99 in a store without pictures is compared as an empty drawing instead of being read out
        // of range.
        if (item.drawing && static_cast<std::size_t>(image) <= db.DrawingImages().size())
            item.picture = db.DrawingImages()[static_cast<std::size_t>(image) - 1];
        items.push_back(item);
    }
    return items;
}

// The items as a file of that kind keeps them: kinds 2-4 cut names to 16 bytes,
// only kind 1 keeps the header value, a drawing keeps no text.
std::vector<Item> itemsAsKept(const TQuilloDrawingDB &db, TFileKind kind) {
    std::vector<Item> items = itemsOf(db);
    for (Item &item : items) {
        if (kind != fkDrawings) {
            // substr leaves a name of 16 bytes or fewer whole; "Seventeen bytes!!" loses its last
            // exclamation mark.
            item.name = item.name.substr(0, 16);
            item.header.assign(1, '0'); // not `= "0"`: GCC 12 warns falsely (-Wrestrict) on that at -O2
        }
        // A note that was given a picture still has its text in the store, so the text has to be
        // dropped here before comparing.
        if (item.drawing)
            item.text.clear();
    }
    return items;
}

// Names and texts may hold line breaks and bytes that are not valid UTF-8, so failure messages
// show them in hexadecimal.
QByteArray hex(const std::string &s) {
    return QByteArray::fromStdString(s).toHex();
}

// The first difference between two item lists, empty when they are equal.
QByteArray difference(const std::vector<Item> &actual, const std::vector<Item> &expected) {
    // The counts must be compared first, because the loop below uses the index of one list in the
    // other.
    if (actual.size() != expected.size())
        return "count " + QByteArray::number(actual.size()) + " instead of " +
               QByteArray::number(expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Item &a = actual[i];
        const Item &e = expected[i];
        const QByteArray at = "entry " + QByteArray::number(i) + ": ";
        if (a.name != e.name)
            return at + "name " + hex(a.name) + " instead of " + hex(e.name);
        if (a.text != e.text)
            return at + "text " + hex(a.text) + " instead of " + hex(e.text);
        if (a.header != e.header)
            return at + "header value " + QByteArray::fromStdString(a.header + " instead of " + e.header);
        if (a.drawing != e.drawing)
            return at + (e.drawing ? "a note instead of a drawing" : "a drawing instead of a note");
        // Only the fact is reported, as a whole picture in hexadecimal would drown the message.
        if (a.picture != e.picture)
            return at + "another picture";
    }
    return {};
}

// Random documents. Names and texts hold every byte value but zero.
class RandomDocuments {
public:
    // The same seed repeats the same documents with the same standard library. The engine's
    // sequence is fixed by the standard, but the distribution's use of it is not, so another
    // library may give other documents.
    explicit RandomDocuments(std::uint32_t seed) : m_rng(seed) {}

    // Gives 0 to n - 1. n must be at least 1, since the distribution has no meaning for an empty
    // range.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // The length runs from 0 to maxLength, both included, hence the + 1 in the draw. With `lines`,
    // about one character in eight is forced to a line break; the others are 1 + (0 to 254), which
    // leaves out the zero that would end the string early in a file.
    std::string Text(int maxLength, bool lines) {
        std::string s(static_cast<std::size_t>(Below(maxLength + 1)), ' ');
        for (char &c : s)
            c = static_cast<char>(lines && Below(8) == 0 ? '\n' : 1 + Below(255));
        return s;
    }

    TPicture Picture() {
        TPicture p;
        for (auto &byte : p)
            byte = static_cast<std::uint8_t>(Below(256));
        return p;
    }

    // A drawing database, built as a file so that its records carry header values.
    TQuilloDrawingDB Drawings() {
        // The ends of the signed range and the values around zero would rarely come up by chance,
        // so about a third of the records take one of these.
        static constexpr std::int32_t edges[] = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                                 std::numeric_limits<std::int32_t>::max()};
        // From 0 to 9 records, so a database with none comes up as well. The header's count has to
        // match the number of records appended below.
        const int n = Below(10);
        Bytes file = PdbHeader(codeOf(fkDrawings), static_cast<std::uint16_t>(n));
        for (int i = 0; i < n; ++i) {
            // Other values are drawn as any 32-bit pattern and then read as signed, which covers
            // negative and positive numbers alike.
            const std::int32_t value =
                Below(3) == 0
                    ? edges[Below(4)]
                    : static_cast<std::int32_t>(std::uniform_int_distribution<std::uint32_t>()(m_rng));
            AppendKind1Header(file, value, 1);
            // Names of up to 40 bytes go past the 16 that the other kinds keep, so writing these
            // documents as kind 2 or 3 also tests the cutting.
            AppendZeroTerminated(file, Text(40, false));
            AppendPicture(file, Picture());
        }
        return loaded(file);
    }

    // A document of kind 2, 3 or 4 made through the store, the way the editor makes one:
    // deleted drawings leave their pictures behind, and a note given a picture becomes a
    // drawing that still has its text.
    TQuilloDrawingDB Made(TFileKind kind) {
        TQuilloDrawingDB db;
        db.SetFileKind(kind);
        const int n = Below(12);
        for (int i = 0; i < n; ++i) {
            // Kind 2 gets only drawings, kind 4 only notes, and kind 3 about half of each.
            const bool drawing = kind == fkDrawingModels || (kind == fkModels && Below(2) == 0);
            // About one drawing in four is added as a note first and becomes a drawing through
            // SetBitmap below. The new entry must be made the current one, because the setters
            // that follow act on the current entry.
            db.SetEntryIndex(db.AddEntry(drawing && Below(4) != 0));
            // Names stay within 16 bytes on purpose: a longer one would make WriteKindFor choose
            // kind 3 for a kind 2 document, and the test expects the document's own kind.
            db.SetEntryName(Text(16, false));
            db.SetEntryText(Text(300, true));
            if (drawing)
                db.SetBitmap(Picture());
        }
        // Up to two deletions. The check for an empty store must come before the body, where Below
        // would otherwise be asked for a number below zero entries.
        for (int deletions = Below(3); deletions > 0 && !db.Entries().empty(); --deletions) {
            db.SetEntryIndex(Below(static_cast<int>(db.Entries().size())));
            db.DeleteEntry();
        }
        return db;
    }

    // Only kind 1 keeps header values, so its documents come from a file; the others are made
    // through the store.
    TQuilloDrawingDB Of(TFileKind kind) { return kind == fkDrawings ? Drawings() : Made(kind); }

private:
    // Every draw advances this one engine, so adding, removing or reordering a draw changes all
    // the documents that follow it.
    std::mt19937 m_rng;
};

// A small document of each kind as the file it is read from, record by record,
// the records spelled out with the builder.
std::vector<Bytes> fixtureRecords(TFileKind kind) {
    std::vector<Bytes> records;
    // Gives each record a fresh buffer and stores it separately, so tests can compare a written
    // file record by record and know each record's exact length.
    const auto record = [&records](auto &&fill) {
        Bytes r;
        fill(r);
        records.push_back(r);
    };
    switch (kind) {
    case fkDrawings:
        record([](Bytes &r) {
            AppendKind1Header(r, std::numeric_limits<std::int32_t>::min(), 1);
            AppendZeroTerminated(r, "Lake");
            AppendPicture(r, PatternPicture(1));
        });
        // This name is 44 bytes long and must come back whole, since a kind 1 name runs to its
        // terminating zero and has no fixed width.
        record([](Bytes &r) {
            AppendKind1Header(r, -1, 1);
            AppendZeroTerminated(r, "A drawing name far longer than sixteen bytes");
            AppendPicture(r, PatternPicture(2));
        });
        record([](Bytes &r) {
            AppendKind1Header(r, 7, 1);
            AppendZeroTerminated(r, "");
            AppendPicture(r, PatternPicture(3));
        });
        break;
    case fkDrawingModels:
        record([](Bytes &r) {
            AppendNameField(r, "Sun");
            AppendPicture(r, PatternPicture(4));
        });
        // Exactly 16 bytes: the longest name this kind keeps uncut.
        record([](Bytes &r) {
            AppendNameField(r, "Sixteen bytes!!!");
            AppendPicture(r, PatternPicture(5));
        });
        break;
    case fkModels:
        // Kind 3 mixes both sorts, so each record begins with a byte that tells them apart: 1
        // before a drawing, 0 before a note.
        record([](Bytes &r) {
            AppendByte(r, 1);
            AppendNameField(r, "Grid");
            AppendPicture(r, PatternPicture(6));
        });
        // Bytes above 0x7F in the name and the text, and empty lines at the text's end, have to
        // pass through unchanged.
        record([](Bytes &r) {
            AppendByte(r, 0);
            AppendNameField(r, "Shopping \xE9t\xE9!!!");
            AppendZeroTerminated(r, "milk\nbread\n\n\x80 5");
        });
        record([](Bytes &r) {
            AppendByte(r, 0);
            AppendNameField(r, "");
            AppendZeroTerminated(r, "");
        });
        break;
    default:
        record([](Bytes &r) {
            AppendNameField(r, "Letter");
            AppendZeroTerminated(r, "Dear ...,\n\nYours,\n");
        });
        record([](Bytes &r) {
            AppendNameField(r, "Empty");
            AppendZeroTerminated(r, "");
        });
        break;
    }
    return records;
}

// Joins the header and the records without going through WriteModel, so an error in the writer
// cannot hide in the input it is tested with.
Bytes fixtureFile(TFileKind kind) {
    const std::vector<Bytes> records = fixtureRecords(kind);
    Bytes file = PdbHeader(codeOf(kind), static_cast<std::uint16_t>(records.size()));
    for (const Bytes &r : records)
        file.insert(file.end(), r.begin(), r.end());
    return file;
}

// The kind travels as an int, and the tests cast it back after fetching it.
void addKindRows() {
    QTest::addColumn<int>("kind");
    QTest::newRow("kind 1") << int(fkDrawings);
    QTest::newRow("kind 2") << int(fkDrawingModels);
    QTest::newRow("kind 3") << int(fkModels);
    QTest::newRow("kind 4") << int(fkNoteModels);
}

// A store described in one word per entry: "d" a drawing, "n" a note; a
// capital letter gives the entry a 17-byte name.
TQuilloDrawingDB storeOf(TFileKind kind, const QString &entries) {
    TQuilloDrawingDB db;
    db.SetFileKind(kind);
    // Empty parts are skipped, so an empty description gives a store with no entries but with its
    // kind set. "d D" gives two drawings, the second with the long name.
    for (const QString &word : entries.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        db.SetEntryIndex(db.AddEntry(word.toLower() == QLatin1String("d")));
        db.SetEntryName(word.isUpper() ? "Seventeen bytes!!" : "Short");
    }
    return db;
}

// Loads the module and runs a trivial program. Perl exits with an error if the module is missing,
// and waitForFinished fails if perl itself cannot start; either way the tests that need it are
// skipped.
bool palmPdbInstalled() {
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-MPalm::PDB"), QStringLiteral("-e1")});
    return perl.waitForFinished(30000) && perl.exitStatus() == QProcess::NormalExit && perl.exitCode() == 0;
}

} // namespace

// Reading back alone would miss a mistake that the writer and the reader share, so other tests
// check the raw bytes at fixed offsets and pass files to and from Palm::PDB.
class TstWriter : public QObject {
    Q_OBJECT

private slots:
    // Any document, written in any kind that can hold it, reads back as that kind keeps
    // it; a written file read and written again gives the same bytes.
    void randomDocumentsReadBackAsWritten_data() { addKindRows(); }
    void randomDocumentsReadBackAsWritten() {
        QFETCH(int, kind);
        // Each kind has its own seed, so its documents do not depend on which other rows are run.
        RandomDocuments random(20240601u + static_cast<std::uint32_t>(kind));
        for (int document = 0; document < 40; ++document) {
            const TQuilloDrawingDB db = random.Of(static_cast<TFileKind>(kind));
            QCOMPARE(WriteKindFor(db), static_cast<TFileKind>(kind));
            // A document is tried in every kind that can hold it, not just its own: drawings go
            // through kinds 1, 2 and 3, while an empty document goes through all four.
            for (const TFileKind written : {fkDrawings, fkDrawingModels, fkModels, fkNoteModels}) {
                if (!KindCanHold(db, written))
                    continue;
                const QByteArray context = "document " + QByteArray::number(document) + " written as kind " +
                                           QByteArray::number(written) + ": ";
                const Bytes file = WriteModel(db, written, "Random", SomeDate);
                const TQuilloDrawingDB back = loaded(file);
                QCOMPARE(back.FileKind(), written);
                // The expectation is cut down to what the kind stores, so the losses it allows
                // pass and others are reported.
                const QByteArray diff = difference(itemsOf(back), itemsAsKept(db, written));
                QVERIFY2(diff.isEmpty(), (context + diff).constData());
                // The name and date are the same as in the first writing, so any differing byte
                // comes from the document. Cut names and dropped texts must not change again.
                QVERIFY2(WriteModel(back, written, "Random", SomeDate) == file,
                         (context + "rewritten").constData());
            }
        }
    }

    // The header and record list the handheld reads before it takes a record.
    void headerAndRecordList_data() { addKindRows(); }
    void headerAndRecordList() {
        QFETCH(int, kind);
        const std::vector<Bytes> records = fixtureRecords(static_cast<TFileKind>(kind));
        const std::size_t n = records.size();
        const std::string longName = "A database name of more than thirty-one bytes";
        const Bytes file = WriteModel(loaded(fixtureFile(static_cast<TFileKind>(kind))),
                                      static_cast<TFileKind>(kind), longName, SomeDate);

        // The name field takes 32 bytes: at most 31 characters and then a zero, which the next
        // check looks for. The longer name used here must be cut, not spill into the fields after
        // it.
        QCOMPARE(std::string(file.begin(), file.begin() + 31), longName.substr(0, 31));
        QCOMPARE(file[31], std::uint8_t{0});
        QCOMPARE(be32(file, 32), 0u); // attributes and version
        QCOMPARE(be32(file, 36), SomeDate);
        QCOMPARE(be32(file, 40), SomeDate);
        QCOMPARE(be32(file, 44), 0u); // never backed up
        QCOMPARE(be32(file, 52), 0u); // no application info block
        QCOMPARE(be32(file, 56), 0u); // no sort info block
        QCOMPARE(std::string(file.begin() + 60, file.begin() + 68),
                 std::string(codeOf(static_cast<TFileKind>(kind))));
        QCOMPARE(be32(file, 72), 0u); // no further record list
        QCOMPARE(std::size_t(file[76] << 8 | file[77]), n);

        // The records start after a 78-byte header, 8 bytes for each record in the list and 2
        // bytes of padding: 104 for three records, 96 for two.
        std::size_t offset = 80 + 8 * n;
        std::set<std::uint32_t> ids;
        for (std::size_t i = 0; i < n; ++i) {
            // A list entry holds a 4-byte offset, an attribute byte and a 3-byte unique ID, hence
            // the + 4 and + 5 below.
            const std::size_t entry = 78 + 8 * i;
            QCOMPARE(std::size_t(be32(file, entry)), offset);
            QCOMPARE(file[entry + 4], std::uint8_t{0}); // a clean record
            const std::uint32_t id = be24(file, entry + 5);
            QVERIFY(id != 0);
            QVERIFY2(ids.insert(id).second, "unique IDs repeat");
            QVERIFY2(Bytes(file.begin() + static_cast<long>(offset),
                           file.begin() + static_cast<long>(offset + records[i].size())) == records[i],
                     qPrintable(QStringLiteral("record %1").arg(i)));
            // The next offset is worked out from the expected length, so a gap or an overlap
            // between records fails at the next entry.
            offset += records[i].size();
        }
        // Nothing may follow the last record: its length is not stored anywhere and is taken from
        // the end of the file.
        QCOMPARE(file.size(), offset);
        // Records the handheld adds later draw their IDs from the seed: ours are all used.
        QCOMPARE(be32(file, 68), *ids.rbegin());
    }

    // The same fixtures through Palm::PDB.
    void palmPdbReadsTheFile_data() { addKindRows(); }
    void palmPdbReadsTheFile() {
        QFETCH(int, kind);
        if (!palmPdbInstalled())
            QSKIP("Palm::PDB is not installed (Debian: apt-get install libpalm-pdb-perl)");
        const std::vector<Bytes> records = fixtureRecords(static_cast<TFileKind>(kind));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Templates.pdb"));
        QVERIFY(
            WriteFile(path.toStdString(), WriteModel(loaded(fixtureFile(static_cast<TFileKind>(kind))),
                                                     static_cast<TFileKind>(kind), "Templates", SomeDate)));

        QProcess perl;
        perl.start(QStringLiteral("perl"), {QStringLiteral(QUILLO_TESTS_DIR "/pdb_check.pl"), path});
        QVERIFY(perl.waitForFinished(60000));
        const QByteArray err = perl.readAllStandardError();
        // Any output on the error stream fails the test, even with exit code 0, so a mere warning
        // from the Perl side counts too.
        QVERIFY2(perl.exitCode() == 0 && err.isEmpty(), err.constData());
        QJsonParseError parseError;
        const QJsonObject pdb = QJsonDocument::fromJson(perl.readAllStandardOutput(), &parseError).object();
        // Broken JSON would give an empty object, and the checks below would then fail for a
        // misleading reason.
        QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(parseError.errorString()));

        const QString code = QString::fromLatin1(codeOf(static_cast<TFileKind>(kind)));
        QCOMPARE(pdb[QLatin1String("name")].toString(), QStringLiteral("Templates"));
        QCOMPARE(pdb[QLatin1String("type")].toString(), code.left(4));
        QCOMPARE(pdb[QLatin1String("creator")].toString(), code.mid(4));
        // The script reports Unix time, so this checks the shift from 1904 with a conversion that
        // is not ours.
        QCOMPARE(pdb[QLatin1String("ctime")].toInteger(), SomeUnixTime);
        QCOMPARE(pdb[QLatin1String("mtime")].toInteger(), SomeUnixTime);
        const QJsonArray got = pdb[QLatin1String("records")].toArray();
        QCOMPARE(pdb[QLatin1String("count")].toInt(), int(records.size()));
        QCOMPARE(got.size(), qsizetype(records.size()));
        for (qsizetype i = 0; i < got.size(); ++i) {
            const QJsonObject record = got[i].toObject();
            const Bytes &expected = records[static_cast<std::size_t>(i)];
            QCOMPARE(record[QLatin1String("hex")].toString().toLatin1(),
                     QByteArray(reinterpret_cast<const char *>(expected.data()), qsizetype(expected.size()))
                         .toHex());
            QCOMPARE(record[QLatin1String("flags")].toString(), QString());
            QVERIFY(record[QLatin1String("id")].toInteger() != 0);
        }
    }

    // Files Palm::PDB writes, with an application info block, a sort info block,
    // both or neither before the records, read as the same items.
    void palmPdbWrittenFilesRead_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("appInfo"); // hex, or "-" for none
        QTest::addColumn<QString>("sortInfo");
        // 28 hexadecimal digits make a block of 14 bytes; the first 6 of them, used as sort info,
        // make 3 bytes. The blocks push the records to other offsets, so a reader that assumed
        // they follow the list directly would fail.
        const QString block = QStringLiteral("0123456789abcdef00000000ffff");
        const QString none = QStringLiteral("-");
        for (int kind = fkDrawings; kind <= fkNoteModels; ++kind) {
            QTest::addRow("kind %d, no blocks", kind) << kind << none << none;
            QTest::addRow("kind %d, application info", kind) << kind << block << none;
            QTest::addRow("kind %d, sort info", kind) << kind << none << block.left(6);
            QTest::addRow("kind %d, both", kind) << kind << block << block.left(6);
        }
    }
    void palmPdbWrittenFilesRead() {
        QFETCH(int, kind);
        QFETCH(QString, appInfo);
        QFETCH(QString, sortInfo);
        if (!palmPdbInstalled())
            QSKIP("Palm::PDB is not installed (Debian: apt-get install libpalm-pdb-perl)");
        const auto fileKind = static_cast<TFileKind>(kind);
        QStringList arguments{QStringLiteral(QUILLO_TESTS_DIR "/pdb_write.pl")};
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Written.pdb"));
        const QString code = QString::fromLatin1(codeOf(fileKind));
        // The script takes its arguments by position: path, type, creator, application info, sort
        // info, then one argument per record. The records go as hexadecimal because an argument
        // cannot contain a zero byte.
        arguments << path << code.left(4) << code.mid(4) << appInfo << sortInfo;
        for (const Bytes &record : fixtureRecords(fileKind))
            arguments << QString::fromLatin1(
                QByteArray(reinterpret_cast<const char *>(record.data()), qsizetype(record.size())).toHex());
        QProcess perl;
        perl.start(QStringLiteral("perl"), arguments);
        QVERIFY(perl.waitForFinished(60000));
        QVERIFY2(perl.exitCode() == 0, perl.readAllStandardError().constData());

        TQuilloDrawingDB db;
        db.SetInputFile(path.toStdString());
        db.LoadFile();
        QCOMPARE(db.FileKind(), fileKind);
        QVERIFY(itemsOf(db) == itemsOf(loaded(fixtureFile(fileKind))));
        // Equal items are not enough: the reader must also report that nothing fell short while
        // loading.
        QVERIFY(!db.LoadShortfall().Any());
    }

    void kindChoice_data() {
        QTest::addColumn<int>("own");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("holding"); // the kinds that can hold the entries

        QTest::newRow("empty, unknown kind") << int(fkUnknown) << "" << 3 << "1234";
        QTest::newRow("empty drawing database") << 1 << "" << 1 << "1234";
        QTest::newRow("drawings with long names stay kind 1") << 1 << "d D" << 1 << "123";
        QTest::newRow("a note turns kind 1 into 3") << 1 << "d n" << 3 << "3";
        QTest::newRow("drawing models") << 2 << "d d" << 2 << "123";
        // The long name does not stop kind 2 from holding the entries, as the last column shows;
        // it only changes the kind that is chosen.
        QTest::newRow("a long name turns kind 2 into 3") << 2 << "d D" << 3 << "123";
        QTest::newRow("a note turns kind 2 into 3") << 2 << "d n" << 3 << "3";
        QTest::newRow("mixed models stay kind 3") << 3 << "D N" << 3 << "3";
        QTest::newRow("only drawings in kind 3 stay kind 3") << 3 << "d" << 3 << "123";
        QTest::newRow("note models with long names stay kind 4") << 4 << "n N" << 4 << "34";
        QTest::newRow("a drawing turns kind 4 into 3") << 4 << "n d" << 3 << "3";
        QTest::newRow("drawings of unknown kind") << int(fkUnknown) << "d" << 3 << "123";
    }
    void kindChoice() {
        QFETCH(int, own);
        QFETCH(QString, entries);
        QFETCH(int, written);
        QFETCH(QString, holding);
        const TQuilloDrawingDB db = storeOf(static_cast<TFileKind>(own), entries);
        QCOMPARE(int(WriteKindFor(db)), written);
        QString holds;
        // The kinds are tried in rising order, so the digits can be compared as one string.
        // fkUnknown is among them to show that it holds nothing, not even an empty store.
        for (const TFileKind kind : {fkUnknown, fkDrawings, fkDrawingModels, fkModels, fkNoteModels})
            if (KindCanHold(db, kind))
                holds += QString::number(kind);
        QCOMPARE(holds, holding);
    }

    void namesCut() {
        TQuilloDrawingDB db;
        for (const std::string &name : std::vector<std::string>{"Sixteen bytes!!!", "Seventeen bytes!!", "",
                                                                "x", std::string(40, 'L')}) {
            db.SetEntryIndex(db.AddNote());
            db.SetEntryName(name);
        }
        const std::vector<std::string> longOnes = {"Seventeen bytes!!", std::string(40, 'L')};
        // The question concerns names alone: the store holds notes, which kind 1 could not take,
        // and still gets an answer. For the other kinds the 16-byte name is not listed, and the
        // cut names come in the order of the entries.
        QVERIFY(NamesCutBy(db, fkDrawings).empty());
        QVERIFY(NamesCutBy(db, fkDrawingModels) == longOnes);
        QVERIFY(NamesCutBy(db, fkModels) == longOnes);
        QVERIFY(NamesCutBy(db, fkNoteModels) == longOnes);
    }

    void refusals() {
        // Only EWriteError counts as a refusal. Another exception leaves the helper and fails the
        // test.
        const auto throwsWriteError = [](const TQuilloDrawingDB &db, TFileKind kind, std::string_view name) {
            try {
                WriteModel(db, kind, name, SomeDate);
            } catch (const EWriteError &) {
                return true;
            }
            return false;
        };
        const TQuilloDrawingDB mixed = storeOf(fkModels, QStringLiteral("d n"));
        QVERIFY(throwsWriteError(mixed, fkDrawings, "Models"));
        QVERIFY(throwsWriteError(mixed, fkDrawingModels, "Models"));
        QVERIFY(throwsWriteError(mixed, fkNoteModels, "Models"));
        QVERIFY(throwsWriteError(mixed, fkUnknown, "Models"));
        QVERIFY(throwsWriteError(mixed, fkModels, ""));
        // The length is given because a plain literal would end at its first character. A name
        // that starts with a zero would read as empty on the handheld.
        QVERIFY(throwsWriteError(mixed, fkModels, std::string_view("\0Models", 7)));
        // The same store with a proper kind and name goes through, which shows that the refusals
        // above came from the arguments.
        QVERIFY(!throwsWriteError(mixed, fkModels, "Models"));
    }

    // A file holds at most 65 535 records.
    void recordCountLimit() {
        TQuilloDrawingDB db;
        // The loop includes 0xFFFF and so adds 65 536 notes, one more than the 16-bit record count
        // can express. Deleting one below brings the store to the exact limit.
        for (int i = 0; i <= 0xFFFF; ++i)
            db.AddNote();
        QVERIFY_THROWS_EXCEPTION(EWriteError, WriteModel(db, fkNoteModels, "Notes", SomeDate));
        db.DeleteEntry();
        const Bytes file = WriteModel(db, fkNoteModels, "Notes", SomeDate);
        QCOMPARE(file[76], std::uint8_t{0xFF});
        QCOMPARE(file[77], std::uint8_t{0xFF});
        QCOMPARE(loaded(file).Entries().size(), std::size_t{0xFFFF});
    }

    void emptyStore_data() { addKindRows(); }
    void emptyStore() {
        QFETCH(int, kind);
        const Bytes file = WriteModel(TQuilloDrawingDB(), static_cast<TFileKind>(kind), "Nothing", SomeDate);
        // With no records, the file is just the 78-byte header and the 2 bytes of padding. The
        // store has no kind set, so the kind read back comes from the argument alone.
        QCOMPARE(file.size(), std::size_t{80});
        const TQuilloDrawingDB back = loaded(file);
        QCOMPARE(int(back.FileKind()), kind);
        QVERIFY(back.Entries().empty());
    }

    // Entries the editor cannot make but the store can hold: each kind writes what the
    // reader would make of them, never a broken record.
    void oddEntries_data() { addKindRows(); }
    void oddEntries() {
        QFETCH(int, kind);
        // A note first where the kind holds notes, then a drawing where it holds drawings.
        const bool firstIsNote = kind == fkModels || kind == fkNoteModels;
        const bool secondIsDrawing = kind != fkNoteModels;
        TQuilloDrawingDB db;
        db.SetEntryIndex(db.AddEntry(!firstIsNote));
        // The lengths are passed so that the zero inside the name, and the one in the text below,
        // really reach the store.
        db.SetEntryName(std::string("Na\0me", 5));
        db.SetEntryText(std::string("first\0second", 12));
        db.SetEntryIndex(db.AddEntry(secondIsDrawing));
        db.SetEntryName("Next");
        if (secondIsDrawing)
            db.SetImageNumber(99); // no such picture

        const std::vector<Item> back =
            itemsOf(loaded(WriteModel(db, static_cast<TFileKind>(kind), "Odd", SomeDate)));
        QCOMPARE(back.size(), std::size_t{2});
        // Names and texts end at their first zero. Bytes written after it would be taken for the
        // next field or record, which is why the second entry is checked as well.
        QCOMPARE(back[0].name, std::string("Na"));
        QCOMPARE(back[0].text, std::string(firstIsNote ? "first" : ""));
        QCOMPARE(back[1].name, std::string("Next")); // the record before ended where it should
        QCOMPARE(back[1].drawing, secondIsDrawing);
        // A drawing without a stored picture has to be written as a blank one of full size; a note
        // has the blank picture anyway.
        QVERIFY(back[1].picture == TPicture{});
    }

    void palmSeconds() {
        QCOMPARE(PalmSecondsFromUnix(0), 2082844800u);
        // The 32-bit range starts exactly here, and one second earlier already gives 0 instead of
        // wrapping round to a date far ahead.
        QCOMPARE(PalmSecondsFromUnix(-2082844800), 0u);
        QCOMPARE(PalmSecondsFromUnix(-2082844801), 0u);
        // 2212122495 + 2082844800 = 4294967295, the last second the field can hold; later times
        // stay at it.
        QCOMPARE(PalmSecondsFromUnix(2212122495), 0xFFFFFFFFu); // 2040-02-06 06:28:15
        // Adding the offset to this value would overflow 64 bits as well, so the limit has to be
        // applied before the addition.
        QCOMPARE(PalmSecondsFromUnix(std::numeric_limits<std::int64_t>::max()), 0xFFFFFFFFu);
        QCOMPARE(PalmSecondsFromUnix(std::numeric_limits<std::int64_t>::min()), 0u);
    }
};

// Runs without an application object. The tests that start perl wait with waitForFinished, which
// needs no event loop.
QTEST_APPLESS_MAIN(TstWriter)
#include "tst_writer.moc"
