// Turning pictures into one-bit drawings: placement and scaling, tone, the five
// methods, and the whole-picture decoder that feeds them.

#include "ImageBytes.h"
#include "PdbBuilder.h"
#include "Picture.h"
#include "PictureConvert.h"
#include "PictureDecode.h"
#include "PictureImage.h"

#include <QColor>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

using PictureOps::TPixelBlock;

QImage filled(int width, int height, QImage::Format format, QColor colour) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// Every pixel a random colour and, for formats with alpha, a random opacity.
QImage noise(int width, int height, QImage::Format format, quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate());
    return image.convertToFormat(format);
}

TPixelBlock convert(const QImage &image, TPlacement placement, TDitherMethod method,
                    QSize target = {160, 140}, QPointF crop = {0.5, 0.5}) {
    TPrepareSettings prepare;
    prepare.Placement = placement;
    prepare.Crop = crop;
    prepare.Target = target;
    TConvertSettings settings;
    settings.Method = method;
    return ConvertPicture(TPreparedPicture(image, prepare), settings);
}

// The first pixel where the block and the picture differ, as text; empty when none.
QString firstDifference(const TPixelBlock &block, const TPicture &picture) {
    for (int y = 0; y < Pdb::PictureHeight; ++y)
        for (int x = 0; x < Pdb::PictureWidth; ++x)
            if (block.At(x, y) != PixelIsBlack(picture, x, y))
                return QStringLiteral("(%1, %2): converted %3, pasted %4")
                    .arg(x)
                    .arg(y)
                    .arg(block.At(x, y) ? QLatin1String("black") : QLatin1String("white"),
                         PixelIsBlack(picture, x, y) ? QLatin1String("black") : QLatin1String("white"));
    return {};
}

