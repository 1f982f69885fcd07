// The store's errors in words: from each code and its values to the error
// box's text, in English and in German, and to quillo-tool's line.

#include "ErrorMessage.h"
#include "QuilloErrors.h"
#include "StoreErrorText.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <cerrno>
#include <string>
#include <string_view>

#include <sys/stat.h>

Q_DECLARE_METATYPE(TStoreErrorInfo)

namespace {

// A file's first bytes, with these at the offset of the type and creator.
std::string headerOf(std::string_view code) {
    return std::string(60, 'x') + std::string(code);
}

} // namespace

class TestErrors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_german.load(QStringLiteral(":/i18n/quillo_de.qm"))); }

    void words_data() {
        QTest::addColumn<TStoreErrorInfo>("error");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("tool");
        using Code = TStoreErrorCode;
        // A "%2" in a path stays as it is, and a path keeps its letters.
        const std::string path = "/tmp/50%2 Übung.pdb";
        const QString shownPath = QString::fromUtf8(path);

        QTest::addRow("cannot open: the system's reason")
            << TStoreErrorInfo{.Code = Code::CannotOpen, .Path = path, .SystemError = ENOENT}
            << QStringLiteral("Cannot open file %1.").arg(shownPath)
            << QStringLiteral("Datei kann nicht geöffnet werden: %1.").arg(shownPath)
            << QStringLiteral("Cannot open file %1: No such file or directory").arg(shownPath);
        QTest::addRow("cannot open: no regular file")
            << TStoreErrorInfo{.Code = Code::CannotOpen, .Path = "/tmp", .FileType = S_IFDIR}
            << QStringLiteral("Cannot open file /tmp.")
            << QStringLiteral("Datei kann nicht geöffnet werden: /tmp.")
            << QStringLiteral("Cannot open file /tmp: it is a folder, not a regular file");
        QTest::addRow("cannot open: no reason known")
            << TStoreErrorInfo{.Code = Code::CannotOpen, .Path = "bad-disk.pdb"}
            << QStringLiteral("Cannot open file bad-disk.pdb.")
            << QStringLiteral("Datei kann nicht geöffnet werden: bad-disk.pdb.")
            << QStringLiteral("Cannot open file bad-disk.pdb");

        const QString notAFile = QStringLiteral("Not a Quillo File.");
        const QString notAFileGerman = QStringLiteral("Keine Quillo-Datei.");
        QTest::addRow("not a model file: its type and creator")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile,
                               .Path = "a.pdb",
                               .HeaderBytes = headerOf("TEXt\"\x01\xFF\\")}
            << notAFile << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (type and creator at offset 60 read "
                              "\"TEXt\\\"\\x01\\xFF\\\\\")");
        QTest::addRow("not a model file: empty")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .Path = "a.pdb"} << notAFile << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (the file is empty)");
        QTest::addRow("not a model file: one byte")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .Path = "a.pdb", .HeaderBytes = "x"} << notAFile
            << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (the file is only 1 byte long, too short to "
                              "hold the type and creator at offset 60)");
        QTest::addRow("not a model file: short of the code")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .Path = "a.pdb", .HeaderBytes = headerOf("G01")}
            << notAFile << notAFileGerman
            << QStringLiteral("a.pdb is not a Quillo model file (the file is only 63 bytes long, too short "
                              "to hold the type and creator at offset 60)");
        QTest::addRow("not a model file: bytes from memory")
            << TStoreErrorInfo{.Code = Code::NotAQuilloFile, .HeaderBytes = "x"} << notAFile << notAFileGerman
            << QStringLiteral("Not a Quillo File");

        QTest::addRow("index out of bounds")
            << TStoreErrorInfo{.Code = Code::IndexOutOfBounds, .Number = -1}
            << QStringLiteral("List index out of bounds (-1)")
            << QStringLiteral("Listenindex außerhalb des gültigen Bereichs (-1)")
            << QStringLiteral("List index out of bounds (-1)");
        QTest::addRow("cannot replace image")
            << TStoreErrorInfo{.Code = Code::CannotReplaceImage} << QStringLiteral("Unable to Replace Image.")
            << QStringLiteral("Bild kann nicht ersetzt werden.") << QStringLiteral("Unable to Replace Image");
        QTest::addRow("too many entries")
            << TStoreErrorInfo{.Code = Code::TooManyEntries, .Number = 65536, .Limit = 65535}
            << QStringLiteral("Cannot save 65536 entries: a model file holds at most 65535.")
            << QStringLiteral("65536 Einträge können nicht gespeichert werden: Eine Modelldatei fasst "
                              "höchstens 65535.")
            << QStringLiteral("Cannot save 65536 entries: a model file holds at most 65535");
        QTest::addRow("unknown kind")
            << TStoreErrorInfo{.Code = Code::UnknownKind, .Kind = fkUnknown}
            << QStringLiteral("Cannot save a model file of unknown kind.")
            << QStringLiteral("Speichern als eine Modelldatei unbekannter Art nicht möglich.")
            << QStringLiteral("Cannot save a model file of unknown kind");
        QTest::addRow("drawing not held")
            << TStoreErrorInfo{.Code = Code::DrawingNotHeld, .Number = 3, .Kind = fkNoteModels}
            << QStringLiteral("Entry 3 is a drawing, which a note model file (kind 4) cannot hold.")
            << QStringLiteral("Eintrag 3 ist eine Zeichnung, die eine Notizmodelldatei (Art 4) nicht "
                              "aufnehmen kann.")
            << QStringLiteral("Entry 3 is a drawing, which a note model file (kind 4) cannot hold");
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
        QTest::addRow("file too large")
            << TStoreErrorInfo{.Code = Code::FileTooLarge}
            << QStringLiteral("Cannot save: the model file would be larger than 4 GB.")
            << QStringLiteral("Speichern nicht möglich: Die Modelldatei wäre größer als 4 GB.")
            << QStringLiteral("Cannot save: the model file would be larger than 4 GB");
        QTest::addRow("texts too large")
            << TStoreErrorInfo{.Code = Code::TextsTooLarge}
            << QStringLiteral("The names and texts of a document cannot exceed 4 GB.")
            << QStringLiteral("Die Namen und Texte eines Dokuments dürfen 4 GB nicht überschreiten.")
            << QStringLiteral("The names and texts of a document cannot exceed 4 GB");
    }

    // The error box shows the same words as the store's own message, or their
    // German; the tool says them in English with the detail it adds.
    void words() {
        QFETCH(TStoreErrorInfo, error);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QFETCH(QString, tool);
        const EStoreError thrown(error);
        QCOMPARE(WindowText(error), QString::fromUtf8(thrown.what()));
        QCOMPARE(ExceptionMessage(thrown), english);
        QCOMPARE(ToolLine(error), tool);

        QVERIFY(QCoreApplication::installTranslator(&m_german));
        const QString shown = ExceptionMessage(thrown);
        QCoreApplication::removeTranslator(&m_german);
        QCOMPARE(shown, german);
    }

private:
    QTranslator m_german;
};

QTEST_GUILESS_MAIN(TestErrors)
#include "tst_errors.moc"
