/*
 * Turns a store error's code and values into one English sentence. The EStoreError constructor
 * calls it to fill what() before it moves the info into its member, so the text is fixed at the
 * throw.
 */
#include "QuilloErrors.h"

namespace {

// Each phrase is a noun with its article, so that it fits both after "Cannot save" and before
// "cannot hold".
const char *describe(TFileKind kind) {
    switch (kind) {
    case fkDrawings:
        return "a drawing database (kind 1)";
    case fkDrawingModels:
        return "a drawing model file (kind 2)";
    case fkModels:
        return "a mixed model file (kind 3)";
    case fkNoteModels:
        return "a note model file (kind 4)";
    default:
        return "a model file of unknown kind";
    }
}

} // namespace

std::string EnglishMessage(const TStoreErrorInfo &error) {
    switch (error.Code) {
    case TStoreErrorCode::CannotOpen:
        return "Cannot open file " + error.Path;
    case TStoreErrorCode::NotAQuilloFile:
        return "Not a Quillo File";
    case TStoreErrorCode::IndexOutOfBounds:
        return "List index out of bounds (" + std::to_string(error.Number) + ")";
    case TStoreErrorCode::CannotReplaceImage:
        return "Unable to Replace Image";
    case TStoreErrorCode::TooManyEntries:
        return "Cannot save " + std::to_string(error.Number) + " entries: a model file holds at most " +
               std::to_string(error.Limit);
    case TStoreErrorCode::UnknownKind:
        // The std::string comes first because two C strings cannot be joined with +.
        return std::string("Cannot save ") + describe(error.Kind);
    case TStoreErrorCode::DrawingNotHeld:
    case TStoreErrorCode::NoteNotHeld:
        // Number 3 with DrawingNotHeld and fkNoteModels gives "Entry 3 is a drawing, which a note
        // model file (kind 4) cannot hold".
        return "Entry " + std::to_string(error.Number) + " is a " +
               (error.Code == TStoreErrorCode::DrawingNotHeld ? "drawing" : "note") + ", which " +
               describe(error.Kind) + " cannot hold";
    case TStoreErrorCode::NoDatabaseName:
        return "Cannot save a model file without a name";
    case TStoreErrorCode::FileTooLarge:
        return "Cannot save: the model file would be larger than 4 GB";
    case TStoreErrorCode::TextsTooLarge:
        return "The names and texts of a document cannot exceed 4 GB";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "Unknown error";
}
