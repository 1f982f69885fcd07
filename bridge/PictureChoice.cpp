/*
 * Translates dither methods and placements to and from their spellings by searching one constant
 * table for each, in both directions, so a name given out is read back as the same value.
 */
#include "PictureChoice.h"

namespace {

struct MethodNameRow {
    TDitherMethod method;
    const char *name;
};
// A method without a row here gets an empty name and cannot be read back.
constexpr MethodNameRow MethodNames[] = {
    {TDitherMethod::Threshold, "threshold"}, {TDitherMethod::Bayer4, "bayer4"},
    {TDitherMethod::Bayer8, "bayer8"},       {TDitherMethod::FloydSteinberg, "floyd"},
    {TDitherMethod::Atkinson, "atkinson"},
};

struct PlacementNameRow {
    TPlacement placement;
    const char *name;
};
constexpr PlacementNameRow PlacementNames[] = {
    {TPlacement::Corner, "corner"},
    {TPlacement::Inside, "inside"},
    {TPlacement::Fill, "fill"},
};

} // namespace

QString MethodName(TDitherMethod method) {
    for (const MethodNameRow &row : MethodNames)
        if (row.method == method)
            return QLatin1String(row.name);
    return {};
}

QString PlacementName(TPlacement placement) {
    for (const PlacementNameRow &row : PlacementNames)
        if (row.placement == placement)
            return QLatin1String(row.name);
    return {};
}

// The match is exact, case included: "Floyd" gives false and leaves method as it was.
bool MethodFromName(const QString &name, TDitherMethod &method) {
    for (const MethodNameRow &row : MethodNames)
        if (name == QLatin1String(row.name)) {
            method = row.method;
            return true;
        }
    return false;
}

bool PlacementFromName(const QString &name, TPlacement &placement) {
    for (const PlacementNameRow &row : PlacementNames)
        if (name == QLatin1String(row.name)) {
            placement = row.placement;
            return true;
        }
    // No row matched, so placement still holds the caller's value.
    return false;
}
