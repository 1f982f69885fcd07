// Makes the README's pictures of the picture conversion: a photo-like scene
// drawn here (so that it is ours to publish), and the five methods' results
// for it side by side.
//
//   make_dither_samples DOCS   writes DOCS/sample-photo.png (640 x 480) and
//                              DOCS/dither-row.png (each method's 160 x 140
//                              drawing, fitted inside, at 2x, named below)
//
// The scene is drawn the same way each time, so running it again gives the
// same files.

#include "PictureConvert.h"
#include "PictureDecode.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

// A summer landscape: sky, sun, far and near hills, a lake, a tree, grass.
QImage drawScene() {
    const int w = 640;
    const int h = 480;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(38, 92, 176));
    sky.setColorAt(0.7, QColor(140, 184, 226));
    sky.setColorAt(1, QColor(236, 226, 200));
    p.fillRect(image.rect(), sky);

    // The sun and its glow.
    const QPointF sun(470, 120);
    QRadialGradient glow(sun, 150);
    glow.setColorAt(0, QColor(255, 244, 200, 220));
    glow.setColorAt(1, QColor(255, 244, 200, 0));
    p.setBrush(glow);
    p.drawEllipse(sun, 150, 150);
    p.setBrush(QColor(255, 250, 226));
    p.drawEllipse(sun, 34, 34);

    // A few soft clouds.
    for (const QPointF &c : {QPointF(130, 90), QPointF(190, 80), QPointF(250, 100), QPointF(560, 60)}) {
        QRadialGradient cloud(c, 55);
        cloud.setColorAt(0, QColor(255, 255, 255, 200));
        cloud.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(cloud);
        p.drawEllipse(c, 80, 36);
    }

    // Hills, far to near: hazier and lighter far off.
    const auto hill = [&](double base, double height, double wave, double phase, QColor top, QColor bottom) {
        QPainterPath path;
        path.moveTo(0, h);
        for (int x = 0; x <= w; x += 8)
            path.lineTo(x, base - height * (0.5 + 0.5 * std::sin(x * wave + phase)));
        path.lineTo(w, h);
        QLinearGradient shade(0, base - height, 0, h);
        shade.setColorAt(0, top);
        shade.setColorAt(1, bottom);
        p.setBrush(shade);
        p.drawPath(path);
    };
    hill(300, 90, 0.010, 0.5, QColor(150, 170, 190), QColor(120, 150, 160));
    hill(330, 70, 0.016, 2.0, QColor(96, 140, 100), QColor(60, 110, 70));

    // A lake with the sky in it.
    QLinearGradient lake(0, 330, 0, 390);
    lake.setColorAt(0, QColor(120, 160, 200));
    lake.setColorAt(1, QColor(50, 90, 140));
    p.setBrush(lake);
    p.drawEllipse(QRectF(60, 330, 330, 60));

    hill(420, 60, 0.012, 4.0, QColor(92, 150, 60), QColor(40, 90, 30));

    // The tree: a trunk and a crown of shaded clumps, lit from the sun's side.
    QLinearGradient trunk(510, 0, 540, 0);
    trunk.setColorAt(0, QColor(70, 45, 25));
    trunk.setColorAt(1, QColor(120, 80, 45));
    p.setBrush(trunk);
    p.drawRect(QRectF(512, 250, 24, 150));
    for (const QPointF &c : {QPointF(524, 230), QPointF(490, 250), QPointF(560, 250), QPointF(505, 200),
                             QPointF(548, 200), QPointF(525, 170)}) {
        QRadialGradient crown(c + QPointF(12, -14), 60);
        crown.setColorAt(0, QColor(120, 180, 70));
        crown.setColorAt(1, QColor(25, 70, 25));
        p.setBrush(crown);
        p.drawEllipse(c, 46, 40);
    }

    // Blades of grass in the foreground.
    QRandomGenerator random(11);
    for (int i = 0; i < 500; ++i) {
        const double x = random.bounded(double(w));
        const double y = 430 + random.bounded(50.0);
        const int g = 70 + int(random.bounded(90u));
        p.setPen(QPen(QColor(30, g, 20), 1.5));
        p.drawLine(QPointF(x, y), QPointF(x + random.bounded(6.0) - 3, y - 8 - random.bounded(12.0)));
    }
    p.end();
    return image;
}

QImage blockImage(const PictureOps::TPixelBlock &block) {
    QImage image(block.Width, block.Height, QImage::Format_RGB32);
    for (int y = 0; y < block.Height; ++y)
        for (int x = 0; x < block.Width; ++x)
            image.setPixel(x, y, block.At(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

bool save(const QImage &image, const QString &path) {
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_dither_samples DOCS\n");
        return 2;
    }
    const QDir docs(QString::fromLocal8Bit(argv[1]));
    const QString photoPath = docs.filePath(QStringLiteral("sample-photo.png"));
    if (!save(drawScene(), photoPath))
        return 1;

    // Read back as a user's file would be, through the same decoder.
    QFile file(photoPath);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    TPrepareSettings prepare;
    prepare.Placement = TPlacement::Inside;
    const TPreparedPicture prepared(
        DecodeWholePicture(file.readAll(), QStringLiteral("image/png"), prepare.Target), prepare);

    const TDitherMethod methods[] = {TDitherMethod::Threshold, TDitherMethod::Bayer4, TDitherMethod::Bayer8,
                                     TDitherMethod::FloydSteinberg, TDitherMethod::Atkinson};
    constexpr int Zoom = 2;
    constexpr int Gap = 12;
    constexpr int Caption = 28;
    const QSize cell = prepared.Size() * Zoom;
    QImage row(int(std::size(methods)) * (cell.width() + Gap) - Gap, cell.height() + Caption,
               QImage::Format_RGB32);
    row.fill(Qt::white);
    QPainter p(&row);
    QFont font = p.font();
    font.setPixelSize(16);
    p.setFont(font);
    int x = 0;
    for (const TDitherMethod method : methods) {
        TConvertSettings settings;
        settings.Method = method;
        p.drawImage(QRect(QPoint(x, 0), cell), blockImage(ConvertPicture(prepared, settings)));
        p.setPen(QColor(160, 160, 160));
        p.drawRect(QRect(QPoint(x, 0), cell).adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(QRect(x, cell.height(), cell.width(), Caption), Qt::AlignCenter, MethodName(method));
        x += cell.width() + Gap;
    }
    p.end();
    return save(row, docs.filePath(QStringLiteral("dither-row.png"))) ? 0 : 1;
}
