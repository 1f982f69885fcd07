#include "PictureConvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// ---- Grey levels --------------------------------------------------------------
//
// Each source pixel is first put over white exactly as Paste does it (8-bit
// integers), so that the Corner placement gives Paste's grey bit for bit; the
// two planes are then worked out from those 8-bit sRGB values.

int overWhite(int channel, int alpha) {
    return (channel * alpha + 255 * (255 - alpha)) / 255;
}

// Rec. 601 weights on the gamma-encoded values, in thousandths, as Paste sums them.
constexpr int LumaRed = 299;
constexpr int LumaGreen = 587;
constexpr int LumaBlue = 114;
constexpr int LumaScale = 1000 * 255;

// The luminance weights of sRGB's primaries (Rec. 709), on linear light.
constexpr float LinearRed = 0.2126f;
constexpr float LinearGreen = 0.7152f;
constexpr float LinearBlue = 0.0722f;

double srgbToLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double linearToSrgb(double v) {
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

const std::array<float, 256> &linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[std::size_t(i)] = float(srgbToLinear(i / 255.0));
        return t;
    }();
    return table;
}

// One source pixel over white, 8 bits a channel.
struct Rgb8 {
    int r, g, b;
};

// Reads the pixels of the formats prepared here without a copy; every other
// format is converted to ARGB32 first (Paste converts the same way).
Rgb8 pixelAt(const uchar *line, int x, QImage::Format format) {
    if (format == QImage::Format_RGBA8888) {
        const uchar *p = line + std::size_t(x) * 4;
        return {overWhite(p[0], p[3]), overWhite(p[1], p[3]), overWhite(p[2], p[3])};
    }
    const QRgb p = reinterpret_cast<const QRgb *>(line)[x];
    const int a = qAlpha(p);
    return {overWhite(qRed(p), a), overWhite(qGreen(p), a), overWhite(qBlue(p), a)};
}

QImage readable(const QImage &image) {
    const QImage::Format f = image.format();
    if (f == QImage::Format_ARGB32 || f == QImage::Format_RGB32 || f == QImage::Format_RGBA8888)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---- Area averaging -----------------------------------------------------------
//
// Each target pixel is the average of the source area it covers: a box over
// its footprint, with the source pixels cut by the footprint's edges counted
// by the part that lies inside. Shrinking, every source pixel counts, so fine
// detail turns into the right grey instead of aliasing; enlarging, a target
// pixel blends the one or two source pixels it straddles.

// The source pixels one target pixel covers on one axis, and how much each
// counts. Only this is kept for each target pixel, and a weight is worked out
// as it is used: the room taken follows the drawing, never the source, so a
// picture of 1 x 16 777 216 pixels scales in as little memory as any other.
struct Footprint {
    double lo = 0; // where the footprint starts and ends, in source pixels
    double hi = 0;
    double sum = 0; // the parts of the source pixels inside it, added up
    int first = 0;  // the source pixels first to last - 1
    int last = 0;

    float Weight(int k) const {
        // A footprint thinner than rounding (or at the very edge) takes its pixels alike.
        if (sum <= 0)
            return 1.0f / float(last - first);
        const double inside = std::min(hi, k + 1.0) - std::max(lo, double(k));
        return float(double(float(std::max(inside, 0.0))) / sum);
    }
};

// Target pixels 0..count-1 cover the source from `start`, `extent` source
// pixels in all, in a source `size` pixels long.
std::vector<Footprint> footprints(int count, double start, double extent, int size) {
    std::vector<Footprint> all(static_cast<std::size_t>(count));
    const double step = extent / count;
    for (int i = 0; i < count; ++i) {
        Footprint &f = all[std::size_t(i)];
        f.lo = std::clamp(start + step * i, 0.0, double(size));
        f.hi = std::clamp(start + step * (i + 1), f.lo, double(size));
        f.first = std::min(int(std::floor(f.lo)), size - 1);
        f.last = std::max(int(std::ceil(f.hi)), f.first + 1);
        for (int k = f.first; k < f.last; ++k)
            f.sum += std::max(std::min(f.hi, k + 1.0) - std::max(f.lo, double(k)), 0.0);
    }
    return all;
}

// One source row in linear red, green and blue, averaged across into one
// value of each for every footprint.
void narrowRow(const uchar *line, QImage::Format format, const std::vector<Footprint> &across, float *out) {
    const auto &toLinear = linearTable();
    for (const Footprint &f : across) {
        float red = 0, green = 0, blue = 0;
        for (int k = f.first; k < f.last; ++k) {
            const Rgb8 c = pixelAt(line, k, format);
            const float w = f.Weight(k);
            red += w * toLinear[std::size_t(c.r)];
            green += w * toLinear[std::size_t(c.g)];
            blue += w * toLinear[std::size_t(c.b)];
        }
        *out++ = red;
        *out++ = green;
        *out++ = blue;
    }
}

} // namespace