// A block of one flat grey of white / 64 of the light, as a picture eight
// times its size scaled down: each 8 x 8 cell of black and white pixels holds
// `white` white ones. Every weight is then 1/8 across and down, so the
// averaged light is exactly white / 64, where no 8-bit grey gives a linear
// half or a level of a Bayer matrix.
TPreparedPicture flat(QSize size, int white) {
    QImage cells(size * 8, QImage::Format_RGB32);
    for (int y = 0; y < cells.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(cells.scanLine(y));
        for (int x = 0; x < cells.width(); ++x)
            line[x] = (y % 8) * 8 + x % 8 < white ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    TPrepareSettings prepare;
    prepare.Placement = TPlacement::Inside;
    prepare.Target = size;
    return TPreparedPicture(cells, prepare);
}

TPixelBlock blockOf(QSize size, const std::function<bool(int, int)> &black) {
    TPixelBlock block{size.width(), size.height(),
                      std::vector<bool>(std::size_t(size.width() * size.height()))};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            block.Pixels[std::size_t(y * size.width() + x)] = black(x, y);
    return block;
}

// The block as rows of text, '#' black and '.' white, each ending in a line
// feed, for comparing with a stored picture.
QString rowsOf(const TPixelBlock &block) {
    QString rows;
    for (int y = 0; y < block.Height; ++y) {
        for (int x = 0; x < block.Width; ++x)
            rows += block.At(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows += QLatin1Char('\n');
    }
    return rows;
}

} // namespace

class TestConvert : public QObject {
    Q_OBJECT

private slots:
    // Threshold at a half, at the corner, with the tone untouched, is Paste's
    // rule: every pixel as ImageToPicture gives it.
    void thresholdIsPaste_data() {
        QTest::addColumn<QImage>("image");
        QTest::addRow("noise-argb-larger") << noise(300, 200, QImage::Format_ARGB32, 1);
        QTest::addRow("noise-premultiplied") << noise(160, 140, QImage::Format_ARGB32_Premultiplied, 2);
        QTest::addRow("noise-rgb888-smaller") << noise(50, 30, QImage::Format_RGB888, 3);
        QTest::addRow("noise-rgba8888-tall") << noise(90, 400, QImage::Format_RGBA8888, 4);
        QTest::addRow("noise-rgb16") << noise(170, 150, QImage::Format_RGB16, 5);
        QTest::addRow("noise-rgba64") << noise(170, 150, QImage::Format_RGBA64, 6);
        QTest::addRow("noise-indexed8") << noise(120, 160, QImage::Format_Indexed8, 7);
        QImage greys(256, 140, QImage::Format_Grayscale8);
        for (int y = 0; y < greys.height(); ++y)
            for (int x = 0; x < greys.width(); ++x)
                greys.setPixel(x, y, qRgb((x + y) % 256, (x + y) % 256, (x + y) % 256));
        QTest::addRow("every-grey") << greys;
        QTest::addRow("mono-pattern") << PictureToImage(PatternPicture(5));
        QImage inverted(10, 10, QImage::Format_Mono);
        inverted.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        inverted.fill(0);
        QTest::addRow("mono-black-first-palette") << inverted;
        QTest::addRow("half-transparent-black")
            << filled(20, 20, QImage::Format_ARGB32, QColor(0, 0, 0, 128));
        QTest::addRow("mostly-transparent-black")
            << filled(20, 20, QImage::Format_ARGB32, QColor(0, 0, 0, 127));
        QTest::addRow("empty") << QImage();
    }
    void thresholdIsPaste() {
        QFETCH(QImage, image);
        const TPixelBlock block = convert(image, TPlacement::Corner, TDitherMethod::Threshold);
        QCOMPARE(block.Width, 160);
        QCOMPARE(block.Height, 140);
        const QString difference = firstDifference(block, ImageToPicture(image));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The colours whose Rec. 601 sum lies within a few hundred of Paste's cut
    // (128 of 255), a picture's worth at a time: float rounding must not move
    // one of them across.
    void thresholdIsPasteAtTheCut() {
        QImage image(160, 140, QImage::Format_RGB32);
        int at = 0;
        const auto check = [&image]() {
            const QString difference = firstDifference(
                convert(image, TPlacement::Corner, TDitherMethod::Threshold), ImageToPicture(image));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        };
        for (int r = 0; r < 256; ++r)
            for (int g = 0; g < 256; ++g)
                for (int b = 0; b < 256; ++b) {
                    if (std::abs(299 * r + 587 * g + 114 * b - 128000) > 200)
                        continue;
                    image.setPixel(at % 160, at / 160, qRgb(r, g, b));
                    if (++at == 160 * 140) {
                        check();
                        at = 0;
                    }
                }
        check();
    }

    // The two planes' errors cancel in a checkerboard, which is the only
    // pattern with exactly half the light everywhere.
    void floydSteinbergOnHalfLightIsACheckerboard() {
        const QSize size(160, 140);
        TConvertSettings settings;
        settings.Method = TDitherMethod::FloydSteinberg;
        const TPreparedPicture half = flat(size, 32);
        int notHalf = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                notHalf += half.Linear(x, y) != 0.5f;
        QCOMPARE(notHalf, 0);
        const TPixelBlock block = ConvertPicture(half, settings);
        QVERIFY(block == blockOf(size, [](int x, int y) { return (x + y) % 2 == 1; }));
    }

    // Each level k of n * n gives the matrix's pattern: white where the
    // matrix holds less than k, so k white pixels in every n x n cell.
    void bayerOnFlatGreys_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QList<int>>("matrix");
        QTest::addRow("4x4") << int(TDitherMethod::Bayer4)
                             << QList<int>{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
        QTest::addRow("8x8") << int(TDitherMethod::Bayer8)
                             << QList<int>{0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
                                           12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,
                                           3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,
                                           15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};
    }
    void bayerOnFlatGreys() {
        QFETCH(int, method);
        QFETCH(QList<int>, matrix);
        const int n = matrix.size() == 16 ? 4 : 8;
        const QSize size(160, 140);
        TConvertSettings settings;
        settings.Method = TDitherMethod(method);
        for (int k = 0; k <= n * n; ++k) {
            const TPixelBlock block = ConvertPicture(flat(size, k * 64 / (n * n)), settings);
            const TPixelBlock want =
                blockOf(size, [&](int x, int y) { return matrix[(y % n) * n + x % n] >= k; });
            QVERIFY2(block == want, qPrintable(QStringLiteral("level %1 of %2").arg(k).arg(n * n)));
        }
    }

    // A grey ramp from black to white, 64 x 32 pixels scaled down to 16 x 8,
    // through each method. The pictures were checked by eye once: each goes
    // from black to white, the diffusions and the ordered patterns with the
    // share of white the light of each column calls for.
    void grayRamp_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("rows");
        QTest::addRow("threshold") << int(TDitherMethod::Threshold)
                                   << QStringLiteral("########........\n"
                                                     "########........\n"
                                                     "########........\n"
                                                     "########........\n"
                                                     "########........\n"
                                                     "########........\n"
                                                     "########........\n"
                                                     "########........\n");
        QTest::addRow("bayer4") << int(TDitherMethod::Bayer4)
                                << QStringLiteral("####.###.#.#....\n"
                                                  "#########.#.#.#.\n"
                                                  "######.#.#.#.#..\n"
                                                  "###########.#.#.\n"
                                                  "####.###.#.#....\n"
                                                  "#########.#.#.#.\n"
                                                  "######.#.#.#.#..\n"
                                                  "###########.#.#.\n");
        QTest::addRow("bayer8") << int(TDitherMethod::Bayer8)
                                << QStringLiteral("####.###.#.#....\n"
                                                  "#########.#.#.#.\n"
                                                  "######.#.#.#.#..\n"
                                                  "###########.#.#.\n"
                                                  "####.###.#.#....\n"
                                                  "#########.#.#.#.\n"
                                                  "######.#.#.#.#..\n"
                                                  "###########.#.#.\n");
        QTest::addRow("floyd") << int(TDitherMethod::FloydSteinberg)
                               << QStringLiteral("##########.#....\n"
                                                 "#########.##.#..\n"
                                                 "######.#.#.#..#.\n"
                                                 "###########.#...\n"
                                                 "########.#.#.#..\n"
                                                 "######.####.#...\n"
                                                 "########.#.#..#.\n"
                                                 "###########.#...\n");
        QTest::addRow("atkinson") << int(TDitherMethod::Atkinson)
                                  << QStringLiteral("###########.....\n"
                                                    "#########.##....\n"
                                                    "#########.##.#..\n"
                                                    "##########..#...\n"
                                                    "########.##.#...\n"
                                                    "###########.....\n"
                                                    "#########..##...\n"
                                                    "###########..#..\n");
    }
    void grayRamp() {
        QFETCH(int, method);
        QFETCH(QString, rows);
        QImage ramp(64, 32, QImage::Format_Grayscale8);
        for (int y = 0; y < ramp.height(); ++y)
            for (int x = 0; x < ramp.width(); ++x)
                ramp.setPixel(x, y, qRgb(x * 255 / 63, x * 255 / 63, x * 255 / 63));
        QCOMPARE(rowsOf(convert(ramp, TPlacement::Inside, TDitherMethod(method), QSize(16, 8))), rows);
    }

    // Placement on pictures wider, taller and smaller than the target: black
    // exactly where the picture's black lands, white margins elsewhere.
    void placement_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("placement");
        QTest::addColumn<QPointF>("crop");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QRect>("black");
        const QSize drawing(160, 140);
        const QPointF centre(0.5, 0.5);
        const QImage wide = filled(320, 70, QImage::Format_RGB32, Qt::black);
        const QImage tall = filled(70, 280, QImage::Format_RGB32, Qt::black);
        const QImage small = filled(40, 35, QImage::Format_RGB32, Qt::black);
        const int corner = int(TPlacement::Corner), inside = int(TPlacement::Inside),
                  fill = int(TPlacement::Fill);
        QTest::addRow("corner-larger") << tall << corner << centre << drawing << QRect(0, 0, 70, 140);
        QTest::addRow("corner-smaller") << small << corner << centre << drawing << QRect(0, 0, 40, 35);
        QTest::addRow("inside-wide") << wide << inside << centre << drawing << QRect(0, 52, 160, 35);
        QTest::addRow("inside-tall") << tall << inside << centre << drawing << QRect(62, 0, 35, 140);
        QTest::addRow("inside-smaller") << small << inside << centre << drawing << QRect(0, 0, 160, 140);
        QTest::addRow("inside-smaller-wide") << filled(40, 10, QImage::Format_RGB32, Qt::black) << inside
                                             << centre << drawing << QRect(0, 50, 160, 40);
        QTest::addRow("inside-selection") << wide << inside << centre << QSize(40, 20) << QRect(0, 5, 40, 9);

        // Fill: the left half of a wide picture, the top half of a tall one,
        // black; the crop picks which part shows.
        QImage leftHalf = filled(320, 70, QImage::Format_RGB32, Qt::white);
        QPainter(&leftHalf).fillRect(0, 0, 160, 70, Qt::black);
        QTest::addRow("fill-wide-crop-0")
            << leftHalf << fill << QPointF(0, 0.5) << drawing << QRect(0, 0, 160, 140);
        QTest::addRow("fill-wide-crop-half") << leftHalf << fill << centre << drawing << QRect(0, 0, 80, 140);
        QTest::addRow("fill-wide-crop-1") << leftHalf << fill << QPointF(1, 0.5) << drawing << QRect();
        QImage topHalf = filled(70, 280, QImage::Format_RGB32, Qt::white);
        QPainter(&topHalf).fillRect(0, 0, 70, 140, Qt::black);
        QTest::addRow("fill-tall-crop-0")
            << topHalf << fill << QPointF(0.5, 0) << drawing << QRect(0, 0, 160, 140);
        QTest::addRow("fill-tall-crop-half") << topHalf << fill << centre << drawing << QRect(0, 0, 160, 70);
        QTest::addRow("fill-tall-crop-1") << topHalf << fill << QPointF(0.5, 1) << drawing << QRect();
        QTest::addRow("fill-smaller") << small << fill << centre << drawing << QRect(0, 0, 160, 140);
    }
    void placement() {
        QFETCH(QImage, image);
        QFETCH(int, placement);
        QFETCH(QPointF, crop);
        QFETCH(QSize, target);
        QFETCH(QRect, black);
        const TPixelBlock block =
            convert(image, TPlacement(placement), TDitherMethod::Threshold, target, crop);
        QCOMPARE(rowsOf(block), rowsOf(blockOf(target, [&](int x, int y) { return black.contains(x, y); })));
    }

    // Scaling averages light: a pixel's footprint counts each source pixel by
    // the part of it that lies inside, in linear light.
    void scalingAveragesLight_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QList<float>>("linear");
        const auto row = [](std::initializer_list<int> greys) {
            QImage image(int(greys.size()), 1, QImage::Format_RGB32);
            int x = 0;
            for (const int grey : greys)
                image.setPixel(x++, 0, qRgb(grey, grey, grey));
            return image;
        };
        QTest::addRow("black-and-white-into-one") << row({0, 255}) << QSize(1, 1) << QList<float>{0.5f};
        QTest::addRow("fractional-edges")
            << row({0, 255, 0}) << QSize(2, 1) << QList<float>{1 / 3.0f, 1 / 3.0f};
        QTest::addRow("enlarged") << row({0, 255}) << QSize(4, 2) << QList<float>{0, 0, 1, 1, 0, 0, 1, 1};
        QTest::addRow("mid-grey-kept") << row({128, 128}) << QSize(1, 1) << QList<float>{0.2158605f};
    }
    void scalingAveragesLight() {
        QFETCH(QImage, image);
        QFETCH(QSize, target);
        QFETCH(QList<float>, linear);
        TPrepareSettings settings;
        settings.Placement = TPlacement::Inside;
        settings.Target = target;
        const TPreparedPicture prepared(image, settings);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                QVERIFY2(std::abs(prepared.Linear(x, y) - linear[y * target.width() + x]) < 1e-5f,
                         qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(prepared.Linear(x, y))));
    }

    // Fine stripes shrunk to half are half the light: Floyd-Steinberg gives the
    // checkerboard, where an average of the screen's values (a fifth of the
    // light) would come out mostly black.
    void stripesShrunkAreHalfTheLight() {
        QImage stripes(320, 280, QImage::Format_RGB32);
        for (int x = 0; x < 320; ++x)
            for (int y = 0; y < 280; ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        QCOMPARE(rowsOf(convert(stripes, TPlacement::Inside, TDitherMethod::FloydSteinberg)),
                 rowsOf(blockOf({160, 140}, [](int x, int y) { return (x + y) % 2 == 1; })));
    }

    // Tone works on the grey as the screen shows it; the share of white
    // pixels Floyd-Steinberg gives follows the light of the toned grey.
    void tone_data() {
        QTest::addColumn<int>("grey");
        QTest::addColumn<double>("brightness");
        QTest::addColumn<double>("contrast");
        QTest::addColumn<double>("gamma");
        QTest::addColumn<double>("white");
        QTest::addRow("neutral") << 128 << 0.0 << 0.0 << 1.0 << 0.2159;
        QTest::addRow("brighter") << 128 << 0.2 << 0.0 << 1.0 << 0.4509; // 0.702 on the screen
        QTest::addRow("all-the-way-up") << 128 << 1.0 << 0.0 << 1.0 << 1.0;
        QTest::addRow("all-the-way-down") << 128 << -1.0 << 0.0 << 1.0 << 0.0;
        QTest::addRow("no-contrast-is-middle-grey") << 30 << 0.0 << -1.0 << 1.0 << 0.2140;
        QTest::addRow("more-contrast-darkens-dark") << 64 << 0.0 << 0.5 << 1.0 << 0.0;
        QTest::addRow("gamma-lightens") << 64 << 0.0 << 0.0 << 2.0 << 0.2149; // 0.251 -> 0.501
    }
    void tone() {
        QFETCH(int, grey);
        QFETCH(double, brightness);
        QFETCH(double, contrast);
        QFETCH(double, gamma);
        QFETCH(double, white);
        TPrepareSettings prepare;
        prepare.Placement = TPlacement::Inside;
        TConvertSettings settings;
        settings.Method = TDitherMethod::FloydSteinberg;
        settings.Tone = {brightness, contrast, gamma};
        const TPixelBlock block = ConvertPicture(
            TPreparedPicture(filled(16, 14, QImage::Format_RGB32, QColor(grey, grey, grey)), prepare),
            settings);
        const double share = double(std::count(block.Pixels.begin(), block.Pixels.end(), false)) / 22400;
        QVERIFY2(std::abs(share - white) < 0.005, qPrintable(QString::number(share)));
    }

    // The whole picture, and a JPEG far larger than needed decoded smaller by
    // a step libjpeg takes, never below what is needed either way.
    void decodeWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("needed");
        QTest::addColumn<QSize>("size");
        const QByteArray photo = EncodedImage(noise(1600, 1200, QImage::Format_RGB32, 8), "JPEG");
        QTest::addRow("jpeg-an-eighth") << photo << QSize(160, 140) << QSize(200, 150);
        QTest::addRow("jpeg-a-quarter-for-a-wider-need") << photo << QSize(300, 140) << QSize(400, 300);
        QTest::addRow("jpeg-nothing-needed-is-whole") << photo << QSize() << QSize(1600, 1200);
        QTest::addRow("jpeg-wide-a-half") << EncodedImage(noise(1000, 300, QImage::Format_RGB32, 9), "JPEG")
                                          << QSize(160, 140) << QSize(500, 150);
        QTest::addRow("jpeg-smaller-than-needed")
            << EncodedImage(noise(100, 80, QImage::Format_RGB32, 10), "JPEG") << QSize(160, 140)
            << QSize(100, 80);
        QTest::addRow("png-whole") << EncodedImage(noise(1000, 900, QImage::Format_ARGB32, 11), "PNG")
                                   << QSize(160, 140) << QSize(1000, 900);
        QTest::addRow("bmp-whole") << EncodedImage(noise(300, 200, QImage::Format_RGB32, 12), "BMP")
                                   << QSize(160, 140) << QSize(300, 200);
    }
    void decodeWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, needed);
        QFETCH(QSize, size);
        QCOMPARE(DecodeWholePicture(bytes, QString(), needed).size(), size);
    }

    void decodeWholeLossless() {
        const QImage image = noise(400, 300, QImage::Format_ARGB32, 13);
        QCOMPARE(DecodeWholePicture(EncodedImage(image, "PNG"), QStringLiteral("image/png"))
                     .convertToFormat(QImage::Format_ARGB32),
                 image);
    }

    // Pixels a BMP leaves unwritten (skipped by its run-length codes, or rows
    // its data stops short of) come out black, never as whatever the memory
    // they were decoded into held before.
    void unwrittenPixelsAreBlack_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addRow("run-length, ends at once") << UnwrittenBmp(100, 90) << QSize(100, 90);
        QTest::addRow("run-length, larger than the corner") << UnwrittenBmp(300, 200) << QSize(300, 200);
        const QByteArray whole = EncodedImage(filled(120, 100, QImage::Format_RGB32, Qt::black), "BMP");
        QTest::addRow("24-bit, a third of its rows") << whole.left(whole.size() / 3) << QSize(120, 100);
    }
    void unwrittenPixelsAreBlack() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QImage black = filled(size.width(), size.height(), QImage::Format_ARGB32, Qt::black);
        QCOMPARE(
            DecodeWholePicture(bytes, QStringLiteral("image/bmp")).convertToFormat(QImage::Format_ARGB32),
            black);
        QCOMPARE(DecodePictureCorner(bytes, QStringLiteral("image/bmp")),
                 black.copy(QRect(0, 0, 160, 140).intersected(black.rect())));
    }

    // The corner's bounds hold for the whole picture too: a whole picture
    // beyond the allocation limit is refused before anything is allocated.
    void decodeWholeRefuses_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("not-a-picture") << QByteArray("hello");
        const QByteArray huge = PngSignature() + PngHeaderChunk(5000, 5000) +
                                PngDataChunk(
                                    5000, 5000, false, [](int, int) { return qRgb(0, 0, 0); }, 1) +
                                PngEndChunk();
        QTest::addRow("png-beyond-the-limit") << huge;
        QTest::addRow("bmp-beyond-the-limit")
            << EncodedImage(filled(4100, 4100, QImage::Format_RGB32, Qt::white), "BMP");
        QTest::addRow("png-cut-short")
            << EncodedImage(noise(300, 200, QImage::Format_RGB32, 14), "PNG").left(400);
    }
    void decodeWholeRefuses() {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(EPictureError, DecodeWholePicture(bytes, QString(), QSize(160, 140)));
    }
};

QTEST_MAIN(TestConvert)
#include "tst_convert.moc"
