// convert, which both programs run alike: a model file written anew, as the
// editor saves it.

#include "AtomicSave.h"
#include "BuiltInDatabases.h"
#include "Commands.h"
#include "ErrorText.h"
#include "ModelWriter.h"
#include "QuilloCmp.h"
#include "RegularFiles.h"
#include "ToolOutput.h"

#include <QFileInfo>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// kind: 0 to choose as the editor does.
int convert(const QString &in, const QString &out, int kind) {
    if (IsBuiltInDatabase(out.toStdString())) {
        fail(QStringLiteral("%1 is the name of one of the handheld's own databases; choose another name")
                 .arg(QFileInfo(out).fileName()));
        return 1;
    }
    // A filled optional is the refusal itself; its reason is moved into the error, as nothing
    // reads it afterwards.
    if (std::optional<TFileReason> refusal = SaveTargetRefusal(out)) {
        fail(ToolLine(
            TFileError{.Code = TFileErrorCode::CannotSave, .Path = out, .Reason = std::move(*refusal)}));
        return 1;
    }
    const std::optional<FileIdentity> input = IdentityOf(in);
    if (input && IdentityOf(out) == input) {
        // Both paths go into one arg call, which fills the markers in a single pass, so a "%2"
        // within OUT's own name stays as it is.
        fail(QStringLiteral("Cannot write %1: it is the same file as %2, which convert reads").arg(out, in));
        return 1;
    }
    TQuilloDrawingDB db;
    db.SetInputFile(in.toStdString());
    TFileKind written = fkUnknown;
    try {
        db.LoadFile();
        // Only 0 lets the store decide, and it must be loaded by then; any other number is cast
        // unchecked, so the caller keeps it in range.
        written = kind == 0 ? WriteKindFor(db) : static_cast<TFileKind>(kind);
        if (!KindCanHold(db, written)) {
            fail(QStringLiteral(
                     "Kind %1 cannot hold every entry of %2: kinds 1 and 2 hold only drawings, kind 4 "
                     "only notes")
                     .arg(int(written))
                     .arg(in));
            return 1;
        }
    } catch (const std::exception &error) {
        fail(ErrorLine(error));
        return 1;
    }

    // Reached only with a loaded store and a kind that can hold it. What saveModel returns becomes
    // the verb's exit status.
    return saveModel(db, written, out);
}

} // namespace

// Reads two arguments without counting them, relying on the 2 and 2 that the table sets for
// convert.
int RunConvert(const CommandCall &call) {
    return convert(call.arguments[0], call.arguments[1], call.kind);
}
