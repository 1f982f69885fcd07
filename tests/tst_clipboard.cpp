// Cut, Copy and Paste through the clipboard, and reducing pictures to one bit.

#include "AnsiText.h"
#include "ClipboardImage.h"
#include "EditorFixture.h"
#include "ImageBytes.h"
#include "PictureDecode.h"
#include "PictureImage.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Drawing "D1", note "N1" ("one\ntwo"), drawing "D2", note "Empty".
Bytes fourItems() {
    Bytes file = PdbHeader("G015G201", 4);
    AppendByte(file, 1);
    AppendNameField(file, "D1");
    AppendPicture(file, PatternPicture(1));
    AppendByte(file, 0);
    AppendNameField(file, "N1");
    AppendZeroTerminated(file, "one\ntwo");
    AppendByte(file, 1);
    AppendNameField(file, "D2");
    AppendPicture(file, PatternPicture(2));
    AppendByte(file, 0);
    AppendNameField(file, "Empty");
    AppendZeroTerminated(file, "");
    return file;
}

QClipboard *clipboard() {
    return QGuiApplication::clipboard();
}

// A drag of data onto the note editor, entered and dropped at its top left
// as the pointer would; true when the editor took the drop.
bool dropOnTheNote(TWindow &w, const QMimeData &data) {
    QWidget *target = w.memo()->viewport();
    const QPoint at(4, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

const TPicture &storedPicture(TWindow &w, int entry) {
    const int number = w.db().Entries()[std::size_t(entry)].second.ImageNumber;
    return w.db().DrawingImages()[std::size_t(number - 1)];
}

// A picture of the given size and format filled with one colour.
QImage filled(int width, int height, QImage::Format format, QColor colour) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        m_file = m_dir.filePath(QStringLiteral("four.pdb"));
        QVERIFY(WriteFile(m_file.toStdString(), fourItems()));
    }
    void init() { clipboard()->clear(); }

    // The one-bit rule: over white, then black below half luminance (Rec. 601).
    void reduceToOneBit_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("black");
        const auto one = [](QImage::Format format, QColor colour) { return filled(1, 1, format, colour); };
        QTest::addRow("black") << one(QImage::Format_RGB32, Qt::black) << true;
        QTest::addRow("white") << one(QImage::Format_RGB32, Qt::white) << false;
        QTest::addRow("red-is-dark") << one(QImage::Format_RGB32, QColor(255, 0, 0)) << true;
        QTest::addRow("green-is-light") << one(QImage::Format_RGB32, QColor(0, 255, 0)) << false;
        QTest::addRow("yellow-is-light") << one(QImage::Format_RGB888, QColor(255, 255, 0)) << false;
        QTest::addRow("blue-is-dark") << one(QImage::Format_RGB16, QColor(0, 0, 255)) << true;
        QTest::addRow("grey-127") << one(QImage::Format_Grayscale8, QColor(127, 127, 127)) << true;
        QTest::addRow("grey-128") << one(QImage::Format_Grayscale8, QColor(128, 128, 128)) << false;
        QTest::addRow("transparent-black") << one(QImage::Format_ARGB32, QColor(0, 0, 0, 0)) << false;
        QTest::addRow("half-transparent-black") << one(QImage::Format_ARGB32, QColor(0, 0, 0, 128)) << true;
        QTest::addRow("mostly-transparent-black")
            << one(QImage::Format_ARGB32, QColor(0, 0, 0, 127)) << false;
        QTest::addRow("premultiplied")
            << one(QImage::Format_ARGB32_Premultiplied, QColor(0, 0, 0, 200)) << true;
        QImage inverted(1, 1, QImage::Format_Mono);
        inverted.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)}); // palette order must not matter
        inverted.fill(0);
        QTest::addRow("mono-black-first-palette") << inverted << true;
    }
    void reduceToOneBit() {
        QFETCH(QImage, image);
        QFETCH(bool, black);
        QCOMPARE(PixelIsBlack(ImageToPicture(image), 0, 0), black);
        QVERIFY(!PixelIsBlack(ImageToPicture(image), 1, 0)); // outside the picture: white
    }

    void pictureGeometry() {
        // Larger: only the top-left 160 x 140 is kept.
        QImage big = filled(320, 280, QImage::Format_RGB32, Qt::white);
        QPainter(&big).fillRect(159, 139, 2, 2, Qt::black);
        const TPicture cut = ImageToPicture(big);
        QVERIFY(PixelIsBlack(cut, 159, 139));
        QVERIFY(!PixelIsBlack(cut, 158, 138));

        // A black-and-white picture comes back pixel for pixel, through any format.
        const QImage mono = PictureToImage(PatternPicture(3));
        for (const QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8, QImage::Format_Grayscale8,
              QImage::Format_RGB888})
            QVERIFY2(ImageToPicture(mono.convertToFormat(format)) == PatternPicture(3),
                     qPrintable(QString::number(format)));
        QCOMPARE(ImageToPicture(mono), PatternPicture(3));
    }

    void pasteIntoADrawing_data() {
        QTest::addColumn<QImage>("pasted");
        QTest::addColumn<QImage>("expected"); // 160 x 140
        QImage small = filled(50, 40, QImage::Format_RGB32, Qt::black);
        QImage smallExpected = PictureToImage(TPicture{});
        QPainter(&smallExpected).fillRect(0, 0, 50, 40, Qt::color1);
        QTest::addRow("smaller-lands-top-left-rest-white") << small << smallExpected;
        const QImage pattern = PictureToImage(PatternPicture(7));
        QImage big = filled(320, 280, QImage::Format_ARGB32, Qt::black);
        QPainter(&big).drawImage(0, 0, pattern);
        QTest::addRow("bigger-is-cut") << big << pattern;
        QTest::addRow("black-and-white-exact") << pattern.convertToFormat(QImage::Format_RGB32) << pattern;
    }
    void pasteIntoADrawing() {
        QFETCH(QImage, pasted);
        QFETCH(QImage, expected);
        TWindow w;
        w.open(m_file);
        w.select(child(w.drawings(), 0));
        clipboard()->setImage(pasted);
        w.form.AppActivate();
        QVERIFY(w.action("sbPaste")->isEnabled());
        w.action("Paste1")->trigger();
        QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(u' ')));
        const TPicture want = ImageToPicture(expected);
        QCOMPARE(ImageToPicture(w.image()->Picture()), want);
        QCOMPARE(storedPicture(w, 0), want);
        QCOMPARE(storedPicture(w, 2), PatternPicture(2)); // the other drawing is untouched
    }

    void copyADrawingIntoAnother() {
        TWindow w;
        w.open(m_file);
        w.select(child(w.drawings(), 0));
        w.action("sbCopy")->trigger();
        w.select(child(w.drawings(), 1));
        QVERIFY(w.action("Paste1")->isEnabled());
        w.action("sbPaste")->trigger();
        QCOMPARE(storedPicture(w, 2), PatternPicture(1));
    }

    void cutADrawing() {
        TWindow w;
        w.open(m_file);
        w.select(child(w.drawings(), 1));
        w.action("Cut1")->trigger();
        QCOMPARE(storedPicture(w, 2), TPicture{});
        QCOMPARE(ImageToPicture(clipboard()->image()), PatternPicture(2));
        QCOMPARE(w.image()->Picture(), PictureToImage(TPicture{}));
    }

    // Pictures that cannot be read within the paste's bounds: an error box, and
    // the drawing as it was.
    void unreadablePictures_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // part of the error's text
        const auto black = [](int, int) { return qRgb(0, 0, 0); };
        QTest::addRow("garbage-png") << QByteArray("image/png") << QByteArray("\x89PNG\r\n\x1a\n garbage")
                                     << QStringLiteral("PNG cannot be read");
        QTest::addRow("empty-bmp") << QByteArray("image/bmp") << QByteArray("BM")
                                   << QStringLiteral("BMP picture cannot be read");
        // Once overflowed the row buffer, which kept the first header's size.
        QTest::addRow("png-second-narrower-header")
            << QByteArray("image/png")
            << PngSignature() + PngHeaderChunk(2000, 10) + PngHeaderChunk(10, 10) +
                   PngDataChunk(2000, 10, false, black) + PngEndChunk()
            << QStringLiteral("PNG cannot be read");
        // 45 bytes that once took 4.2 GB: the row buffers were sized from the header.
        QTest::addRow("png-width-2^28")
            << QByteArray("image/png") << PngSignature() + PngHeaderChunk(1u << 28, 1) + PngEndChunk()
            << QStringLiteral("PNG cannot be read");
        QTest::addRow("png-16-bit-too-wide") << QByteArray("image/png")
                                             << PngSignature() + PngHeaderChunk(100000, 1, 16, 6) +
                                                    PngDataChunk(1, 1, false, black) + PngEndChunk()
                                             << QStringLiteral("wider than");
        QTest::addRow("png-interlaced-too-large")
            << QByteArray("image/png")
            << PngSignature() + PngHeaderChunk(20000, 20000, 8, 2, true) + PngDataChunk(1, 1, false, black) +
                   PngEndChunk()
            << QStringLiteral("interlac");
        const auto pattern = [](int x, int y) { return (x * y) % 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); };
        const QByteArray whole = PngSignature() + PngHeaderChunk(100, 100) +
                                 PngDataChunk(100, 100, false, pattern) + PngEndChunk();
        QTest::addRow("png-cut-short")
            << QByteArray("image/png") << whole.left(whole.size() / 2) << QStringLiteral("ends before");
        // A BMP header claiming 100 000 x 100 000 pixels of 24 bits.
        QByteArray bmp("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xa0\x86\x01\0\xa0\x86\x01\0\x01\0\x18\0", 30);
        bmp += QByteArray(24, 0);
        QTest::addRow("bmp-huge") << QByteArray("image/bmp") << bmp
                                  << QStringLiteral("BMP picture cannot be read");
        // A GIF whose screen and image claim 65 535 x 65 535 pixels.
        const QByteArray gif("GIF89a\xff\xff\xff\xff\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                             ",\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00;",
                             35);
        QTest::addRow("gif-huge") << QByteArray("image/gif") << gif << QStringLiteral("more than is decoded");
        // Read as a GIF for its MIME type; Qt's reader filled its 43 264 x 398
        // screen past the allocation limit while it decided whether it could read it.
        QTest::addRow("gif-garbled-signature-wide-screen")
            << QByteArray("image/gif")
            << QByteArray::fromHex("4f6a706749ff00a98e0100012c2c000000000000000d0202124400c8")
            << QStringLiteral("more than is decoded");
        QTest::addRow("svg-not-read")
            << QByteArray("image/svg+xml")
            << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>")
            << QStringLiteral("svg format are not read");
    }
    void unreadablePictures() {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TWindow w;
        w.open(m_file);
        w.select(child(w.drawings(), 0));
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(format), bytes);
        clipboard()->setMimeData(data);
        w.action("sbPaste")->setEnabled(true);
        w.action("sbPaste")->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY2(w.dialogs.errors.first().contains(reason), qPrintable(w.dialogs.errors.first()));
        QCOMPARE(storedPicture(w, 0), PatternPicture(1));
        QCOMPARE(ImageToPicture(w.image()->Picture()), PatternPicture(1));
    }

    void emptyPicture() {
        QVERIFY_THROWS_EXCEPTION(EClipboardError, [] {
            QMimeData data;
            data.setImageData(QImage());
            ClipboardImageCorner(&data);
        }());
        QMimeData encodedEmpty;
        encodedEmpty.setData(QStringLiteral("image/png"),
                             EncodedImage(QImage(1, 1, QImage::Format_RGB32), "PNG"));
        QCOMPARE(ClipboardImageCorner(&encodedEmpty).size(), QSize(1, 1));
    }

    void enormousPictureKeepsItsCorner() {
        QImage huge(20000, 20000, QImage::Format_Mono);
        huge.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        huge.fill(0);
        huge.setPixel(159, 0, 1);
        QMimeData data;
        data.setData(QStringLiteral("image/png"), EncodedImage(huge, "PNG"));
        huge = QImage();
        const QImage corner = ClipboardImageCorner(&data);
        QCOMPARE(corner.size(), QSize(160, 140));
        QVERIFY(PixelIsBlack(ImageToPicture(corner), 159, 0));
    }

    // The corner decoder gives what Qt's full decoder gives, for every kind of PNG.
    void pngCorner_data() {
        QTest::addColumn<QByteArray>("png");
        QImage colours(300, 200, QImage::Format_ARGB32);
        for (int y = 0; y < colours.height(); ++y)
            for (int x = 0; x < colours.width(); ++x)
                colours.setPixel(x, y, qRgba((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255, (x + y) & 255));
        const auto png = [](const QImage &image) { return EncodedImage(image, "PNG"); };
        QTest::addRow("rgba-larger") << png(colours);
        QTest::addRow("rgb-larger") << png(colours.convertToFormat(QImage::Format_RGB32));
        QTest::addRow("rgb-16-bit") << png(colours.convertToFormat(QImage::Format_RGBA64));
        QTest::addRow("grey-8") << png(colours.convertToFormat(QImage::Format_Grayscale8));
        QTest::addRow("grey-16") << png(colours.convertToFormat(QImage::Format_Grayscale16));
        QTest::addRow("palette") << png(colours.convertToFormat(QImage::Format_Indexed8));
        QTest::addRow("one-bit") << png(PictureToImage(PatternPicture(3)));
        QTest::addRow("smaller") << png(colours.copy(0, 0, 50, 40));
        QTest::addRow("one-pixel") << png(colours.copy(5, 5, 1, 1));
        const auto rgb = [](int x, int y) { return qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255); };
        for (const QSize size : {QSize(300, 200), QSize(161, 141), QSize(13, 7), QSize(1, 1)})
            QTest::addRow("interlaced-%dx%d", size.width(), size.height())
                << PngSignature() + PngHeaderChunk(size.width(), size.height(), 8, 2, true) +
                       PngDataChunk(size.width(), size.height(), true, rgb) + PngEndChunk();
    }
    void pngCorner() {
        QFETCH(QByteArray, png);
        const QImage corner = DecodePictureCorner(png, QStringLiteral("image/png"));
        const QImage full = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!full.isNull());
        QCOMPARE(corner, full.copy(0, 0, std::min(full.width(), 160), std::min(full.height(), 140)));
    }

    // Only the rows a drawing keeps are read: a picture that claims 20 000 x 20 000
    // pixels but whose data ends after its first 140 rows still gives its corner.
    void pngCornerReadsOnlyTheRowsItNeeds() {
        const int width = 20000;
        const auto diagonal = [](int x, int y) {
            return x == 159 - y % 160 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        };
        const QByteArray png =
            PngSignature() + PngHeaderChunk(width, 20000) + PngDataChunk(width, 20000, false, diagonal, 140);
        const QImage corner = DecodePictureCorner(png, QStringLiteral("image/png"));
        QCOMPARE(corner.size(), QSize(160, 140));
        const TPicture picture = ImageToPicture(corner);
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 160; ++x)
                QCOMPARE(PixelIsBlack(picture, x, y), x == 159 - y);
    }

    // The bytes decide the format; the MIME type only names formats that carry no
    // signature of their own.
    void formatFromTheBytes() {
        const QImage black = filled(3, 2, QImage::Format_RGB32, Qt::black);
        QCOMPARE(DecodePictureCorner(EncodedImage(black, "PNG"), QStringLiteral("image/bmp")).size(),
                 QSize(3, 2));
        QCOMPARE(DecodePictureCorner(EncodedImage(black, "BMP"), QStringLiteral("image/png")).size(),
                 QSize(3, 2));
        QCOMPARE(DecodePictureCorner(EncodedImage(black, "PPM"), QString()).size(), QSize(3, 2));
    }

    void noteTexts() {
        TWindow w;
        w.open(m_file);
        // Paste of two lines into an empty note: single line feeds in the store.
        w.select(child(w.notes(), 1));
        clipboard()->setText(QStringLiteral("first\r\nsecond"));
        w.form.AppActivate();
        QVERIFY(w.action("Paste1")->isEnabled());
        w.action("Paste1")->trigger();
        QCOMPARE(w.db().Entries()[3].second.Text, std::string("first\nsecond"));
        QCOMPARE(w.memo()->Text(), QStringLiteral("first\nsecond"));

        // Copy of a note puts its whole text out with CR LF line ends; of an empty one, nothing.
        w.select(child(w.notes(), 0));
        w.action("Copy1")->trigger();
        QCOMPARE(clipboard()->text(), QStringLiteral("one\r\ntwo"));
        w.db().SetEntryIndex(1);

        // Cut empties the editor and the entry.
        w.action("sbCut")->trigger();
        QVERIFY(w.memo()->Text().isEmpty());
        QCOMPARE(w.db().Entries()[1].second.Text, std::string());
        QCOMPARE(clipboard()->text(), QStringLiteral("one\r\ntwo"));
        w.action("sbCopy")->trigger();
        QCOMPARE(clipboard()->text(), QString());

        // A drawing's Paste with only text on the clipboard does nothing.
        clipboard()->setText(QStringLiteral("text"));
        w.select(child(w.drawings(), 0));
        QVERIFY(!w.action("sbPaste")->isEnabled());
        w.action("sbPaste")->setEnabled(true);
        w.action("sbPaste")->trigger();
        QCOMPARE(storedPicture(w, 0), PatternPicture(1));
        // And a note's Paste with only a picture.
        clipboard()->setImage(PictureToImage(PatternPicture(5)));
        w.select(child(w.notes(), 1));
        QVERIFY(!w.action("sbPaste")->isEnabled());
        w.action("sbPaste")->setEnabled(true);
        w.action("sbPaste")->trigger();
        QCOMPARE(w.db().Entries()[3].second.Text, std::string("first\nsecond"));
    }

    // Ctrl+C, Ctrl+X and Ctrl+V in the note editor belong to the Edit menu.
    void editorKeysBelongToTheMenu() {
        TWindow w;
        w.form.show();
        QApplication::setActiveWindow(&w.form);
        w.open(m_file);
        w.select(child(w.notes(), 0));
        w.memo()->setFocus();
        QTextCursor cursor = w.memo()->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor); // "one"
        w.memo()->setTextCursor(cursor);
        QTest::keyClick(w.memo(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard()->text(), QStringLiteral("one\r\ntwo")); // the whole note

        // The pop-up's Copy takes the selection only.
        w.memo()->setTextCursor(cursor);
        auto *popup = w.form.findChild<QMenu *>(QStringLiteral("pmNote"));
        emit popup->aboutToShow();
        QVERIFY(w.action("Copy2")->isEnabled());
        w.action("Copy2")->trigger();
        QCOMPARE(clipboard()->text(), QStringLiteral("one"));

        // With Paste disabled (a picture on the clipboard), Ctrl+V does nothing at all.
        clipboard()->setImage(PictureToImage(PatternPicture(5)));
        w.form.AppActivate();
        QVERIFY(!w.action("Paste1")->isEnabled());
        QTest::keyClick(w.memo(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.memo()->Text(), QStringLiteral("one\ntwo"));
        // Ctrl+X cuts the whole note.
        QTest::keyClick(w.memo(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(w.memo()->Text().isEmpty());
        QCOMPARE(clipboard()->text(), QStringLiteral("one\r\ntwo"));
        QCOMPARE(w.db().Entries()[1].second.Text, std::string());
    }

    // A note ends at its first NUL: text put into a note from outside loses its
    // NUL characters, on every way in, and the user is told.
    void nulLeftOutOfTextPutIntoANote_data() {
        QTest::addColumn<QString>("way");
        QTest::addRow("edit-menu-paste") << QStringLiteral("Paste1");
        QTest::addRow("popup-paste") << QStringLiteral("Paste2");
        QTest::addRow("text-dropped") << QStringLiteral("drop");
    }
    void nulLeftOutOfTextPutIntoANote() {
        QFETCH(QString, way);
        const QString withNul = QStringLiteral("BEFORE") + QChar(QChar::Null) + QStringLiteral("AFTER");
        TWindow w;
        w.open(m_file);
        w.select(child(w.notes(), 1)); // "Empty"
        clipboard()->setText(withNul);
        w.form.AppActivate();
        if (way == QLatin1String("drop")) {
            QMimeData data;
            data.setText(withNul);
            QVERIFY(dropOnTheNote(w, data));
        } else {
            QVERIFY(w.action(way.toLatin1().constData())->isEnabled());
            w.action(way.toLatin1().constData())->trigger();
        }
        QCOMPARE(w.memo()->Text(), QStringLiteral("BEFOREAFTER"));
        QCOMPARE(w.dialogs.informs.size(), 1);
        QVERIFY2(w.dialogs.informs.constFirst().contains(QLatin1String("NUL")),
                 qPrintable(w.dialogs.informs.constFirst()));
        w.select(w.drawings()); // what is typed reaches the store
        QCOMPARE(w.db().Entries()[3].second.Text, std::string("BEFOREAFTER"));
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    // Files dropped on the note editor are imported as on the window; text
    // (and a web address) still goes into the note.
    void dropOnTheNoteEditor_data() {
        QTest::addColumn<bool>("files");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("noteAfter"); // N1's text after the drop
        QTest::addRow("a-text-file") << true << QString() << QStringLiteral("one\ntwo");
        QTest::addRow("plain-text") << false << QStringLiteral("dropped words")
                                    << QStringLiteral("dropped wordsone\ntwo");
        QTest::addRow("web-address") << false << QStringLiteral("https://example.org/x")
                                     << QStringLiteral("https://example.org/xone\ntwo");
    }
    void dropOnTheNoteEditor() {
        QFETCH(bool, files);
        QFETCH(QString, text);
        QFETCH(QString, noteAfter);
        TWindow w;
        w.open(m_file);
        w.select(child(w.notes(), 0)); // "N1"
        QMimeData data;
        if (files) {
            const QString path = m_dir.filePath(QStringLiteral("Dropped.txt"));
            QVERIFY(
                WriteFile(path.toStdString(), Bytes{'f', 'r', 'o', 'm', ' ', 'a', ' ', 'f', 'i', 'l', 'e'}));
            // As file managers give it: the address as text too.
            data.setUrls({QUrl::fromLocalFile(path)});
            data.setText(QUrl::fromLocalFile(path).toString());
        } else if (text.startsWith(QLatin1String("https:"))) {
            data.setUrls({QUrl(text)});
            data.setText(text);
        } else {
            data.setText(text);
        }
        QVERIFY(dropOnTheNote(w, data));
        QVERIFY(w.dialogs.errors.isEmpty());
        w.select(w.drawings()); // what is typed reaches the store
        QCOMPARE(FromAnsi(w.db().TextAt(1)), noteAfter);
        QCOMPARE(int(w.db().Entries().size()), files ? 5 : 4);
        QCOMPARE(childCount(w.notes()), files ? 3 : 2);
        if (files) {
            QCOMPARE(label(child(w.notes(), 2)), QStringLiteral("Dropped"));
            QCOMPARE(w.db().TextAt(4), std::string("from a file"));
        }
    }

    void notePopupStates() {
        TWindow w;
        w.open(m_file);
        auto *popup = w.form.findChild<QMenu *>(QStringLiteral("pmNote"));
        clipboard()->setText(QStringLiteral("x"));
        w.select(child(w.notes(), 0));
        emit popup->aboutToShow();
        QVERIFY(!w.action("Cut2")->isEnabled()); // nothing selected
        QVERIFY(w.action("Paste2")->isEnabled());
        QVERIFY(w.action("SelectAll1")->isEnabled());
        w.action("SelectAll1")->trigger();
        emit popup->aboutToShow();
        QVERIFY(w.action("Cut2")->isEnabled());
        w.action("Cut2")->trigger();
        QVERIFY(w.memo()->Text().isEmpty());
        QCOMPARE(clipboard()->text(), QStringLiteral("one\r\ntwo"));
        w.action("Paste2")->trigger();
        QCOMPARE(w.memo()->Text(), QStringLiteral("one\ntwo"));

        // After the note is deleted the editor holds no entry: the pop-up offers nothing.
        w.action("sbDelete")->trigger();
        emit popup->aboutToShow();
        for (const char *name : {"Cut2", "Copy2", "Paste2", "SelectAll1"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
    }

    void pastePickedAtSelectionAndActivation() {
        TWindow w;
        w.open(m_file);
        clipboard()->setImage(PictureToImage(PatternPicture(5)));
        w.select(child(w.notes(), 0));
        QVERIFY(!w.action("Paste1")->isEnabled());
        w.select(child(w.drawings(), 0));
        QVERIFY(w.action("Paste1")->isEnabled());
        QVERIFY(w.action("sbPaste")->isEnabled());

        // Copying a note over a picture leaves Paste as it was until the next decision.
        w.select(child(w.notes(), 0));
        QVERIFY(!w.action("sbPaste")->isEnabled());
        w.action("Copy1")->trigger();
        QVERIFY(!w.action("sbPaste")->isEnabled());
        w.form.AppActivate();
        QVERIFY(w.action("sbPaste")->isEnabled());

        // The picture's pop-up judges Paste when it opens.
        auto *picturePopup = w.form.findChild<QMenu *>(QStringLiteral("pmPic"));
        clipboard()->setImage(PictureToImage(PatternPicture(5)));
        emit picturePopup->aboutToShow();
        QVERIFY(w.action("Paste3")->isEnabled());
        clipboard()->setText(QStringLiteral("x"));
        emit picturePopup->aboutToShow();
        QVERIFY(!w.action("Paste3")->isEnabled());
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
};

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
