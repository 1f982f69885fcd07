// convert: a model file written anew, as the editor saves it.

#include "Ansi.h"
#include "AtomicSave.h"
#include "BuiltInDatabases.h"
#include "Commands.h"
#include "ModelFileSave.h"
#include "ModelWriter.h"
#include "QuilloCmp.h"
#include "RegularFiles.h"
#include "ToolOutput.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

// kind: 0 to choose as the editor does.
int convert(const QString &in, const QString &out, int kind) {
    // The checks on OUT's name and identity come before IN is loaded, so a refused call ends
    // without reading the model or starting the save.
    if (IsBuiltInDatabase(out.toStdString())) {
        fail(QFileInfo(out).fileName().toStdString() +
             " is the name of one of the handheld's own databases; choose another name");
        return 1;
    }
    const QString refusal = SaveTargetRefusal(out);
    if (!refusal.isEmpty()) {
        fail("cannot write " + out.toStdString() + ": " + refusal.toStdString());
        return 1;
    }
    // When IN has no identity the check is skipped, and loading it is left to report any trouble.
    // Without the test of input, two empty results would compare equal and be refused as one file.
    const std::optional<FileIdentity> input = IdentityOf(in);
    if (input && IdentityOf(out) == input) {
        fail("cannot write " + out.toStdString() + ": it is the same file as " + in.toStdString() +
             ", which convert reads");
        return 1;
    }
    TQuilloDrawingDB db;
    db.SetInputFile(in.toStdString());
    TFileKind written = fkUnknown;
    try {
        db.LoadFile();
        // WriteKindFor needs the loaded store, so this must follow LoadFile. A kind from the
        // command line is cast as it is; its range has to be checked before the call.
        written = kind == 0 ? WriteKindFor(db) : static_cast<TFileKind>(kind);
        // Asked for a chosen kind as well: --kind 4 for a store with a drawing ends here with 1,
        // before OUT is written.
        if (!KindCanHold(db, written)) {
            fail("kind " + std::to_string(written) + " cannot hold every entry of " + in.toStdString() +
                 ": kinds 1 and 2 hold only drawings, kind 4 only notes");
            return 1;
        }
    } catch (const std::exception &error) {
        fail(error.what());
        return 1;
    }

    // Saving reports failure by a non-empty string, unlike loading, which throws.
    const QString failure = SaveModelFile(db, written, out);
    if (!failure.isEmpty()) {
        fail("cannot write " + out.toStdString() + ": " + failure.toStdString());
        return 1;
    }
    // Cut names are listed only once the save has succeeded, and they leave the exit status at 0.
    listCutNames(db, written);
    return 0;
}

int runConvert(const CommandCall &call) {
    return convert(call.arguments[0], call.arguments[1], call.kind);
}

} // namespace

// The values are matched to Command's fields by position, so their order must follow the struct's;
// the two false values are takesForce and takesPictureChoice.
const Command ConvertCommand{
    "convert",
    "convert IN OUT",
    "writes IN's entries to OUT as the editor saves them: in IN's own\n"
    "kind when it can hold them, otherwise kind 3, or in the kind\n"
    "--kind names. Names that kinds 2-4 cut to 16 bytes are listed.\n"
    "OUT's name without extension becomes the database name.",
    2,
    2,
    fkDrawings,
    false,
    false,
    runConvert,
};
