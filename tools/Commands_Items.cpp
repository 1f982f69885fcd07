// export and create: drawings and notes as ordinary files, and back.

#include "Commands.h"
#include "QuilloCmp.h"

// Takes exactly two arguments. The 0 is lowestKind, so the verb has no --kind; the true after it
// allows --force.
const Command ExportCommand{
    "export",
    "export FILE DIR",
    "Writes every drawing of FILE to DIR as a 160 x 140 one-bit PNG and every note as a UTF-8 "
    "text file, named NNN-name.png or NNN-name.txt (NNN: the item's position), and lists them in "
    "DIR/index.json. Keeps files already there unless --force is given.",
    2,
    2,
    0,
    true,
    false,
    RunExport,
};

// At least two arguments means OUT and one ITEM. AnyNumber is -1, so a check of the upper limit
// must test for it before comparing counts. Without --kind the call carries 0, which RunCreate
// turns into fkModels.
const Command CreateCommand{
    "create",
    "create OUT ITEM...",
    "Writes a new model file OUT (kind 3, or the kind --kind names) holding the ITEMs in order: "
    "a .txt file becomes a note (UTF-8, or UTF-16 with a byte order mark), any other file a "
    "drawing (a picture, cut to 160 x 140 and made black and white, or as --fit and --dither "
    "say), named by its file name cut to 15 characters. A folder written by export gives back its "
    "items and names (cut to 16 characters). Lists the names it cut.",
    2,
    Command::AnyNumber,
    fkDrawingModels,
    false,
    true,
    RunCreate,
};
