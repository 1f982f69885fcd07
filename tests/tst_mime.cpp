// The installed file-type definition, as the desktop sees it: a model file is
// recognised by the codes at offset 60 whatever its name, and a .pdb file by
// its name. Run by check-package.sh with XDG_DATA_DIRS on the unpacked package.

#include "PdbBuilder.h"

#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

class TestMime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!qEnvironmentVariable("XDG_DATA_DIRS").contains(QLatin1String("quillo-package")))
            QSKIP("run by check-package.sh on an unpacked package");
    }

    void recognised_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("code");
        QTest::addRow("drawings-by-content") << QStringLiteral("backup.dat") << QByteArray("G010G201");
        QTest::addRow("drawing-models-by-content") << QStringLiteral("a") << QByteArray("G013G201");
        QTest::addRow("models-by-content") << QStringLiteral("b.bin") << QByteArray("G015G201");
        QTest::addRow("note-models-by-content") << QStringLiteral("c") << QByteArray("G012G201");
        QTest::addRow("pdb-by-name") << QStringLiteral("Models.pdb") << QByteArray("G015G201");
    }
    void recognised() {
        QFETCH(QString, name);
        QFETCH(QByteArray, code);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        QVERIFY(WriteFile(path.toStdString(), PdbHeader(std::string_view(code.constData(), 8), 0)));
        QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), QStringLiteral("application/x-quillo-model"));
    }

    void otherFilesAreNot() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("other.dat"));
        QVERIFY(WriteFile(path.toStdString(), PdbHeader("DATAabcd", 0)));
        QVERIFY(QMimeDatabase().mimeTypeForFile(path).name() != QLatin1String("application/x-quillo-model"));
    }
};

QTEST_GUILESS_MAIN(TestMime)
#include "tst_mime.moc"
