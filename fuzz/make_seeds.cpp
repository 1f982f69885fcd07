// Writes the fuzzer's seed corpus: one small valid model file of each kind,
// with drawings, notes, long and empty names, and a dropped drawing record.
//   make_seeds FOLDER

#include "ModelWriter.h"
#include "QuilloCmp.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void save(const std::filesystem::path &folder, const std::string &name,
          const std::vector<std::uint8_t> &bytes) {
    // Binary mode keeps the bytes as they are; text mode on Windows would write each 0x0A as two
    // bytes.
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fills a picture from its seed alone, so each run gives the same corpus. Byte 10 with seed 1 is
// (370 + 11) % 251 = 130; seeds 0, 1 and 2 start at 0, 11 and 22, so the drawings differ.
TPicture pattern(int seed) {
    TPicture picture{};
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint8_t>((i * 37 + static_cast<std::size_t>(seed) * 11) % 251);
    return picture;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    TQuilloDrawingDB drawings;
    for (int i = 0; i < 3; ++i) {
        // The setters below take no index, so the new drawing has to be made the current entry
        // first.
        drawings.SetEntryIndex(drawings.AddDrawing());
        drawings.SetBitmap(pattern(i));
        drawings.SetEntryName(i == 0   ? ""
                              : i == 1 ? "Sixteen chars ab"
                                       : "A kind-1 name longer than sixteen");
    }
    save(folder, "drawings-kind1.pdb", WriteModel(drawings, fkDrawings, "QuilloDrawingDB", 0));
    // The first file is already written, so this shorter name reaches only the second one.
    drawings.SetEntryIndex(2);
    drawings.SetEntryName("Short");
    save(folder, "drawing-models-kind2.pdb", WriteModel(drawings, fkDrawingModels, "Drawing models", 0));

    TQuilloDrawingDB notes;
    // Covers no text, a single line, line breaks with one at the end, and bytes above 0x7F beside
    // a tab.
    const char *texts[] = {"", "one line", "two\nlines\n", "caf\xe9 \x80 tab\there"};
    for (const char *text : texts) {
        notes.SetEntryIndex(notes.AddNote());
        notes.SetEntryText(text);
    }
    save(folder, "note-models-kind4.pdb", WriteModel(notes, fkNoteModels, "Note models", 0));

    // Added after the notes file is saved, so only the mixed file holds this drawing beside the
    // four notes.
    notes.SetEntryIndex(notes.AddDrawing());
    notes.SetBitmap(pattern(9));
    save(folder, "models-kind3.pdb", WriteModel(notes, fkModels, "Models", 0));

    TQuilloDrawingDB empty;
    save(folder, "empty-kind3.pdb", WriteModel(empty, fkModels, "Empty", 0));
    return 0;
}