TPreparedPicture::TPreparedPicture(const QImage &image, const TPrepareSettings &settings) {
    const QSize target = settings.Target;
    if (target.isEmpty())
        return;
    m_size = target;
    const std::size_t count = std::size_t(target.width()) * std::size_t(target.height());
    // Margins, and a missing picture, are white.
    m_linear.assign(count, 1.0f);
    m_luma.assign(count, 1.0f);
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return;
    const auto &toLinear = linearTable();

    if (settings.Placement == TPlacement::Corner) {
        // Unscaled: each pixel's grey straight from its 8-bit values, so that
        // the luma is Paste's sum exactly.
        const int w = std::min(image.width(), target.width());
        const int h = std::min(image.height(), target.height());
        const QImage source = readable(image.copy(0, 0, w, h));
        const QImage::Format format = source.format();
        for (int y = 0; y < h; ++y) {
            const uchar *line = source.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                const Rgb8 c = pixelAt(line, x, format);
                const std::size_t i = Index(x, y);
                m_luma[i] = float(LumaRed * c.r + LumaGreen * c.g + LumaBlue * c.b) / float(LumaScale);
                m_linear[i] = LinearRed * toLinear[std::size_t(c.r)] +
                              LinearGreen * toLinear[std::size_t(c.g)] +
                              LinearBlue * toLinear[std::size_t(c.b)];
            }
        }
        return;
    }

    // Where the picture lands in the target (x0, y0, width, height) and
    // which part of it is seen there (in source pixels).
    const double sw = image.width();
    const double sh = image.height();
    int outX = 0, outY = 0, outW = target.width(), outH = target.height();
    double srcX = 0, srcY = 0, srcW = sw, srcH = sh;
    if (settings.Placement == TPlacement::Inside) {
        const double scale = std::min(target.width() / sw, target.height() / sh);
        outW = std::clamp(int(std::lround(sw * scale)), 1, target.width());
        outH = std::clamp(int(std::lround(sh * scale)), 1, target.height());
        outX = (target.width() - outW) / 2;
        outY = (target.height() - outH) / 2;
    } else {
        const double scale = std::max(target.width() / sw, target.height() / sh);
        srcW = std::min(sw, target.width() / scale);
        srcH = std::min(sh, target.height() / scale);
        srcX = std::clamp(settings.Crop.x(), 0.0, 1.0) * (sw - srcW);
        srcY = std::clamp(settings.Crop.y(), 0.0, 1.0) * (sh - srcH);
    }
    const std::vector<Footprint> across = footprints(outW, srcX, srcW, image.width());
    const std::vector<Footprint> down = footprints(outH, srcY, srcH, image.height());

    // Across first, one source row at a time, into outW pixels of linear red,
    // green and blue; then down, each target row the weighted sum of the
    // narrowed rows it covers. A row two target rows share is narrowed once.
    const QImage source = readable(image);
    const QImage::Format format = source.format();
    const std::size_t rowValues = std::size_t(outW) * 3;
    std::vector<float> narrowed(rowValues);
    int narrowedRow = -1;
    std::vector<float> sum(rowValues);
    for (int y = 0; y < outH; ++y) {
        const Footprint &f = down[std::size_t(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = f.first; k < f.last; ++k) {
            if (k != narrowedRow) {
                narrowRow(source.constScanLine(k), format, across, narrowed.data());
                narrowedRow = k;
            }
            const float w = f.Weight(k);
            for (std::size_t v = 0; v < rowValues; ++v)
                sum[v] += w * narrowed[v];
        }
        for (int x = 0; x < outW; ++x) {
            const float red = sum[3 * std::size_t(x)];
            const float green = sum[3 * std::size_t(x) + 1];
            const float blue = sum[3 * std::size_t(x) + 2];
            const std::size_t i = Index(outX + x, outY + y);
            m_linear[i] = std::clamp(LinearRed * red + LinearGreen * green + LinearBlue * blue, 0.0f, 1.0f);
            // The luma Paste's rule reads: the averaged colour as the screen shows it.
            m_luma[i] = float(std::clamp((LumaRed * linearToSrgb(red) + LumaGreen * linearToSrgb(green) +
                                          LumaBlue * linearToSrgb(blue)) /
                                             1000.0,
                                         0.0, 1.0));
        }
    }
}

