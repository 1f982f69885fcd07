// The errors in words: from each code of the store's errors and of the files'
// errors, with its values, to the error box's text, in English and in German,
// and to quillo-tool's line.

#include "ErrorMessage.h"
#include "ErrorText.h"
#include "FileErrors.h"
#include "QuilloErrors.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

// Checks that an error, given as a code with its values, is put into the expected words for each
// place that shows it. Two tables build TStoreErrorInfo and TFileError values, and the function
// paired with each table turns every row into an exception and compares the error box's text, the
// tool's line and the exception's own message. The same exception is then worded again with the
// German translator installed. Both error types are declared to Qt's meta-type system so that a
// table's column can carry them. The translator is loaded once, before any row, and is installed
// only while the German text is fetched.
Q_DECLARE_METATYPE(TStoreErrorInfo)
Q_DECLARE_METATYPE(TFileError)

namespace {

// A file's first bytes, with these at the offset of the type and creator.
std::string headerOf(std::string_view code) {
    // Puts 60 filler bytes in front, so the code starts at offset 60. A short code gives a file
    // that ends too early: "G01" makes 60 + 3 = 63 bytes.
    return std::string(60, 'x') + std::string(code);
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs them by name: words_data()
// fills the table for words(), fileWords_data() the one for fileWords(). The test function then
// runs once for each row, so a failing row doesn't stop those after it.
class TestErrors : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, and runs none of them if it fails. A missing
    // translation file thus shows up here, not as a German mismatch in each row. Loading doesn't
    // install the translator, so the English checks still see the source texts.
    void initTestCase() { QVERIFY(m_german.load(QStringLiteral(":/i18n/quillo_de.qm"))); }

    // Each row gives the error, then the box's text in English and in German, then the tool's
    // line. Fields a row doesn't set keep their defaults, and several rows test just that.
    void words_data() {
        // The column names are what QFETCH looks up in words(), and the order is that in which
        // each row streams its values. Name, type and order have to change together.
        QTest::addColumn<TStoreErrorInfo>("error");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("tool");
        using Code = TStoreErrorCode;
        // A "%2" in a path stays as it is, and a path keeps its letters.
        const std::string path = "/tmp/50%2 Übung.pdb";
        // The path goes through UTF-8 once here, so the expected texts hold the same Ü that the
        // error's byte string does.
        const QString shownPath = QString::fromUtf8(path);

        // The system's reason reaches only the tool's line; the box names just the path. The
        // reason is spelled out here, so the row expects exactly these words from the system for
        // ENOENT.
        QTest::addRow("cannot open: the system's reason")
            << TStoreErrorInfo{.Code = Code::CannotOpen, .Path = path, .SystemError = ENOENT}
            << QStringLiteral("Cannot open file %1.").arg(shownPath)
            << QStringLiteral("Datei kann nicht geöffnet werden: %1.").arg(shownPath)
            << QStringLiteral("Cannot open file %1: No such file or directory").arg(shownPath);
        // With a file type and no system error, the tool explains what is in the way: S_IFDIR
        // becomes "a folder". The box says nothing of it.
        QTest::addRow("cannot open: no regular file")
            << TStoreErrorInfo{.Code = Code::CannotOpen, .Path = "/tmp", .FileType = S_IFDIR}
            << QStringLiteral("Cannot open file /tmp.")
            << QStringLiteral("Datei kann nicht geöffnet werden: /tmp.")
            << QStringLiteral("Cannot open file /tmp: it is a folder, not a regular file");
        // With neither a system error nor a file type, the tool's line ends at the path, without a
        // dangling colon.
        QTest::addRow("cannot open: no reason known")
            << TStoreErrorInfo{.Code = Code::CannotOpen, .Path = "bad-disk.pdb"}
            << QStringLiteral("Cannot open file bad-disk.pdb.")
            << QStringLiteral("Datei kann nicht geöffnet werden: bad-disk.pdb.")
            << QStringLiteral("Cannot open file bad-disk.pdb");

        // All five rows for this code share these two texts: the box says the same whatever the
        // header bytes are, and only the tool's line tells the cases apart.
        const QString notAFile = QStringLiteral("Not a Quillo File.");
        const QString notAFileGerman = QStringLiteral("Keine Quillo-Datei.");
        // The eight bytes from offset 60 are quoted so that they can be read in a terminal.
        // Letters stay, the quote and the backslash each get a backslash before them, and the
        // bytes 0x01 and 0xFF become \x01 and \xFF with two upper-case digits.
        QTest::addRow("not a model file: its type and creator")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile,
                               .Path = "a.pdb",
                               .HeaderBytes = headerOf("TEXt\"\x01\xFF\\")}
            << notAFile << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (type and creator at offset 60 read "
                              "\"TEXt\\\"\\x01\\xFF\\\\\")");
        // A path with no header bytes means an empty file, which gets words of its own rather than
        // "0 bytes long".
        QTest::addRow("not a model file: empty")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .Path = "a.pdb"} << notAFile << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (the file is empty)");
        // The length in the message comes from the number of header bytes. One byte needs the
        // singular "byte", where the next row needs "bytes".
        QTest::addRow("not a model file: one byte")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .Path = "a.pdb", .HeaderBytes = "x"} << notAFile
            << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (the file is only 1 byte long, too short to "
                              "hold the type and creator at offset 60)");
        // The header reaches offset 60 but holds only three bytes of the code, 60 + 3 = 63, so the
        // tool reports the length instead of quoting part of a code.
        QTest::addRow("not a model file: short of the code")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .Path = "a.pdb", .HeaderBytes = headerOf("G01")}
            << notAFile << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (the file is only 63 bytes long, too short "
                              "to hold the type and creator at offset 60)");
        // Without a path there is no file to describe, so even the tool gives only the short
        // sentence, although one header byte is set.
        QTest::addRow("not a model file: bytes from memory")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .HeaderBytes = "x"} << notAFile << notAFileGerman
            << QStringLiteral("Not a Quillo File");

        // This is the one text in the table that has no full stop in the box, so box and tool show
        // the same line. The negative index is printed as it is.
        QTest::addRow("index out of bounds")
            << TStoreErrorInfo{.Code = Code::IndexOutOfBounds, .Number = -1}
            << QStringLiteral("List index out of bounds (-1)")
            << QStringLiteral("Listenindex außerhalb des gültigen Bereichs (-1)")
            << QStringLiteral("List index out of bounds (-1)");
        // The code alone makes the message; the tool's line differs from the box's only in the
        // full stop.
        QTest::addRow("cannot replace image")
            << TStoreErrorInfo{.Code = Code::CannotReplaceImage} << QStringLiteral("Unable to Replace Image.")
            << QStringLiteral("Bild kann nicht ersetzt werden.") << QStringLiteral("Unable to Replace Image");
        // The count is one above the limit, 65535 + 1 = 65536. Both numbers are printed as plain
        // digits, without group separators, in German too.
        QTest::addRow("too many entries")
            << TStoreErrorInfo{.Code = Code::TooManyEntries, .Number = 65536, .Limit = 65535}
            << QStringLiteral("Cannot save 65536 entries: a model file holds at most 65535.")
            << QStringLiteral("65536 Einträge können nicht gespeichert werden: Eine Modelldatei fasst "
                              "höchstens 65535.")
            << QStringLiteral("Cannot save 65536 entries: a model file holds at most 65535");
        // An unknown kind is named in words only. No kind number follows in brackets, unlike in
        // the two rows below.
        QTest::addRow("unknown kind")
            << TStoreErrorInfo{.Code = Code::UnknownKind, .Kind = fkUnknown}
            << QStringLiteral("Cannot save a model file of unknown kind.")
            << QStringLiteral("Speichern als eine Modelldatei unbekannter Art nicht möglich.")
            << QStringLiteral("Cannot save a model file of unknown kind");
        // The entry number is printed as given, 3 as "Entry 3", with nothing added to it. The kind
        // supplies both the name of the file and the number in brackets, so fkNoteModels gives
        // "note model file (kind 4)".
        QTest::addRow("drawing not held")
            << TStoreErrorInfo{.Code = Code::DrawingNotHeld, .Number = 3, .Kind = fkNoteModels}
            << QStringLiteral("Entry 3 is a drawing, which a note model file (kind 4) cannot hold.")
            << QStringLiteral("Eintrag 3 ist eine Zeichnung, die eine Notizmodelldatei (Art 4) nicht "
                              "aufnehmen kann.")
            << QStringLiteral("Entry 3 is a drawing, which a note model file (kind 4) cannot hold");
        // The reverse case, with another kind: fkDrawings gives "drawing database (kind 1)".
        // Together the two rows show that name and number follow the kind and aren't fixed in the
        // sentence.
        QTest::addRow("note not held")
            << TStoreErrorInfo{.Code = Code::NoteNotHeld, .Number = 1, .Kind = fkDrawings}
            << QStringLiteral("Entry 1 is a note, which a drawing database (kind 1) cannot hold.")
            << QStringLiteral("Eintrag 1 ist eine Notiz, die eine Zeichnungsdatenbank (Art 1) nicht "
                              "aufnehmen kann.")
            << QStringLiteral("Entry 1 is a note, which a drawing database (kind 1) cannot hold");
        QTest::addRow("no database name")
            << TStoreErrorInfo{.Code = Code::NoDatabaseName}
            << QStringLiteral("Cannot save a model file without a name.")
            << QStringLiteral("Eine Modelldatei ohne Namen kann nicht gespeichert werden.")
            << QStringLiteral("Cannot save a model file without a name");
        // The 4 GB are part of the sentence; the row sets neither a number nor a limit.
        QTest::addRow("file too large")
            << TStoreErrorInfo{.Code = Code::FileTooLarge}
            << QStringLiteral("Cannot save: the model file would be larger than 4 GB.")
            << QStringLiteral("Speichern nicht möglich: Die Modelldatei wäre größer als 4 GB.")
            << QStringLiteral("Cannot save: the model file would be larger than 4 GB");
        // The same size as in the row above but another code, since here the names and texts of a
        // document are too large and not the file to be saved.
        QTest::addRow("texts too large")
            << TStoreErrorInfo{.Code = Code::TextsTooLarge}
            << QStringLiteral("The names and texts of a document cannot exceed 4 GB.")
            << QStringLiteral("Die Namen und Texte eines Dokuments dürfen 4 GB nicht überschreiten.")
            << QStringLiteral("The names and texts of a document cannot exceed 4 GB");
    }

    // The error box shows the same words as the store's own message, or their
    // German; the tool says them in English with the detail it adds.
    void words() {
        // QFETCH finds the column by the variable's name and type, so both must match the
        // addColumn calls in words_data().
        QFETCH(TStoreErrorInfo, error);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QFETCH(QString, tool);
        // One exception serves both languages. The German check below therefore passes only if
        // ExceptionMessage() words the error when it is called, and doesn't just repeat the
        // message stored in the exception.
        const EStoreError thrown(error);
        // These three comparisons must come before the translator is installed, as they expect
        // English. This first one holds the window's wording and the exception's own message to
        // each other; the columns aren't used for it.
        QCOMPARE(WindowText(error), QString::fromUtf8(thrown.what()));
        QCOMPARE(ExceptionMessage(thrown), english);
        QCOMPARE(ToolLine(error), tool);

        // From here until the translator is removed there must be no check that can fail. QCOMPARE
        // leaves the function on failure, which would keep German installed, and the English
        // checks of the following rows would then fail too.
        QVERIFY(QCoreApplication::installTranslator(&m_german));
        // The text is kept in a variable so that it can be compared after the translator is gone.
        const QString shown = ExceptionMessage(thrown);
        QCoreApplication::removeTranslator(&m_german);
        QCOMPARE(shown, german);
    }

    // The same four columns as in words_data(), but with TFileError, whose path is a QString. The
    // tool's text here also has to be the exception's own message.
    void fileWords_data() {
        QTest::addColumn<TFileError>("error");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("tool");
        using Code = TFileErrorCode;
        using Why = TFileReasonCode;
        // A "%2" in a path stays as it is, and a path keeps its letters.
        const QString path = QStringLiteral("/tmp/50%2 Übung.png");
        // The system's words are asked for at run time, so these rows don't depend on how it
        // phrases EIO. Copying them into a QString also keeps them from being overwritten by a
        // later strerror() call.
        const QString ioError = QString::fromLocal8Bit(std::strerror(EIO));
        const auto row = [](const char *tag, const TFileError &error, const QString &english,
                            const QString &german, const QString &tool) {
            // addRow() takes a printf format first, so the tag is passed through "%s"; a percent
            // sign in a tag would otherwise be read as a conversion.
            QTest::addRow("%s", tag) << error << english << german << tool;
        };
        // Each row's tool line is its English text without the full stop the
        // error box adds, unless the row says otherwise.
        const auto same = [&row](const char *tag, const TFileError &error, const QString &english,
                                 const QString &german) {
            // The full stop is added to both box texts but not to the tool's. "e/1.png already
            // exists" is thus expected as "e/1.png already exists." in the box and unchanged from
            // the tool.
            row(tag, error, english + QLatin1Char('.'), german + QLatin1Char('.'), english);
        };

        // Reading a file
        same("read: the system's reason",
             {.Code = Code::CannotRead, .Path = path, .Reason = SystemReason(ENOENT)},
             QStringLiteral("Cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(ENOENT))),
             QStringLiteral("%1 kann nicht gelesen werden: %2")
                 .arg(path, QString::fromLocal8Bit(std::strerror(ENOENT))));
        // The reported detail is shown untranslated, and its "%2" has to survive as plain text,
        // just like one in a path.
        same("read: Qt's words",
             {.Code = Code::CannotRead,
              .Path = "a.png",
              .Reason = {.Code = Why::Reported, .Detail = "Odd 50%2"}},
             QStringLiteral("Cannot read a.png: Odd 50%2"),
             QStringLiteral("a.png kann nicht gelesen werden: Odd 50%2"));
        same("read: a link", {.Code = Code::CannotRead, .Path = "a.txt", .Reason = {.Code = Why::IsLink}},
             QStringLiteral("Cannot read a.txt: it is a link"),
             QStringLiteral("a.txt kann nicht gelesen werden: Es ist ein Link"));
        // The file type chooses the noun. In German it also has to bring the right gender: "eine
        // benannte Pipe", but "ein Gerät" in the next row.
        same(
            "read: a named pipe",
            {.Code = Code::CannotRead, .Path = "p", .Reason = {.Code = Why::NotRegular, .FileType = S_IFIFO}},
            QStringLiteral("Cannot read p: it is a named pipe, not a regular file"),
            QStringLiteral("p kann nicht gelesen werden: Es ist eine benannte Pipe, keine normale Datei"));
        same("read: a device",
             {.Code = Code::CannotRead,
              .Path = "/dev/zero",
              .Reason = {.Code = Why::NotRegular, .FileType = S_IFCHR}},
             QStringLiteral("Cannot read /dev/zero: it is a device, not a regular file"),
             QStringLiteral("/dev/zero kann nicht gelesen werden: Es ist ein Gerät, keine normale Datei"));
        // The size is one byte over the limit of 64 * 1024 * 1024 = 67108864. Number is what the
        // file takes and Limit what is read at most.
        same("read: too large",
             {.Code = Code::CannotRead,
              .Path = "huge.bmp",
              .Reason = {.Code = Why::TooLarge, .Number = 67108865, .Limit = 67108864}},
             QStringLiteral("Cannot read huge.bmp: it takes 67108865 bytes; at most 67108864 are read"),
             QStringLiteral("huge.bmp kann nicht gelesen werden: Sie umfasst 67108865 Bytes; gelesen werden "
                            "höchstens 67108864"));
        // Here the size is known and named. The next row has a code of its own and no reason, so
        // its message can't give a size.
        same(
            "read: no memory for its bytes",
            {.Code = Code::CannotRead,
             .Path = "n.txt",
             .Reason = {.Code = Why::NoMemoryToRead, .Number = 900}},
            QStringLiteral("Cannot read n.txt: there is not enough memory to read its 900 bytes"),
            QStringLiteral("n.txt kann nicht gelesen werden: Der Speicher reicht nicht, um ihre 900 Bytes zu "
                           "lesen"));
        same("read: no memory for the item", {.Code = Code::NoMemoryForFile, .Path = "n.txt"},
             QStringLiteral("Cannot read n.txt: there is not enough memory for it"),
             QStringLiteral("n.txt kann nicht gelesen werden: Der Speicher reicht dafür nicht"));
        // The NUL is shown as the visible sign U+2400. A raw one would also cut the message short
        // where it is handled as a C string: fileWords() reads what() up to the first NUL, and
        // would see only "Cannot read a".
        same("read: a NUL in the file's name",
             {.Code = Code::NulInFileName, .Path = QStringLiteral("a") + QChar(0) + QStringLiteral("b.txt")},
             QStringLiteral("Cannot read a\u2400b.txt: a file name ends at its NUL character"),
             QStringLiteral(
                 "a\u2400b.txt kann nicht gelesen werden: ein Dateiname endet an seinem NUL-Zeichen"));

        // Saving a file: the window says "save", the tool "write"
        row("save: a folder in the way",
            {.Code = Code::CannotSave,
             .Path = "/tmp/out.pdb",
             .Reason = {.Code = Why::NotReplaced, .FileType = S_IFDIR}},
            QStringLiteral(
                "Cannot save /tmp/out.pdb: it is a folder, not a regular file, and is left as it is."),
            QStringLiteral(
                "/tmp/out.pdb kann nicht gespeichert werden: Es ist ein Ordner, keine normale Datei, "
                "und bleibt unverändert."),
            QStringLiteral(
                "Cannot write /tmp/out.pdb: it is a folder, not a regular file, and is left as it is"));
        // Number is what was written and Limit what should have been: 4096 of 9000 bytes.
        row("save: written short",
            {.Code = Code::CannotSave,
             .Path = "o.pdb",
             .Reason = {.Code = Why::ShortWrite, .Number = 4096, .Limit = 9000}},
            QStringLiteral(
                "Cannot save o.pdb: only 4096 of 9000 bytes could be written; the disk may be full."),
            QStringLiteral("o.pdb kann nicht gespeichert werden: Nur 4096 von 9000 Bytes konnten geschrieben "
                           "werden; der Datenträger ist vielleicht voll."),
            QStringLiteral(
                "Cannot write o.pdb: only 4096 of 9000 bytes could be written; the disk may be full"));
        // In this case the new file is already in place, and the message has to say so although it
        // opens with "Cannot save". The system's reason comes last, after a second colon.
        row("save: the folder not on the disk",
            {.Code = Code::CannotSave,
             .Path = "o.pdb",
             .Reason = {.Code = Why::FolderNotSynced, .SystemError = EIO}},
            QStringLiteral(
                "Cannot save o.pdb: the file was replaced, but its folder could not be written to the "
                "disk: %1.")
                .arg(ioError),
            QStringLiteral(
                "o.pdb kann nicht gespeichert werden: Die Datei wurde ersetzt, aber ihr Ordner konnte "
                "nicht auf den Datenträger geschrieben werden: %1.")
                .arg(ioError),
            QStringLiteral(
                "Cannot write o.pdb: the file was replaced, but its folder could not be written to the "
                "disk: %1")
                .arg(ioError));
        // A whole store error is nested in the reason and worded by its own rules after the file's
        // opening. Only the outer verb changes for the tool: "Cannot write o.pdb" is followed by
        // the store's unchanged "Cannot save 65536 entries". The box gets a single full stop, at
        // the end.
        row("save: the store refuses",
            {.Code = Code::CannotSave,
             .Path = "o.pdb",
             .Reason = {.Code = Why::Store,
                        .Store = {.Code = TStoreErrorCode::TooManyEntries, .Number = 65536, .Limit = 65535}}},
            QStringLiteral("Cannot save o.pdb: Cannot save 65536 entries: a model file holds at most 65535."),
            QStringLiteral(
                "o.pdb kann nicht gespeichert werden: 65536 Einträge können nicht gespeichert werden: "
                "Eine Modelldatei fasst höchstens 65535."),
            QStringLiteral(
                "Cannot write o.pdb: Cannot save 65536 entries: a model file holds at most 65535"));

        // A note file's text
        same("note: a NUL",
             {.Code = Code::CannotReadNote, .Path = "n.txt", .Reason = {.Code = Why::NulInNote, .Number = 2}},
             QStringLiteral(
                 "Cannot read n.txt as a note: a NUL character at byte offset 2, where a note would end"),
             QStringLiteral(
                 "n.txt kann nicht als Notiz gelesen werden: ein NUL-Zeichen an Byte-Position 2, wo eine "
                 "Notiz enden würde"));
        // Number is the offset and Other the byte found there, printed in hexadecimal with
        // upper-case digits: 0xE9, not 233.
        same("note: not UTF-8",
             {.Code = Code::CannotReadNote,
              .Path = "n.txt",
              .Reason = {.Code = Why::NotUtf8, .Number = 3, .Other = 0xE9}},
             QStringLiteral("Cannot read n.txt as a note: not UTF-8 text: byte 0xE9 at byte offset 3"),
             QStringLiteral(
                 "n.txt kann nicht als Notiz gelesen werden: kein UTF-8-Text: Byte 0xE9 an Byte-Position 3"));
        // Text that ends inside a character has a code of its own, apart from the next row's half
        // character, which makes the text not UTF-16 at all.
        same("note: UTF-16 cut off",
             {.Code = Code::CannotReadNote,
              .Path = "n.txt",
              .Reason = {.Code = Why::Utf16CutOff, .Number = 4}},
             QStringLiteral(
                 "Cannot read n.txt as a note: UTF-16 text cut off inside a character at byte offset 4"),
             QStringLiteral("n.txt kann nicht als Notiz gelesen werden: UTF-16-Text mitten in einem Zeichen "
                            "abgeschnitten, an Byte-Position 4"));
        same(
            "note: half a UTF-16 character",
            {.Code = Code::CannotReadNote,
             .Path = "n.txt",
             .Reason = {.Code = Why::Utf16HalfCharacter, .Number = 2}},
            QStringLiteral("Cannot read n.txt as a note: not UTF-16 text: half a character at byte offset 2"),
            QStringLiteral(
                "n.txt kann nicht als Notiz gelesen werden: kein UTF-16-Text: ein halbes Zeichen an "
                "Byte-Position 2"));

        // An export folder and its index
        const QString index = QStringLiteral("e/index.json");
        same("index: not one",
             {.Code = Code::IndexRefused, .Path = index, .Reason = {.Code = Why::NotAnIndex}},
             QStringLiteral("e/index.json is not an index written by export"),
             QStringLiteral("e/index.json ist kein Index, den ein Export geschrieben hat"));
        // Other isn't set, so the index's own count is compared with the limit: 70000 is more than
        // 65535.
        same("index: too many items",
             {.Code = Code::IndexRefused,
              .Path = index,
              .Reason = {.Code = Why::IndexTooMany, .Number = 70000, .Limit = 65535}},
             QStringLiteral("e/index.json lists 70000 items, more than the 65535 a model file holds"),
             QStringLiteral(
                 "e/index.json nennt 70000 Einträge, mehr als die 65535, die eine Modelldatei fasst"));
        // The index alone would fit, but 65000 + 600 = 65600 is above 65535. Setting Other picks
        // the longer sentence, which names both parts so that the refusal can be understood.
        same("index: too many with the others",
             {.Code = Code::IndexRefused,
              .Path = index,
              .Reason = {.Code = Why::IndexTooMany, .Number = 65000, .Other = 600, .Limit = 65535}},
             QStringLiteral(
                 "e/index.json lists 65000 items; with the others given or already there (600) that is "
                 "more than the 65535 a model file holds"),
             QStringLiteral(
                 "e/index.json nennt 65000 Einträge; mit den übrigen angegebenen oder schon vorhandenen "
                 "(600) sind das mehr als die 65535, die eine Modelldatei fasst"));
        // The file names an index gives are shown as messages show names.
        row("index: not a file of its folder",
            {.Code = Code::IndexRefused,
             .Path = index,
             .Reason = {.Code = Why::IndexItemNotAFile, .Name = QStringLiteral("../n\n.txt")}},
            QStringLiteral("e/index.json lists an item that is not a drawing or note file in its folder: "
                           "\"../n\u240A.txt\""),
            QStringLiteral(
                "e/index.json nennt einen Eintrag, der keine Zeichnungs- oder Notizdatei in seinem "
                "Ordner ist: \u201E../n\u240A.txt\u201C."),
            QStringLiteral("e/index.json lists an item that is not a drawing or note file in its folder: "
                           "\"../n\u240A.txt\""));
        // Name is the file the index lists, not the name with the NUL in it; the message points to
        // the item by its file.
        same(
            "index: a NUL in a name",
            {.Code = Code::IndexRefused,
             .Path = index,
             .Reason = {.Code = Why::IndexNameWithNul, .Name = "1.png"}},
            QStringLiteral("e/index.json gives 1.png a name with a NUL character, where the name would end"),
            QStringLiteral("e/index.json gibt 1.png einen Namen mit einem NUL-Zeichen, an dem der Name enden "
                           "würde"));
        same(
            "index: a NUL in a text",
            {.Code = Code::IndexRefused,
             .Path = index,
             .Reason = {.Code = Why::IndexTextWithNul, .Name = "2.txt"}},
            QStringLiteral("e/index.json gives 2.txt a text with a NUL character, where the note would end"),
            QStringLiteral("e/index.json gibt 2.txt einen Text mit einem NUL-Zeichen, an dem die Notiz enden "
                           "würde"));
        // From here on, several codes say everything themselves: the row gives no reason, and no
        // system words follow.
        same(
            "folder: a link out of it", {.Code = Code::LinkOutOfFolder, .Path = "e/1.png"},
            QStringLiteral("e/1.png is a link leading outside its folder; only files in the folder are read"),
            QStringLiteral(
                "e/1.png ist ein Link aus seinem Ordner heraus; nur Dateien im Ordner werden gelesen"));
        same("folder: no index", {.Code = Code::FolderWithoutIndex, .Path = "plain"},
             QStringLiteral("plain is a folder without the index.json that export writes"),
             QStringLiteral("plain ist ein Ordner ohne die index.json, die ein Export schreibt"));
        // There is no path here, as the error concerns the number of files given and not one of
        // them.
        same("files: too many", {.Code = Code::TooManyFiles, .Number = 65536, .Limit = 65535},
             QStringLiteral("65536 files are given, more than the 65535 items a model file holds"),
             QStringLiteral(
                 "65536 Dateien sind angegeben, mehr als die 65535 Einträge, die eine Modelldatei fasst"));
        // As with the index above, Other picks the sentence with both counts: 2 + 65534 = 65536,
        // one more than the limit.
        same("files: too many with the items there",
             {.Code = Code::TooManyFiles, .Number = 2, .Other = 65534, .Limit = 65535},
             QStringLiteral(
                 "2 files are given; with the items already there (65534) that is more than the 65535 a "
                 "model file holds"),
             QStringLiteral(
                 "2 Dateien sind angegeben; mit den schon vorhandenen Einträgen (65534) sind das mehr als "
                 "die 65535, die eine Modelldatei fasst"));

        // Pictures
        const auto picture = [](TFileReason reason) {
            // Code and path are the same for all picture rows, so a row states only its reason.
            // The two openings below contain this path and must change with it.
            return TFileError{.Code = Code::CannotReadPicture, .Path = "p.png", .Reason = std::move(reason)};
        };
        const QString english = QStringLiteral("Cannot read p.png as a picture: ");
        const QString german = QStringLiteral("p.png kann nicht als Bild gelesen werden: ");
        same("picture: no bytes", picture({.Code = Why::PictureNoBytes}),
             english + "the picture holds no bytes", german + "Das Bild enthält keine Daten");
        // Number is the picture's size in bytes and Limit the most that is read. In the rows on
        // dimensions further down, Number is the width and Other the height.
        same("picture: too many bytes",
             picture({.Code = Why::PictureTooManyBytes, .Number = 70, .Limit = 64}),
             english + "the picture takes 70 bytes; at most 64 are read",
             german + "Das Bild umfasst 70 Bytes; gelesen werden höchstens 64");
        same("picture: no format read", picture({.Code = Why::NotAPicture}),
             english + "the bytes are not a picture in a format this program reads",
             german + "Die Daten sind kein Bild in einem Format, das dieses Programm liest");
        // The format's name stays in lower case here, as it was given; the row on the reader's
        // words below expects "gif" as "GIF".
        same("picture: a format not read", picture({.Code = Why::FormatNotRead, .Name = "svg"}),
             english + "pictures in svg format are not read",
             german + "Bilder im Format svg werden nicht gelesen");
        same("picture: empty", picture({.Code = Why::PictureEmpty}), english + "the picture is empty",
             german + "Das Bild ist leer");
        // Width and height are printed in this order, 5000 x 4000. The picture is refused here for
        // its number of pixels as a whole.
        same("picture: beyond what is decoded",
             picture({.Code = Why::PictureBeyondDecodeLimit, .Number = 5000, .Other = 4000}),
             english + "the picture is 5000 x 4000 pixels, more than is decoded at once",
             german + "Das Bild hat 5000 x 4000 Pixel, mehr als auf einmal dekodiert wird");
        // One pixel by 70000 is a small picture in all, so it is the length of one side that
        // counts, and the message has to say that instead.
        same("picture: longer than is decoded",
             picture({.Code = Why::PictureSideBeyondDecodeLimit, .Number = 1, .Other = 70000}),
             english + "the picture is 1 x 70000 pixels, longer on a side than is decoded at once",
             german + "Das Bild hat 1 x 70000 Pixel, an einer Seite länger als auf einmal dekodiert wird");
        same("picture: a PNG too wide", picture({.Code = Why::PngTooWide, .Number = 70000, .Other = 1}),
             english + "the picture is 70000 x 1 pixels, wider than a PNG of this colour depth may be",
             german + "Das Bild hat 70000 x 1 Pixel, breiter, als ein PNG-Bild dieser Farbtiefe sein darf");
        // The advice to save without interlacing is part of the sentence, so the box's full stop
        // comes after it.
        same("picture: an interlaced PNG too large",
             picture({.Code = Why::InterlacedPngTooLarge, .Number = 9000, .Other = 9000}),
             english + "the picture is 9000 x 9000 pixels, too large for an interlaced PNG; save it without "
                       "interlacing",
             german +
                 "Das Bild hat 9000 x 9000 Pixel, zu groß für ein PNG-Bild mit Zeilensprung; speichern Sie "
                 "es ohne Zeilensprung");
        // This text ends in a bracket and gets no full stop in the box, so the row is written out
        // with row() instead of same(). The library's own words stay in English inside the German
        // sentence.
        row("picture: libpng's words", picture({.Code = Why::PngUnreadable, .Detail = "IDAT: CRC error"}),
            english + "the PNG cannot be read (IDAT: CRC error)",
            german + "Das PNG-Bild kann nicht gelesen werden (IDAT: CRC error)",
            english + "the PNG cannot be read (IDAT: CRC error)");
        // The same form for the other formats, again without a full stop. The format's name is
        // raised to upper case, and the reader's detail isn't translated.
        row("picture: the reader's words",
            picture({.Code = Why::PictureUnreadable, .Name = "gif", .Detail = "Unable to read image data"}),
            english + "the GIF picture cannot be read (Unable to read image data)",
            german + "Das GIF-Bild kann nicht gelesen werden (Unable to read image data)",
            english + "the GIF picture cannot be read (Unable to read image data)");

        // Export
        same("export: not a plain file", {.Code = Code::NotAPlainFile, .Path = "e/1.png"},
             QStringLiteral("e/1.png is not a plain file; it is not replaced"),
             QStringLiteral("e/1.png ist keine normale Datei; sie wird nicht ersetzt"));
        // The path here is the file being read, so the message gives that as the ground, unlike
        // the row before it, where the target isn't a plain file.
        same("export: the model file itself", {.Code = Code::IsTheModelFile, .Path = "e/m.pdb"},
             QStringLiteral("e/m.pdb is the model file itself; export never writes over the file it reads"),
             QStringLiteral(
                 "e/m.pdb ist die Modelldatei selbst; ein Export überschreibt nie die Datei, die er "
                 "liest"));
        same("export: already there", {.Code = Code::AlreadyExists, .Path = "e/1.png"},
             QStringLiteral("e/1.png already exists"), QStringLiteral("e/1.png ist schon vorhanden"));
        // Both values go into one arg() call, because the path holds a "%2" itself. With
        // arg(path).arg(ioError), the second call would replace that "%2" as well and put the
        // system's words into the middle of the path.
        same("export: no folder made",
             {.Code = Code::CannotMakeFolder, .Path = path, .Reason = SystemReason(EIO)},
             QStringLiteral("Cannot make the folder %1: %2").arg(path, ioError),
             QStringLiteral("Der Ordner %1 kann nicht angelegt werden: %2").arg(path, ioError));
        same("export: the old index stays",
             {.Code = Code::CannotReplace, .Path = index, .Reason = SystemReason(EIO)},
             QStringLiteral("Cannot replace e/index.json: %1").arg(ioError),
             QStringLiteral("e/index.json kann nicht ersetzt werden: %1").arg(ioError));
        same("export: not written", {.Code = Code::CannotWrite, .Path = path, .Reason = SystemReason(EIO)},
             QStringLiteral("Cannot write %1: %2").arg(path, ioError),
             QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(path, ioError));
    }

    // A file's error in the error box, in English and in German, and as the
    // tool says it, which is also the exception's own message.
    void fileWords() {
        // The names and types must match the columns of fileWords_data().
        QFETCH(TFileError, error);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QFETCH(QString, tool);
        // As in words(), a single exception is worded in both languages, so the German can't come
        // from the message stored in it.
        const EFileError thrown(error);
        QCOMPARE(ExceptionMessage(thrown), english);
        QCOMPARE(ToolLine(error), tool);
        // A file error's own message is the tool's line, with "write" and without the full stop. A
        // store error's own message is instead held to WindowText() in words(). The path's Ü makes
        // sure that what() is UTF-8.
        QCOMPARE(QString::fromUtf8(thrown.what()), tool);

        // The same order as in words(): fetch the German text, remove the translator, and compare
        // only then, so that a failing row can't leave German behind for the next.
        QVERIFY(QCoreApplication::installTranslator(&m_german));
        const QString shown = ExceptionMessage(thrown);
        QCoreApplication::removeTranslator(&m_german);
        QCOMPARE(shown, german);
    }

private:
    // Held by the test object because the application doesn't take ownership of an installed
    // translator; it has to live at least until it is removed.
    QTranslator m_german;
};

// Makes a QCoreApplication, which installTranslator() needs, but no GUI application, so the tests
// run without a display. The moc file is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestErrors)
#include "tst_errors.moc"
