#pragma once
// How a picture from outside becomes a drawing: where it goes and how grey
// becomes black and white, with the names the command line and the settings
// file spell them by. Apart from the conversions themselves, so that a
// program can take the choice without the picture code (and Qt Gui).

#include <QString>

// Where the picture goes in the target rectangle.
enum class TPlacement {
    Corner, // unscaled, its top-left corner at the target's, cut at the target's size (Paste's rule)
    Inside, // scaled to fit inside, the aspect kept, centred, white margins
    Fill,   // scaled to cover the target, the aspect kept, the overflow cropped (see TPrepareSettings::Crop)
};

// How grey becomes black and white.
enum class TDitherMethod {
    Threshold,      // black where darker than the threshold; at 50 % this is Paste's rule
    Bayer4,         // ordered, 4 x 4 matrix
    Bayer8,         // ordered, 8 x 8 matrix
    FloydSteinberg, // error diffusion, serpentine, in linear light
    Atkinson,       // error diffusion spreading 6/8 of the error, in linear light
};

// How a picture becomes a drawing. The defaults are Paste's rule: the top-left
// corner, unscaled, black below half.
struct TPictureChoice {
    TPlacement placement = TPlacement::Corner;
    TDitherMethod method = TDitherMethod::Threshold;
    bool operator==(const TPictureChoice &) const = default;
};

// Names of the methods and placements as the command line and the settings spell them.
QString MethodName(TDitherMethod method);    // threshold, bayer4, bayer8, floyd, atkinson
QString PlacementName(TPlacement placement); // corner, inside, fill
bool MethodFromName(const QString &name, TDitherMethod &method);
bool PlacementFromName(const QString &name, TPlacement &placement);
