#pragma once
// The kinds of model file and the type and creator codes that name them at
// offset 60 of a file. The reader and the writer both take the codes from here.

#include <array>
#include <cstdint>
#include <string_view>

// The kind of a model file, as its type and creator codes give it.
enum TFileKind : std::uint8_t {
    fkUnknown = 0,
    fkDrawings = 1,      // "G010G201": the handheld's drawings
    fkDrawingModels = 2, // "G013G201": drawing models, every record a drawing
    fkModels = 3,        // "G015G201": mixed models, drawings and notes
    fkNoteModels = 4,    // "G012G201": note models, every record a note
};

namespace FileKinds {

struct TKindCode {
    std::string_view code; // type followed by creator, exactly as in the file
    TFileKind kind;
};

inline constexpr std::array<TKindCode, 4> Codes = {{
    {"G010G201", fkDrawings},
    {"G013G201", fkDrawingModels},
    {"G015G201", fkModels},
    {"G012G201", fkNoteModels},
}};

// The kind named by an 8-byte code, fkUnknown for any other.
constexpr TFileKind KindOf(std::string_view code) {
    for (const TKindCode &known : Codes)
        if (known.code == code)
            return known.kind;
    return fkUnknown;
}

// The code of a kind; empty for fkUnknown or a value that is no kind.
constexpr std::string_view CodeOf(TFileKind kind) {
    for (const TKindCode &known : Codes)
        if (known.kind == kind)
            return known.code;
    return {};
}

} // namespace FileKinds
