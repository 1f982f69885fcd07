// Converting a photo into a drawing, as the Import Picture dialog does it: a
// 4 000 x 3 000 JPEG decoded and placed once, then all five methods; and a
// change of tone, which runs the five again on the same prepared picture.
//
// The goals: decoding, preparing and the five conversions under 300 ms; the
// five again after a tone change under 30 ms. Beside them, the same JPEG
// decoded at its full size, which is what every pixel of the photo costs to
// read, and the photo opened from a PNG, which has no reduced decode.
//
// And pictures of one column of 16 million pixels, fitted inside: decoding
// them whole and scaling them, beside the paste bound of 1 s.

#include "BenchSupport.h"
#include "ImageBytes.h"
#include "PictureConvert.h"
#include "PictureDecode.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

constexpr TDitherMethod Methods[] = {TDitherMethod::Threshold, TDitherMethod::Bayer4, TDitherMethod::Bayer8,
                                     TDitherMethod::FloydSteinberg, TDitherMethod::Atkinson};
const QSize Drawing(160, 140);

// A photo-like picture: a sky, a sun, hills, shaded blobs, and grain, so that
// the encoder has texture to work on, as in a camera's picture.
QImage makePhoto(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(230, 210, 180));
    painter.fillRect(image.rect(), sky);
    QRadialGradient sun(width * 0.75, height * 0.25, height * 0.12);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(1, QColor(255, 180, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(width * 0.75, height * 0.25), height * 0.12, height * 0.12);
    for (int i = 0; i < 3; ++i) {
        QPainterPath hill;
        hill.moveTo(0, height);
        for (int x = 0; x <= width; x += width / 50)
            hill.lineTo(x, height * (0.55 + 0.12 * i) + std::sin(x * 0.002 + i * 2.0) * height * 0.08);
        hill.lineTo(width, height);
        painter.setBrush(QColor(40 + 30 * i, 110 - 25 * i, 40 + 10 * i));
        painter.drawPath(hill);
    }
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(17u)) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                           std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    return image;
}

const QImage &photo() {
    static const QImage image = makePhoto(4000, 3000);
    return image;
}

QByteArray encoded(const char *format, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(photo());
    return out;
}

const QByteArray &photoJpeg() {
    static const QByteArray bytes = encoded("jpeg", 90);
    return bytes;
}

// The same photo as a PNG, which has no reduced decode: every pixel is read and averaged.
const QByteArray &photoPng() {
    static const QByteArray bytes = encoded("png", 10);
    return bytes;
}

TPrepareSettings inside() {
    TPrepareSettings settings;
    settings.Placement = TPlacement::Inside;
    settings.Target = Drawing;
    return settings;
}

void convertAll(const TPreparedPicture &prepared, const TToneSettings &tone) {
    for (const TDitherMethod method : Methods) {
        TConvertSettings settings;
        settings.Tone = tone;
        settings.Method = method;
        PictureOps::TPixelBlock block = ConvertPicture(prepared, settings);
        benchmark::DoNotOptimize(&block);
    }
}

