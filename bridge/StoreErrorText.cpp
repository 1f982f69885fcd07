/*
 * Puts a store error into a sentence. WindowText and ToolLine both go through worded, which picks
 * a template by the error's code, has say translate it or leave it in English, and fills in the
 * values. ToolLine then adds the reason for a file that cannot be opened, or replaces the line
 * with one that shows what the header holds.
 */
#include "StoreErrorText.h"

#include "PdbFormat.h"
#include "RegularFiles.h"
#include "StorePaths.h"
#include "TextFiles.h"

#include <QCoreApplication>

#include <string_view>

namespace {

// The context of the texts in the translations.
constexpr char Context[] = "StoreErrorText";

// Window asks the installed translation, English takes the source text as written.
enum class Language { Window, English };

// A text marked for translation, as the language asks.
QString say(const char *text, Language language) {
    // The lookup goes by context and source text together, so the context written in each
    // QT_TRANSLATE_NOOP must equal Context. Without a matching translation, translate gives back
    // the source text.
    return language == Language::Window ? QCoreApplication::translate(Context, text)
                                        : QString::fromLatin1(text);
}

// Returns the source text, only marked for translation; the caller has to pass it through say to
// get it in the right language.
const char *kindPhrase(TFileKind kind) {
    switch (kind) {
    case fkDrawings:
        return QT_TRANSLATE_NOOP("StoreErrorText", "a drawing database (kind 1)");
    case fkDrawingModels:
        return QT_TRANSLATE_NOOP("StoreErrorText", "a drawing model file (kind 2)");
    case fkModels:
        return QT_TRANSLATE_NOOP("StoreErrorText", "a mixed model file (kind 3)");
    case fkNoteModels:
        return QT_TRANSLATE_NOOP("StoreErrorText", "a note model file (kind 4)");
    // Also takes a value outside the four kinds, so the caller never gets a null pointer.
    default:
        return QT_TRANSLATE_NOOP("StoreErrorText", "a model file of unknown kind");
    }
}

// The error's text with its values filled in: each text's blanks are filled
// at once, so that a "%2" in a file name stays as it is.
QString worded(const TStoreErrorInfo &error, Language language) {
    // Binds the language once, so that a sentence and the kind phrase put into it come out in the
    // same one.
    const auto text = [language](const char *source) { return say(source, language); };
    const QString number = QString::number(error.Number);
    switch (error.Code) {
    case TStoreErrorCode::CannotOpen:
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Cannot open file %1"))
            .arg(FromStorePath(error.Path));
    case TStoreErrorCode::NotAQuilloFile:
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Not a Quillo File"));
    case TStoreErrorCode::IndexOutOfBounds:
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "List index out of bounds (%1)")).arg(number);
    case TStoreErrorCode::CannotReplaceImage:
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Unable to Replace Image"));
    case TStoreErrorCode::TooManyEntries:
        return text(QT_TRANSLATE_NOOP("StoreErrorText",
                                      "Cannot save %1 entries: a model file holds at most %2"))
            .arg(number, QString::number(error.Limit));
    case TStoreErrorCode::UnknownKind:
        // For a kind outside the four this reads "Cannot save a model file of unknown kind".
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Cannot save %1")).arg(text(kindPhrase(error.Kind)));
    case TStoreErrorCode::DrawingNotHeld:
        // Number 7 with fkNoteModels gives "Entry 7 is a drawing, which a note model file (kind 4)
        // cannot hold".
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Entry %1 is a drawing, which %2 cannot hold"))
            .arg(number, text(kindPhrase(error.Kind)));
    case TStoreErrorCode::NoteNotHeld:
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Entry %1 is a note, which %2 cannot hold"))
            .arg(number, text(kindPhrase(error.Kind)));
    case TStoreErrorCode::NoDatabaseName:
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Cannot save a model file without a name"));
    case TStoreErrorCode::FileTooLarge:
        return text(
            QT_TRANSLATE_NOOP("StoreErrorText", "Cannot save: the model file would be larger than 4 GB"));
    case TStoreErrorCode::TextsTooLarge:
        return text(
            QT_TRANSLATE_NOOP("StoreErrorText", "The names and texts of a document cannot exceed 4 GB"));
    }
    // Reached by a code that has no case above; its text comes from the store and is not
    // translated.
    return QString::fromStdString(EnglishMessage(error));
}

// Why a file is no model file, from the bytes its header holds.
QString notAModelFileReason(std::string_view header) {
    // The code must be there in full: with the offset 60 and eight characters, a header of 67
    // bytes counts as too short and one of 68 is shown.
    if (header.size() >= Pdb::TypeOffset + Pdb::CodeLength) {
        const std::string_view code = header.substr(Pdb::TypeOffset, Pdb::CodeLength);
        // Both blanks are filled in one call, so a "%1" among the file's own bytes is left alone.
        // Escaping keeps quotes and unprintable bytes from spoiling the quoted text.
        return QStringLiteral("type and creator at offset %1 read \"%2\"")
            .arg(QString::number(Pdb::TypeOffset),
                 EscapedBytes(QByteArrayView(code.data(), qsizetype(code.size()))));
    }
    if (header.empty())
        return QStringLiteral("the file is empty");
    // The inner text is completed first and goes into the outer one as a value, which gives "1
    // byte long" but "2 bytes long".
    return QStringLiteral("the file is only %1 long, too short to hold the type and creator at offset %2")
        .arg(header.size() == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(header.size()),
             QString::number(Pdb::TypeOffset));
}

} // namespace

QString WindowText(const TStoreErrorInfo &error) {
    return worded(error, Language::Window);
}

QString ToolLine(const TStoreErrorInfo &error) {
    const QString line = worded(error, Language::English);
    if (error.Path.empty())
        return line; // no file to say more of
    switch (error.Code) {
    case TStoreErrorCode::CannotOpen: {
        // A system error number wins over a file type, since it tells why the call itself failed;
        // with neither set, the line stands without a reason.
        const QString why = error.SystemError != 0 ? SystemError(error.SystemError)
                            : error.FileType != 0  ? NotRegularReason(static_cast<mode_t>(error.FileType))
                                                   : QString();
        return why.isEmpty() ? line : line + QStringLiteral(": ") + why;
    }
    case TStoreErrorCode::NotAQuilloFile:
        // Replaces the line instead of adding to it, because the text for this code names neither
        // the file nor what was found in it.
        return QStringLiteral("%1 is not a Quillo model file (%2)")
            .arg(FromStorePath(error.Path), notAModelFileReason(error.HeaderBytes));
    default:
        return line;
    }
}
