// quillo-tool's verbs, run as a separate process the way scripts use it.

#include "PdbBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// A mixed-models file: a drawing, a note with two lines and a Windows-1252 character, a drawing.
Bytes mixedFile() {
    Bytes file = PdbHeader("G015G201", 3);
    AppendByte(file, 1);
    AppendNameField(file, "Circle");
    AppendPicture(file, PatternPicture(3));
    AppendByte(file, 0);
    AppendNameField(file, "Caf\xe9 \x80");
    AppendZeroTerminated(file, "line \"one\"\nline\ttwo");
    AppendByte(file, 1);
    AppendNameField(file, "Sixteen chars ab");
    AppendPicture(file, PatternPicture(4));
    return file;
}

QString hex(const TPicture &picture) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(picture.data()), int(picture.size())).toHex());
}

} // namespace

class TestTool : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void dumpShowsTheStoreAfterLoading() {
        const QString path = m_dir.filePath(QStringLiteral("mixed.pdb"));
        QVERIFY(WriteFile(path.toStdString(), mixedFile()));
        const Run run = runTool({QStringLiteral("dump"), path});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        const QJsonObject dump = QJsonDocument::fromJson(run.out, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(dump.value(QStringLiteral("kind")).toInt(), 3);
        QCOMPARE(dump.value(QStringLiteral("entryIndex")).toInt(), 0);
        const QJsonArray entries = dump.value(QStringLiteral("entries")).toArray();
        QCOMPARE(entries.size(), 3);
        const QJsonObject note = entries.at(1).toObject();
        QCOMPARE(note.value(QStringLiteral("ordinal")).toString(), QStringLiteral("2"));
        QCOMPARE(note.value(QStringLiteral("headerValue")).toString(), QStringLiteral("0"));
        QCOMPARE(note.value(QStringLiteral("name")).toString(), QStringLiteral("Caf\u00e9 \u20ac"));
        QCOMPARE(note.value(QStringLiteral("imageNumber")).toString(), QStringLiteral("0"));
        QCOMPARE(note.value(QStringLiteral("text")).toString(), QStringLiteral("line \"one\"\nline\ttwo"));
        QCOMPARE(entries.at(2).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Sixteen chars ab"));
        QCOMPARE(entries.at(2).toObject().value(QStringLiteral("imageNumber")).toString(),
                 QStringLiteral("2"));
        const QJsonArray pictures = dump.value(QStringLiteral("pictures")).toArray();
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures.at(0).toString(), hex(PatternPicture(3)));
        QCOMPARE(pictures.at(1).toString(), hex(PatternPicture(4)));
    }

    void infoCountsTheItems() {
        const QString path = m_dir.filePath(QStringLiteral("mixed.pdb"));
        QVERIFY(WriteFile(path.toStdString(), mixedFile()));
        const Run run = runTool({QStringLiteral("info"), path});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject info = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(info.value(QStringLiteral("kind")).toInt(), 3);
        QCOMPARE(info.value(QStringLiteral("entries")).toInt(), 3);
        QCOMPARE(info.value(QStringLiteral("drawings")).toInt(), 2);
        QCOMPARE(info.value(QStringLiteral("notes")).toInt(), 1);
        QCOMPARE(info.value(QStringLiteral("pictures")).toInt(), 2);
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString bad = m_dir.filePath(QStringLiteral("bad.pdb"));
        const QString missing = m_dir.filePath(QStringLiteral("missing.pdb"));
        QTest::addRow("not-a-model-file")
            << QStringList{QStringLiteral("info"), bad} << 1 << QStringLiteral("Not a Quillo File");
        QTest::addRow("missing-file") << QStringList{QStringLiteral("dump"), missing} << 1
                                      << QStringLiteral("Cannot open file ") + missing;
        QTest::addRow("directory") << QStringList{QStringLiteral("info"), m_dir.path()} << 1
                                   << QStringLiteral("Cannot open file ") + m_dir.path();
        QTest::addRow("unknown-verb")
            << QStringList{QStringLiteral("show"), bad} << 2 << QStringLiteral("Usage");
        QTest::addRow("no-file") << QStringList{QStringLiteral("info")} << 2 << QStringLiteral("Usage");
        QTest::addRow("no-arguments") << QStringList{} << 2 << QStringLiteral("Usage");
        QTest::addRow("unknown-option")
            << QStringList{QStringLiteral("--frobnicate")} << 2 << QStringLiteral("Unknown option");
    }

    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(WriteFile(m_dir.filePath(QStringLiteral("bad.pdb")).toStdString(), Bytes(200, 0xFF)));
        const Run run = runTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    }

    void helpAndVersion() {
        const Run help = runTool({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("dump FILE"));
        const Run version = runTool({QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith("quillo-tool "));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