void BM_DecodeFull(benchmark::State &state) {
    for (auto _ : state) {
        QImage image = DecodeWholePicture(photoJpeg(), QStringLiteral("image/jpeg"));
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DecodeReduced(benchmark::State &state) {
    for (auto _ : state) {
        QImage image = DecodeWholePicture(photoJpeg(), QStringLiteral("image/jpeg"), Drawing);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Preparing from every pixel of the photo: a PNG of this size pays it.
void BM_PrepareFull(benchmark::State &state) {
    const QImage image = DecodeWholePicture(photoJpeg(), QStringLiteral("image/jpeg"));
    for (auto _ : state) {
        TPreparedPicture prepared(image, inside());
        benchmark::DoNotOptimize(&prepared);
    }
}

// What the dialog does when a photo is opened.
void BM_OpenPhoto(benchmark::State &state, const QByteArray &(*bytes)()) {
    for (auto _ : state) {
        const QImage image = DecodeWholePicture(bytes(), QString(), Drawing);
        const TPreparedPicture prepared(image, inside());
        convertAll(prepared, {});
    }
}

// What the dialog does when a tone slider moves: the tone differs each time.
void BM_ToneChange(benchmark::State &state) {
    const TPreparedPicture prepared(DecodeWholePicture(photoJpeg(), QStringLiteral("image/jpeg"), Drawing),
                                    inside());
    int step = 0;
    for (auto _ : state) {
        TToneSettings tone;
        tone.Brightness = 0.01 * (step % 20);
        tone.Contrast = 0.2;
        tone.Gamma = 1.1;
        ++step;
        convertAll(prepared, tone);
    }
}

// The tallest pictures decoded whole: one pixel across, the longest side down.
const QByteArray &tallPng() {
    static const QByteArray bytes = TallPng(MaxDecodedPictureSide);
    return bytes;
}

const QByteArray &tallBmp() {
    static const QByteArray bytes = TallBmp(MaxDecodedPictureSide);
    return bytes;
}

// A picture longer than that is refused from its header, however short its bytes.
void BM_RefuseTaller(benchmark::State &state) {
    static const QByteArray bytes = TallPng(1u << 24);
    for (auto _ : state) {
        try {
            (void)DecodeWholePicture(bytes, QString(), Drawing);
            state.SkipWithError("the 1 x 16 777 216 picture was read");
            return;
        } catch (const EPictureError &) {
        }
    }
}

// Scaling alone: the tall picture decoded once, fitted inside each time.
void BM_PrepareTall(benchmark::State &state) {
    const QImage image = DecodeWholePicture(tallPng(), QString(), Drawing);
    for (auto _ : state) {
        TPreparedPicture prepared(image, inside());
        benchmark::DoNotOptimize(&prepared);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!InitializeBenchmarks(argc, argv))
        return 1;
    std::printf("photo: 4000 x 3000, %lld bytes of JPEG, %lld of PNG\n",
                static_cast<long long>(photoJpeg().size()), static_cast<long long>(photoPng().size()));

    const auto milli = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    milli(benchmark::RegisterBenchmark("Decode/full-size", BM_DecodeFull));
    milli(benchmark::RegisterBenchmark("Decode/reduced", BM_DecodeReduced));
    milli(benchmark::RegisterBenchmark("Prepare/full-size", BM_PrepareFull));
    milli(benchmark::RegisterBenchmark("OpenPhoto/decode-prepare-five", BM_OpenPhoto, photoJpeg));
    milli(benchmark::RegisterBenchmark("OpenPhoto/png", BM_OpenPhoto, photoPng));
    milli(benchmark::RegisterBenchmark("ToneChange/five", BM_ToneChange));
    milli(benchmark::RegisterBenchmark("OpenTall/png", BM_OpenPhoto, tallPng));
    milli(benchmark::RegisterBenchmark("OpenTall/bmp", BM_OpenPhoto, tallBmp));
    milli(benchmark::RegisterBenchmark("Prepare/tall-png", BM_PrepareTall));
    milli(benchmark::RegisterBenchmark("RefuseTaller/png", BM_RefuseTaller));

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    const auto print = [&reporter](const char *name, const char *target) {
        if (const auto time = reporter.Time(name))
            std::printf("%s: %.1f ms wall, %.1f ms CPU (%s)\n", name, time->real * 1e3, time->cpu * 1e3,
                        target);
    };
    print("OpenPhoto/decode-prepare-five", "goal: under 300 ms");
    print("ToneChange/five", "goal: under 30 ms");
    print("OpenPhoto/png", "no goal: a PNG has no reduced decode");
    print("OpenTall/png", "1 x 65 536; the paste bound: under 1 s");
    print("OpenTall/bmp", "1 x 65 536, run-length encoded; the paste bound: under 1 s");
    print("Prepare/tall-png", "the scaling alone");
    print("RefuseTaller/png", "1 x 16 777 216, refused; the paste bound: under 1 s");
    reporter.PrintRatio("opening a photo / decoding it at full size", "OpenPhoto/decode-prepare-five",
                        "Decode/full-size", "under 1x: the reduced decode pays for the rest");
    return 0;
}
