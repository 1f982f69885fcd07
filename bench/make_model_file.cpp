// Writes a large model file for the scripts in this folder (tool_ratios.sh):
//
//   make_model_file drawings|notes COUNT PATH [NOTE_LENGTH]
//
// drawings: every record a name and a picture (185 MB for 65 535 records);
// notes: every record a name and a text of NOTE_LENGTH characters (40 unless
// given; 200 makes 65 535 notes about 14.7 MB, the size of a full memo file).

#include "ModelFiles.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char **argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: make_model_file drawings|notes COUNT PATH [NOTE_LENGTH]\n");
        return 2;
    }
    const std::string kindName = argv[1];
    if (kindName != "drawings" && kindName != "notes") {
        std::fprintf(stderr, "make_model_file: kind must be drawings or notes\n");
        return 2;
    }
    try {
        const BenchKind kind = kindName == "drawings" ? BenchKind::DrawingModels : BenchKind::NoteModels;
        const std::size_t count = std::stoul(argv[2]);
        const std::size_t noteLength = argc == 5 ? std::stoul(argv[4]) : DefaultNoteLength;
        WriteModelFile(argv[3], kind, count, noteLength);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_model_file: %s\n", error.what());
        return 1;
    }
    return 0;
}
