/*
 * Builds model files as byte vectors, and the same small documents as in-memory stores, so that a
 * test can compare what the reader gives with a store made without it. PdbHeader makes the start
 * of the file and the Append functions add to its end, so they must be called in file order.
 * MixedModelFile and StoreOf share shapeName, PatternPicture and the note text; a change to the
 * contents in one must be made in the other.
 */
#include "PdbBuilder.h"

#include "PdbFormat.h"

#include <fstream>

// The count is stored high byte first, so 258 becomes 1, 2. Whatever code and name do not cover
// stays zero, the record list included.
Bytes PdbHeader(std::string_view code, std::uint16_t count) {
    Bytes file(Pdb::FirstRecordOffset(count), 0);
    const std::string name = "Test";
    std::copy(name.begin(), name.end(), file.begin());
    std::copy(code.begin(), code.end(), file.begin() + static_cast<long>(Pdb::TypeOffset));
    file[Pdb::RecordCountOffset] = static_cast<std::uint8_t>(count >> 8);
    file[Pdb::RecordCountOffset + 1] = static_cast<std::uint8_t>(count & 0xFF);
    return file;
}

void Append(Bytes &file, std::string_view bytes) {
    file.insert(file.end(), bytes.begin(), bytes.end());
}

void AppendByte(Bytes &file, std::uint8_t byte) {
    file.push_back(byte);
}

// A name of more than 16 characters is cut to its first 16.
void AppendNameField(Bytes &file, std::string_view name) {
    std::string field(name.substr(0, Pdb::NameFieldLength));
    field.resize(Pdb::NameFieldLength, '\0');
    Append(file, field);
}

void AppendZeroTerminated(Bytes &file, std::string_view text) {
    Append(file, text);
    file.push_back(0);
}

void AppendPicture(Bytes &file, const TPicture &picture) {
    file.insert(file.end(), picture.begin(), picture.end());
}

// The value goes out high byte first. It is made unsigned first so that the shifts work on its bit
// pattern: -2 gives FF FF FF FE.
void AppendKind1Header(Bytes &file, std::int32_t headerValue, std::uint8_t pictureFlag) {
    const auto u = static_cast<std::uint32_t>(headerValue);
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<std::uint8_t>(u >> shift));
    file.push_back(0);
    file.push_back(pictureFlag);
    file.insert(file.end(), 8, 0);
}

TPicture PatternPicture(int seed) {
    TPicture picture{};
    for (int y = 0; y < Pdb::PictureHeight; ++y)
        for (int x = 0; x < Pdb::PictureWidth; ++x)
            if ((x * 7 + y * seed) % 5 == 0)
                SetPixel(picture, x, y, true);
    return picture;
}

bool WriteFile(const std::string &path, const Bytes &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

namespace {
// Position 0 gives "A" and 2 gives "C"; positions past 25 run beyond the letters.
std::string shapeName(std::size_t i) {
    return std::string(1, static_cast<char>('A' + i));
}
} // namespace

// A letter other than D makes a note.
Bytes MixedModelFile(std::string_view shape) {
    Bytes file = PdbHeader("G015G201", static_cast<std::uint16_t>(shape.size()));
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool drawing = shape[i] == 'D';
        AppendByte(file, drawing ? 1 : 0);
        AppendNameField(file, shapeName(i));
        if (drawing)
            AppendPicture(file, PatternPicture(static_cast<int>(i) + 1));
        else
            AppendZeroTerminated(file, "text of " + shapeName(i));
    }
    return file;
}

TQuilloDrawingDB StoreOf(std::string_view shape) {
    TQuilloDrawingDB db;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool drawing = shape[i] == 'D';
        const int index = drawing ? db.AddDrawing() : db.AddNote();
        db.SetNameAt(index, shapeName(i));
        if (drawing)
            db.SetPictureAt(index, PatternPicture(static_cast<int>(i) + 1));
        else
            db.SetTextAt(index, "text of " + shapeName(i));
    }
    // An empty store has no entry 0 to make current.
    if (!shape.empty())
        db.SetEntryIndex(0);
    return db;
}
