// export and create, done in quillo-tool-pictures, the program that links the
// picture code: the items' files read and written as the window's Import and
// Export do, with every complaint on standard error. Both return the tool's
// exit status (0 done, 1 a file could not be read or written).

#include "AnsiText.h"
#include "AtomicSave.h"
#include "BuiltInDatabases.h"
#include "Commands.h"
#include "ErrorText.h"
#include "ItemFiles.h"
#include "PdbFormat.h"
#include "QuilloCmp.h"
#include "RegularFiles.h"
#include "StorePaths.h"
#include "ToolOutput.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace {

// Pairs the whole name with the name as stored, for the items whose wholeName is set; an empty
// wholeName leaves the item out of the list.
std::vector<TCutName> cutNames(const std::vector<TReadItem> &items) {
    std::vector<TCutName> cut;
    for (const TReadItem &item : items)
        if (!item.wholeName.isEmpty())
            cut.push_back({item.wholeName, FromAnsi(item.name)});
    return cut;
}

// Asked only after createModel has found an item that the kind refuses. Kind 3 refuses none, so
// whatever is not fkDrawingModels here is the kind for notes.
QString kindHolds(int kind) {
    return kind == fkDrawingModels ? QStringLiteral("only drawings") : QStringLiteral("only notes");
}

// Loads the whole model before ExportItems is called, so a file that cannot be loaded ends the
// export before that step. The identity of the input is taken first and handed on with the items.
int exportModel(const QString &file, const QString &dir, bool force) {
    const std::optional<FileIdentity> input = IdentityOf(file);
    TQuilloDrawingDB db;
    db.SetInputFile(ToStorePath(file));
    try {
        db.LoadFile();
    } catch (const std::exception &error) {
        fail(ErrorLine(error));
        return 1;
    }
    // Set by ExportItems to tell a failure over files already there from the others; only then
    // does the message mention --force.
    bool exists = false;
    const std::optional<TFileError> failure = ExportItems(db, dir, force, input, &exists);
    if (!failure)
        return 0;
    const QString line = ToolLine(*failure);
    fail(exists ? line + QStringLiteral("; --force replaces the files export writes") : line);
    return 1;
}

// kind: 2, 3 or 4.
int createModel(const QString &out, const QStringList &itemPaths, int kind, const TPictureChoice &choice) {
    // The checks run from the output's name and target, through reading the items, to whether they
    // suit the output and the kind. Saving comes last, after all of them have passed.
    if (IsBuiltInDatabase(ToStorePath(out))) {
        fail(QStringLiteral("%1 is the name of one of the handheld's own databases; choose another name")
                 .arg(QFileInfo(out).fileName()));
        return 1;
    }
    if (std::optional<TFileReason> refusal = SaveTargetRefusal(out)) {
        fail(ToolLine(
            TFileError{.Code = TFileErrorCode::CannotSave, .Path = out, .Reason = std::move(*refusal)}));
        return 1;
    }
    const TItemFiles files = ReadItemFiles(itemPaths, choice);
    if (!files.errors.empty()) {
        // Each unreadable item gets its own line, so one run shows them all.
        for (const TFileError &error : files.errors)
            fail(ToolLine(error));
        return 1;
    }
    const std::vector<TReadItem> &items = files.items;
    // Compared by identity, since two different paths can lead to the same file, as "a.txt" and
    // "./a.txt" do. Saving over an input would destroy what the model was made from.
    const std::optional<FileIdentity> outIdentity = IdentityOf(out);
    for (const TReadFile &input : files.read) {
        if (outIdentity == input.identity) {
            fail(QStringLiteral("Cannot write %1: it is the same file as %2, which create reads")
                     .arg(out, input.path));
            return 1;
        }
    }
    for (const TReadItem &item : items) {
        // A drawing is refused by kind 4 and a note by kind 2, while kind 3 takes both. The first
        // item that does not fit ends the run: a note under kind 2 gives "Kind 2 holds only
        // drawings".
        if (item.drawing ? kind == fkNoteModels : kind == fkDrawingModels) {
            fail(QStringLiteral("Kind %1 holds %2; %3 is a %4")
                     .arg(QString::number(kind), kindHolds(kind), item.path,
                          item.drawing ? QStringLiteral("drawing") : QStringLiteral("note")));
            return 1;
        }
    }

    TQuilloDrawingDB db;
    const auto written = static_cast<TFileKind>(kind);
    db.SetFileKind(written);
    try {
        for (const TReadItem &item : items)
            AddReadItem(db, item);
    } catch (const std::exception &error) {
        fail(QStringLiteral("Cannot write %1: %2").arg(out, ErrorLine(error)));
        return 1;
    }
    const int saved = saveModel(db, written, out);
    // Cut names are listed only once the model is saved, as a notice that leaves the exit status
    // at 0.
    if (saved == 0)
        listCutNames(
            QStringLiteral("Names are cut to %1 characters (%2 from an export's index); these were cut:")
                .arg(MaxEntryNameLength)
                .arg(Pdb::NameFieldLength),
            cutNames(items));
    return saved;
}

} // namespace

// Needs two arguments, the model file and then the folder; they are indexed unchecked, so the
// count must be checked before the call.
int RunExport(const CommandCall &call) {
    return exportModel(call.arguments[0], call.arguments[1], call.force);
}

// The first argument is the output and the rest are the items, in the order given. A kind of 0
// means that --kind was not given.
int RunCreate(const CommandCall &call) {
    // A new document in the editor is kind 3 too.
    return createModel(call.arguments[0], call.arguments.mid(1), call.kind == 0 ? int(fkModels) : call.kind,
                       call.picture);
}