namespace {

// ---- Tone -----------------------------------------------------------------------
//
// Brightness, contrast and gamma work on the grey as the screen shows it
// (gamma-encoded), where equal steps of a slider look equal and the middle
// grey a person means is the screen's half, not half of the light. The
// linear plane is encoded, toned and decoded again. Neutral settings leave
// the planes untouched, not merely close: Threshold at a half must stay
// Paste's rule to the last pixel.

double toneEncoded(double v, const TToneSettings &tone) {
    v += tone.Brightness;
    const double c = std::clamp(tone.Contrast, -1.0, 1.0);
    // -1 flattens to the middle grey, 1 leaves only black and white.
    const double slope = c < 1.0 ? (1.0 + c) / (1.0 - c) : 1e6;
    v = (v - 0.5) * slope + 0.5;
    v = std::clamp(v, 0.0, 1.0);
    return std::pow(v, 1.0 / std::clamp(tone.Gamma, 0.2, 5.0));
}

// The toned copy of a plane; the plane itself when the tone is neutral.
const std::vector<float> &toned(const std::vector<float> &plane, const TToneSettings &tone, bool linear,
                                std::vector<float> &buffer) {
    if (tone == TToneSettings{})
        return plane;
    // A table over the encoded grey, read with interpolation: the same for
    // every pixel, and a few thousand powers instead of two a pixel.
    constexpr int Steps = 4096;
    std::array<float, Steps + 1> table{};
    for (int i = 0; i <= Steps; ++i) {
        const double v = toneEncoded(double(i) / Steps, tone);
        table[std::size_t(i)] = float(linear ? srgbToLinear(v) : v);
    }
    buffer.resize(plane.size());
    for (std::size_t i = 0; i < plane.size(); ++i) {
        const double encoded = linear ? linearToSrgb(plane[i]) : std::clamp(double(plane[i]), 0.0, 1.0);
        const double at = encoded * Steps;
        const int k = std::min(int(at), Steps - 1);
        const float f = float(at - k);
        buffer[i] = table[std::size_t(k)] * (1 - f) + table[std::size_t(k) + 1] * f;
    }
    return buffer;
}

// ---- The methods ------------------------------------------------------------------

// Paste's rule is "black below 128 of 255": the threshold counts in 256 steps
// of an 8-bit grey, so a half is 128. The cut lies half a step of Paste's
// integer sum below the threshold, far from any luma an 8-bit colour gives,
// so float rounding cannot move a pixel across it.
PictureOps::TPixelBlock threshold(const std::vector<float> &luma, QSize size, double t) {
    const double cut = (256.0 * 1000.0 * std::clamp(t, 0.0, 1.0) - 0.5) / LumaScale;
    PictureOps::TPixelBlock block{size.width(), size.height(), std::vector<bool>(luma.size())};
    for (std::size_t i = 0; i < luma.size(); ++i)
        block.Pixels[i] = double(luma[i]) < cut;
    return block;
}

// The Bayer matrix of side n (a power of two), values 0 .. n*n-1, built by
// doubling: each cell of the smaller matrix becomes 2 x 2 cells.
std::vector<int> bayerMatrix(int n) {
    std::vector<int> m{0};
    for (int side = 1; side < n; side *= 2) {
        std::vector<int> next(std::size_t(4 * side * side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int v = 4 * m[std::size_t(y * side + x)];
                const int s2 = 2 * side;
                next[std::size_t(y * s2 + x)] = v;
                next[std::size_t(y * s2 + x + side)] = v + 2;
                next[std::size_t((y + side) * s2 + x)] = v + 3;
                next[std::size_t((y + side) * s2 + x + side)] = v + 1;
            }
        m = std::move(next);
    }
    return m;
}

// Ordered dithering reads the linear plane: seen from a little way off, the
// eye averages the pattern's light, so a pattern is the right tone when its
// share of white pixels equals the grey's share of light. On the luma plane
// every mid grey would come out too light (the screen's half grey is about a
// fifth of the light, yet would get half its pixels white). A flat grey of
// k / (n * n) gives exactly k white pixels in each n x n cell.
PictureOps::TPixelBlock ordered(const std::vector<float> &linear, QSize size, int n) {
    const std::vector<int> matrix = bayerMatrix(n);
    const float cells = float(n * n);
    PictureOps::TPixelBlock block{size.width(), size.height(), std::vector<bool>(linear.size())};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(size.width()) + std::size_t(x);
            const float cut = (float(matrix[std::size_t((y % n) * n + x % n)]) + 0.5f) / cells;
            block.Pixels[i] = linear[i] < cut;
        }
    return block;
}

// Error diffusion on the linear plane: the error pushed to the neighbours is
// light, so the light of each area is kept. Error that would leave the
// picture is dropped.
PictureOps::TPixelBlock floydSteinberg(const std::vector<float> &linear, QSize size) {
    const int w = size.width();
    const int h = size.height();
    PictureOps::TPixelBlock block{w, h, std::vector<bool>(linear.size())};
    // This row's and the next row's values, with a pixel of room at each end.
    std::vector<float> row(std::size_t(w) + 2), next(std::size_t(w) + 2);
    std::copy_n(linear.begin(), w, row.begin() + 1);
    for (int y = 0; y < h; ++y) {
        std::fill(next.begin(), next.end(), 0.0f);
        if (y + 1 < h)
            std::copy_n(linear.begin() + std::ptrdiff_t(y + 1) * w, w, next.begin() + 1);
        // Serpentine: every other row right to left, so the error does not
        // drift one way and draw diagonal worms.
        const bool forward = y % 2 == 0;
        const int dir = forward ? 1 : -1;
        for (int k = 0; k < w; ++k) {
            const int x = forward ? k : w - 1 - k;
            float *here = row.data() + x + 1;
            float *below = next.data() + x + 1;
            const bool black = *here < 0.5f;
            block.Pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = black;
            const float error = *here - (black ? 0.0f : 1.0f);
            here[dir] += error * (7.0f / 16);
            below[-dir] += error * (3.0f / 16);
            below[0] += error * (5.0f / 16);
            below[dir] += error * (1.0f / 16);
        }
        std::swap(row, next);
    }
    return block;
}

// Atkinson passes on only 6/8 of the error, each eighth to one of six
// neighbours (two to the right, three below, one two rows down): near-white
// goes white and near-black black, with less noise than Floyd-Steinberg.
PictureOps::TPixelBlock atkinson(const std::vector<float> &linear, QSize size) {
    const int w = size.width();
    const int h = size.height();
    PictureOps::TPixelBlock block{w, h, std::vector<bool>(linear.size())};
    // Three rows with two pixels of room at each end.
    const std::size_t span = std::size_t(w) + 4;
    std::vector<float> rows(span * 3, 0.0f);
    const auto load = [&](int y, float *into) {
        std::fill(into, into + span, 0.0f);
        if (y < h)
            std::copy_n(linear.begin() + std::ptrdiff_t(y) * w, w, into + 2);
    };
    load(0, &rows[0]);
    load(1, &rows[span]);
    for (int y = 0; y < h; ++y) {
        float *r0 = &rows[std::size_t(y % 3) * span];
        float *r1 = &rows[std::size_t((y + 1) % 3) * span];
        float *r2 = &rows[std::size_t((y + 2) % 3) * span];
        load(y + 2, r2);
        for (int x = 0; x < w; ++x) {
            const std::size_t at = std::size_t(x) + 2;
            const float v = r0[at];
            const bool black = v < 0.5f;
            block.Pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = black;
            const float e = (v - (black ? 0.0f : 1.0f)) / 8;
            r0[at + 1] += e;
            r0[at + 2] += e;
            r1[at - 1] += e;
            r1[at] += e;
            r1[at + 1] += e;
            r2[at] += e;
        }
    }
    return block;
}

} // namespace

PictureOps::TPixelBlock ConvertPicture(const TPreparedPicture &picture, const TConvertSettings &settings) {
    const QSize size = picture.Size();
    if (picture.IsNull())
        return {};
    const auto count = std::size_t(size.width()) * std::size_t(size.height());
    // The planes, read whole (Linear and Luma give one value each).
    std::vector<float> linear(count), luma(count);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(size.width()) + std::size_t(x);
            linear[i] = picture.Linear(x, y);
            luma[i] = picture.Luma(x, y);
        }
    std::vector<float> buffer;
    switch (settings.Method) {
    case TDitherMethod::Threshold:
        return threshold(toned(luma, settings.Tone, false, buffer), size, settings.Threshold);
    case TDitherMethod::Bayer4:
        return ordered(toned(linear, settings.Tone, true, buffer), size, 4);
    case TDitherMethod::Bayer8:
        return ordered(toned(linear, settings.Tone, true, buffer), size, 8);
    case TDitherMethod::FloydSteinberg:
        return floydSteinberg(toned(linear, settings.Tone, true, buffer), size);
    case TDitherMethod::Atkinson:
        return atkinson(toned(linear, settings.Tone, true, buffer), size);
    }
    return {};
}
