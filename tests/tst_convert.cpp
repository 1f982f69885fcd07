// Turning pictures into one-bit drawings: placement and scaling, tone, the five
// methods, and the whole-picture decoder that feeds them.

#include "ImageBytes.h"
#include "PdbBuilder.h"
#include "Picture.h"
#include "PictureConvert.h"
#include "PictureCorner.h"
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

// A block of one flat grey, given directly as its linear light.
TPreparedPicture flat(QSize size, float linear) {
    const auto count = std::size_t(size.width() * size.height());
    return TPreparedPicture::FromPlanes(size, std::vector<float>(count, linear),
                                        std::vector<float>(count, linear));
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
        const TPixelBlock block = ConvertPicture(flat(size, 0.5f), settings);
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
            const TPixelBlock block = ConvertPicture(flat(size, float(k) / float(n * n)), settings);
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
};

QTEST_MAIN(TestConvert)
#include "tst_convert.moc"
