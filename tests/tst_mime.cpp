// The installed file-type definition, as the desktop sees it: a model file is
// recognised by the codes at offset 60 whatever its name, and a .pdb file by
// its name; the type has an icon of its own. Run by check-package.sh with
// XDG_DATA_DIRS on the unpacked package.

#include "PdbBuilder.h"

#include <QImage>
#include <QMimeDatabase>
#include <QStandardPaths>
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

    // The type's icon is installed under the name the desktop looks for.
    void iconInstalled() {
        const QString icon =
            QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-quillo-model")).iconName();
        QCOMPARE(icon, QStringLiteral("application-x-quillo-model"));
        QVERIFY(!QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                        QStringLiteral("icons/hicolor/scalable/mimetypes/%1.svg").arg(icon))
                     .isEmpty());
    }

    // The 16 px icons are drawn on whole pixels, not scaled down: every pixel
    // is either opaque or transparent.
    void sixteenPixelIconsAreCrisp_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("application") << QStringLiteral("icons/hicolor/16x16/apps/quillo-editor.png");
        QTest::addRow("model file") << QStringLiteral(
            "icons/hicolor/16x16/mimetypes/application-x-quillo-model.png");
    }
    void sixteenPixelIconsAreCrisp() {
        QFETCH(QString, path);
        const QImage image(QStandardPaths::locate(QStandardPaths::GenericDataLocation, path));
        QCOMPARE(image.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                QVERIFY2(alpha == 0 || alpha == 255,
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
    }
};

QTEST_GUILESS_MAIN(TestMime)
#include "tst_mime.moc"
