#pragma once
// Turning any picture (a photo, artwork) into one-bit pixels for a drawing:
// placed, scaled in linear light, toned, and reduced to black and white by
// one of several methods.
//
// The work is split so that a window can show every method live: a
// TPreparedPicture is made once per picture, placement and size (decoding and
// scaling are the slow part), and Convert then runs in a few milliseconds
// for each method and each change of tone.

#include "PictureChoice.h"
#include "PictureOps.h"

#include <QImage>
#include <QPointF>
#include <QSize>

#include <vector>

struct TPrepareSettings {
    TPlacement Placement = TPlacement::Corner;
    // For Fill: which part of the overflow is kept, 0 to 1 on each axis
    // (0: the left or top edge, 0.5: centred, 1: the right or bottom edge).
    QPointF Crop{0.5, 0.5};
    // The target's size in pixels: the whole drawing, or a selection in it.
    QSize Target{Pdb::PictureWidth, Pdb::PictureHeight};
};

// The tone applied before the conversion; the defaults change nothing.
struct TToneSettings {
    double Brightness = 0.0; // -1 to 1, added
    double Contrast = 0.0;   // -1 to 1: around the middle grey, 0 keeps it
    double Gamma = 1.0;      // 0.2 to 5, a power on the grey (> 1 lightens)
    bool operator==(const TToneSettings &) const = default;
};

struct TConvertSettings {
    TToneSettings Tone;
    TDitherMethod Method = TDitherMethod::Threshold;
    double Threshold = 0.5; // for Threshold: 0 to 1
};

// A picture placed and scaled onto its target, as grey levels: what every
// method starts from. Transparent parts count as white, as do the margins.
class TPreparedPicture {
public:
    TPreparedPicture() = default;
    // Scaling down averages every source pixel's area, in linear light.
    TPreparedPicture(const QImage &image, const TPrepareSettings &settings);

    QSize Size() const { return m_size; }
    bool IsNull() const { return m_size.isEmpty(); }

    // The grey at (x, y), 0 black to 1 white: in linear light, and as the
    // screen's gamma-encoded luma (Rec. 601 of the sRGB values) that Paste's
    // rule compares with a half.
    float Linear(int x, int y) const { return m_linear[Index(x, y)]; }
    float Luma(int x, int y) const { return m_luma[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * m_size.width() + x); }
    QSize m_size;
    std::vector<float> m_linear;
    std::vector<float> m_luma;
};

// The prepared picture in one bit (true: black), Size() pixels.
PictureOps::TPixelBlock ConvertPicture(const TPreparedPicture &picture, const TConvertSettings &settings);
