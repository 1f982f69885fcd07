/*
 * Turns error records into sentences for people, either in the window's language or in plain
 * English for the command-line tool. Each of the three record kinds has its own wording function
 * that switches on the error's code, and the chosen language is handed down through every step. A
 * file error words its reason first and sets it into its own sentence; a reason can in turn wrap a
 * store error, which goes back through the store's wording. The public functions mostly just pick
 * the language, but the tool's line for a store error also adds what the system or the file's
 * header tells. Nothing is kept between calls, so a window text follows the translation installed
 * when it is made.
 */
#include "ErrorText.h"

#include "ExportIndex.h"
#include "ItemNames.h"
#include "PdbFormat.h"
#include "StorePaths.h"
#include "TextFiles.h"

#include <QCoreApplication>
#include <QDir>

#include <cstring>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace {

// Each text keeps the context of the matter it belongs to in the translations:
// the store's errors, reading files, saving them, note files, export indexes,
// the items' files and pictures.
constexpr char StoreContext[] = "StoreErrorText";

// Window looks each text up in the installed translations; English returns the source text itself,
// so the tool's output does not depend on them.
enum class Language { Window, English };

// A text marked for translation, as the language asks.
QString say(const char *context, const char *text, Language language) {
    // translate gives back the source text when it finds no translation, so a missing one shows as
    // English. It reads the source as UTF-8 and the other branch as Latin-1: keep the texts plain
    // ASCII, where both agree.
    return language == Language::Window ? QCoreApplication::translate(context, text)
                                        : QString::fromLatin1(text);
}

QString say(const char *text, Language language) {
    return say(StoreContext, text, language);
}

// The phrase comes back untranslated, and the caller must pass it through say before filling it
// into a sentence. It starts with a small letter and its article because it stands in
// mid-sentence. Kinds other than the four named here get the last phrase.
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
    default:
        return QT_TRANSLATE_NOOP("StoreErrorText", "a model file of unknown kind");
    }
}

// The error's text with its values filled in: each text's blanks are filled
// at once, so that a "%2" in a file name stays as it is.
QString worded(const TStoreErrorInfo &error, Language language) {
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it unchanged;
    // the lookup happens here, when the sentence is made.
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
        // With Number 70000 and Limit 65535 this reads "Cannot save 70000 entries: a model file
        // holds at most 65535".
        return text(QT_TRANSLATE_NOOP("StoreErrorText",
                                      "Cannot save %1 entries: a model file holds at most %2"))
            .arg(number, QString::number(error.Limit));
    case TStoreErrorCode::UnknownKind:
        return text(QT_TRANSLATE_NOOP("StoreErrorText", "Cannot save %1")).arg(text(kindPhrase(error.Kind)));
    case TStoreErrorCode::DrawingNotHeld:
        // Number 3 and kind fkNoteModels give "Entry 3 is a drawing, which a note model file (kind
        // 4) cannot hold". The kind phrase is translated on its own before it goes in.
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
    // Reached only by a code without a case above. The switch has no default, so that a compiler
    // can warn when a new code is left out. This text is English in the window too.
    return QString::fromStdString(EnglishMessage(error));
}

// Why a file is no model file, from the bytes its header holds.
QString notAModelFileReason(std::string_view header) {
    // The header may be shorter than asked for, so its length is checked before substr, which
    // throws when the offset lies past the end and otherwise returns fewer bytes than wanted.
    if (header.size() >= Pdb::TypeOffset + Pdb::CodeLength) {
        const std::string_view code = header.substr(Pdb::TypeOffset, Pdb::CodeLength);
        // Both values go into one arg call: a "%1" among the file's own bytes is then printed and
        // not taken for a blank.
        return QStringLiteral("type and creator at offset %1 read \"%2\"")
            .arg(QString::number(Pdb::TypeOffset),
                 EscapedBytes(QByteArrayView(code.data(), qsizetype(code.size()))));
    }
    if (header.empty())
        return QStringLiteral("the file is empty");
    // The inner arg is finished before the outer one starts, so a header of 12 bytes gives "the
    // file is only 12 bytes long" and one of a single byte "1 byte long". These texts are not
    // marked for translation, as only the tool's line uses them.
    return QStringLiteral("the file is only %1 long, too short to hold the type and creator at offset %2")
        .arg(header.size() == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(header.size()),
             QString::number(Pdb::TypeOffset));
}

// ---- Files ----------------------------------------------------------------

constexpr char ReadingContext[] = "RegularFiles";
// Each context constant must equal the literal written in the QT_TRANSLATE_NOOP calls used with
// it: the translation tools read the literal, while say looks up by the constant. If they differ,
// the window shows the English text.
constexpr char SavingContext[] = "AtomicSave";
constexpr char NoteContext[] = "TextFiles";
constexpr char IndexContext[] = "ExportIndex";
constexpr char ItemsContext[] = "ItemFiles";
constexpr char PictureContext[] = "PictureDecode";

// What a file of this mode is, in words, when it is not a regular file.
const char *notRegularPhrase(unsigned fileType) {
    // The number holds the file type bits of a stat mode, cast back so that the S_IS macros can
    // test it. A value that matches none of them, 0 included, ends as "a special file".
    const auto mode = static_cast<mode_t>(fileType);
    if (S_ISDIR(mode))
        return QT_TRANSLATE_NOOP("RegularFiles", "a folder");
    if (S_ISFIFO(mode))
        return QT_TRANSLATE_NOOP("RegularFiles", "a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QT_TRANSLATE_NOOP("RegularFiles", "a device");
    if (S_ISSOCK(mode))
        return QT_TRANSLATE_NOOP("RegularFiles", "a socket");
    return QT_TRANSLATE_NOOP("RegularFiles", "a special file");
}

// The mask keeps the low eight bits, so a byte that arrived as a negative number still prints
// right: -61 gives 0xC3. Small values are padded to two digits, 10 giving 0x0A, and only the
// digits are put in capitals, not the x.
QString hexByte(qint64 byte) {
    return QStringLiteral("0x%1").arg(QString::number(byte & 0xFF, 16).toUpper().rightJustified(2, u'0'));
}

// "the picture is W x H pixels, " and why that is too large.
QString pictureTooLarge(const TFileReason &reason, const char *why, Language language) {
    // Chained arg calls are fine here because the first two values are numbers and cannot bring in
    // a "%" of their own. 40000 by 30000 gives "the picture is 40000 x 30000 pixels, more than is
    // decoded at once".
    return say(PictureContext, QT_TRANSLATE_NOOP("PictureDecode", "the picture is %1 x %2 pixels, %3"),
               language)
        .arg(reason.Number)
        .arg(reason.Other)
        .arg(say(PictureContext, why, language));
}

// Gives a clause without the file's name, to be set after a colon or after the path by the wording
// of a file error. What Number, Other and Limit mean depends on the code, so each case must match
// the place that fills them in.
QString worded(const TFileReason &reason, Language language) {
    using Code = TFileReasonCode;
    const auto text = [language](const char *context, const char *source) {
        return say(context, source, language);
    };
    switch (reason.Code) {
    case Code::System:
        // The system's own wording, which the language asked for does not change.
        return SystemError(reason.SystemError);
    case Code::Reported:
        return reason.Detail;
    case Code::IsLink:
        return text(ReadingContext, QT_TRANSLATE_NOOP("RegularFiles", "it is a link"));
    case Code::NotRegular:
        return text(ReadingContext, QT_TRANSLATE_NOOP("RegularFiles", "it is %1, not a regular file"))
            .arg(text(ReadingContext, notRegularPhrase(reason.FileType)));
    case Code::TooLarge:
        return text(ReadingContext,
                    QT_TRANSLATE_NOOP("RegularFiles", "it takes %1 bytes; at most %2 are read"))
            .arg(reason.Number)
            .arg(reason.Limit);
    case Code::NoMemoryToRead:
        return text(ReadingContext,
                    QT_TRANSLATE_NOOP("RegularFiles", "there is not enough memory to read its %1 bytes"))
            .arg(reason.Number);
    case Code::NotReplaced:
        // Two contexts meet here: the sentence belongs to saving, but its phrase is marked under
        // reading files and must be looked up there.
        return text(SavingContext,
                    QT_TRANSLATE_NOOP("AtomicSave", "it is %1, not a regular file, and is left as it is"))
            .arg(text(ReadingContext, notRegularPhrase(reason.FileType)));
    case Code::ShortWrite:
        // Number is what reached the file and Limit what was handed over for it, as SaveAtomically
        // sets them: 4096 and 10000 read "only 4096 of 10000 bytes could be written".
        return text(SavingContext,
                    QT_TRANSLATE_NOOP("AtomicSave",
                                      "only %1 of %2 bytes could be written; the disk may be full"))
            .arg(reason.Number)
            .arg(reason.Limit);
    case Code::FolderNotSynced:
        // SaveAtomically reports this after the new file has taken the old one's place, so the
        // sentence says that first; the old contents are gone.
        return text(SavingContext,
                    QT_TRANSLATE_NOOP(
                        "AtomicSave",
                        "the file was replaced, but its folder could not be written to the disk: %1"))
            .arg(SystemError(reason.SystemError));
    case Code::Store:
        // The tool's version may add the system's reason or the header's bytes. That path can come
        // back here for a file that is not regular, but not for another store error, so the calls
        // end.
        return language == Language::Window ? WindowText(reason.Store) : ToolLine(reason.Store);

    case Code::NulInNote:
        return text(NoteContext,
                    QT_TRANSLATE_NOOP("TextFiles",
                                      "a NUL character at byte offset %1, where a note would end"))
            .arg(reason.Number);
    case Code::NotUtf8:
        // The fields are filled in the opposite order to their names: Other is the offending byte
        // and Number its offset. 233 and 17 give "byte 0xE9 at byte offset 17".
        return text(NoteContext, QT_TRANSLATE_NOOP("TextFiles", "not UTF-8 text: byte %1 at byte offset %2"))
            .arg(hexByte(reason.Other))
            .arg(reason.Number);
    case Code::Utf16CutOff:
        return text(NoteContext, QT_TRANSLATE_NOOP(
                                     "TextFiles", "UTF-16 text cut off inside a character at byte offset %1"))
            .arg(reason.Number);
    case Code::Utf16HalfCharacter:
        return text(NoteContext,
                    QT_TRANSLATE_NOOP("TextFiles", "not UTF-16 text: half a character at byte offset %1"))
            .arg(reason.Number);

    case Code::NotAnIndex:
        // The index reasons start with a verb, because the file error puts the index's path in
        // front of them as the subject. A new one must read on from a path in the same way.
        return text(IndexContext, QT_TRANSLATE_NOOP("ExportIndex", "is not an index written by export"));
    case Code::IndexTooMany:
        // Other counts the items besides those in the index. An index of 65000 items fits a limit
        // of 65535 by itself but not with 1000 others, so the longer sentence names both numbers.
        if (reason.Other == 0)
            return text(IndexContext,
                        QT_TRANSLATE_NOOP("ExportIndex",
                                          "lists %1 items, more than the %2 a model file holds"))
                .arg(reason.Number)
                .arg(reason.Limit);
        return text(IndexContext,
                    QT_TRANSLATE_NOOP("ExportIndex",
                                      "lists %1 items; with the others given or already there (%2) that is "
                                      "more than the %3 a model file holds"))
            .arg(reason.Number)
            .arg(reason.Other)
            .arg(reason.Limit);
    case Code::IndexItemNotAFile:
        return text(IndexContext,
                    QT_TRANSLATE_NOOP(
                        "ExportIndex",
                        "lists an item that is not a drawing or note file in its folder: \"%1\""))
            .arg(NameInMessage(reason.Name));
    case Code::IndexNameWithNul:
        return text(IndexContext,
                    QT_TRANSLATE_NOOP("ExportIndex",
                                      "gives %1 a name with a NUL character, where the name would end"))
            .arg(NameInMessage(reason.Name));
    case Code::IndexTextWithNul:
        return text(IndexContext,
                    QT_TRANSLATE_NOOP("ExportIndex",
                                      "gives %1 a text with a NUL character, where the note would end"))
            .arg(NameInMessage(reason.Name));

    case Code::PictureNoBytes:
        return text(PictureContext, QT_TRANSLATE_NOOP("PictureDecode", "the picture holds no bytes"));
    case Code::PictureTooManyBytes:
        return text(PictureContext,
                    QT_TRANSLATE_NOOP("PictureDecode", "the picture takes %1 bytes; at most %2 are read"))
            .arg(reason.Number)
            .arg(reason.Limit);
    case Code::NotAPicture:
        return text(
            PictureContext,
            QT_TRANSLATE_NOOP("PictureDecode", "the bytes are not a picture in a format this program reads"));
    case Code::FormatNotRead:
        return text(PictureContext, QT_TRANSLATE_NOOP("PictureDecode", "pictures in %1 format are not read"))
            .arg(reason.Name);
    case Code::PictureEmpty:
        return text(PictureContext, QT_TRANSLATE_NOOP("PictureDecode", "the picture is empty"));
    case Code::PictureBeyondDecodeLimit:
        return pictureTooLarge(reason, QT_TRANSLATE_NOOP("PictureDecode", "more than is decoded at once"),
                               language);
    case Code::PictureSideBeyondDecodeLimit:
        return pictureTooLarge(
            reason, QT_TRANSLATE_NOOP("PictureDecode", "longer on a side than is decoded at once"), language);
    case Code::PngTooWide:
        return pictureTooLarge(
            reason, QT_TRANSLATE_NOOP("PictureDecode", "wider than a PNG of this colour depth may be"),
            language);
    case Code::InterlacedPngTooLarge:
        return pictureTooLarge(
            reason,
            QT_TRANSLATE_NOOP("PictureDecode",
                              "too large for an interlaced PNG; save it without interlacing"),
            language);
    case Code::PngUnreadable:
        return text(PictureContext, QT_TRANSLATE_NOOP("PictureDecode", "the PNG cannot be read (%1)"))
            .arg(reason.Detail);
    case Code::PictureUnreadable:
        // The format's name is shown in capitals, "jpeg" as "JPEG". Name and detail are filled in
        // together, so a "%2" inside either stays as it is.
        return text(PictureContext, QT_TRANSLATE_NOOP("PictureDecode", "the %1 picture cannot be read (%2)"))
            .arg(reason.Name.toUpper(), reason.Detail);
    }
    // For a code without a case above; the text is empty when no detail was given.
    return reason.Detail;
}

QString worded(const TFileError &error, Language language) {
    using Code = TFileErrorCode;
    const auto text = [language](const char *source) { return say(ItemsContext, source, language); };
    const QString &path = error.Path;
    // Worded before the switch for every code, though several sentences below do not use it.
    const QString why = worded(error.Reason, language);
    switch (error.Code) {
    case Code::CannotRead:
        // One arg call for both values: with two in a row, a file named "a%2.png" would have the
        // reason put into its name.
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot read %1: %2")).arg(path, why);
    case Code::CannotReadPicture:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot read %1 as a picture: %2")).arg(path, why);
    case Code::CannotReadNote:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot read %1 as a note: %2")).arg(path, why);
    case Code::NoMemoryForFile:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot read %1: there is not enough memory for it"))
            .arg(path);
    case Code::LinkOutOfFolder:
        return text(QT_TRANSLATE_NOOP(
                        "ItemFiles",
                        "%1 is a link leading outside its folder; only files in the folder are read"))
            .arg(path);
    case Code::FolderWithoutIndex:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "%1 is a folder without the %2 that export writes"))
            .arg(path, ExportIndexFileName());
    case Code::IndexRefused:
        // Only joins the path and the reason's clause, which is already in the right language, so
        // there is nothing here to translate.
        return QStringLiteral("%1 %2").arg(path, why);
    case Code::TooManyFiles:
        // Other is the number of items already in the document. 100 files with 65500 items there
        // make 65600, over a limit of 65535, though 100 alone would fit.
        if (error.Other == 0)
            return text(QT_TRANSLATE_NOOP("ItemFiles",
                                          "%1 files are given, more than the %2 items a model file holds"))
                .arg(error.Number)
                .arg(error.Limit);
        return text(QT_TRANSLATE_NOOP("ItemFiles",
                                      "%1 files are given; with the items already there (%2) that "
                                      "is more than the %3 a model file holds"))
            .arg(error.Number)
            .arg(error.Other)
            .arg(error.Limit);
    case Code::NulInFileName:
        // This path contains a NUL character, so it goes through NameInMessage, unlike the plain
        // paths in the other cases.
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot read %1: a file name ends at its NUL character"))
            .arg(NameInMessage(path));
    case Code::NotAPlainFile:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "%1 is not a plain file; it is not replaced")).arg(path);
    case Code::IsTheModelFile:
        return text(QT_TRANSLATE_NOOP(
                        "ItemFiles",
                        "%1 is the model file itself; export never writes over the file it reads"))
            .arg(path);
    case Code::AlreadyExists:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "%1 already exists")).arg(path);
    case Code::CannotMakeFolder:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot make the folder %1: %2")).arg(path, why);
    case Code::CannotReplace:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot replace %1: %2")).arg(path, why);
    case Code::CannotWrite:
        return text(QT_TRANSLATE_NOOP("ItemFiles", "Cannot write %1: %2")).arg(path, why);
    case Code::CannotSave:
        // The tool says of every file it does not write that it cannot write it.
        if (language == Language::English)
            return QStringLiteral("Cannot write %1: %2").arg(path, why);
        // Only the window gets here. The text is marked under saving, not under the items' files,
        // so it needs its own context instead of the shortcut above, and the path is shown with
        // the system's separators.
        return say(SavingContext, QT_TRANSLATE_NOOP("AtomicSave", "Cannot save %1: %2"), language)
            .arg(QDir::toNativeSeparators(path), why);
    }
    return why;
}

} // namespace

// The sentence alone: the system's reason and the header's bytes are added only in the tool's
// line.
QString WindowText(const TStoreErrorInfo &error) {
    return worded(error, Language::Window);
}

// Starts from the same sentence as the window, in English, and says more only when the error names
// a file and its code has more to tell.
QString ToolLine(const TStoreErrorInfo &error) {
    const QString line = worded(error, Language::English);
    if (error.Path.empty())
        return line; // no file to say more of
    switch (error.Code) {
    case TStoreErrorCode::CannotOpen: {
        // The system's error number comes first, then the file's type; when both are 0 no reason
        // is known. A named pipe gives "it is a named pipe, not a regular file" after the colon.
        const QString why =
            error.SystemError != 0 ? SystemError(error.SystemError)
            : error.FileType != 0
                ? ToolLine(TFileReason{.Code = TFileReasonCode::NotRegular, .FileType = error.FileType})
                : QString();
        // Without a reason the sentence stays as it is, so it does not end in a bare colon.
        return why.isEmpty() ? line : line + QStringLiteral(": ") + why;
    }
    case TStoreErrorCode::NotAQuilloFile:
        // Replaces the sentence instead of adding to it, since the general one does not name the
        // file.
        return QStringLiteral("%1 is not a Quillo model file (%2)")
            .arg(FromStorePath(error.Path), notAModelFileReason(error.HeaderBytes));
    default:
        return line;
    }
}

QString WindowText(const TFileReason &reason) {
    return worded(reason, Language::Window);
}

QString ToolLine(const TFileReason &reason) {
    return worded(reason, Language::English);
}

QString WindowText(const TFileError &error) {
    return worded(error, Language::Window);
}

QString ToolLine(const TFileError &error) {
    return worded(error, Language::English);
}

// strerror answers in the encoding of the C locale, hence the conversion from local 8-bit. Its
// buffer may be reused by a later call, so the text is copied at once. Pass a saved errno, as
// calls in between can change it.
QString SystemError(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// The base class is initialised before the member, so the line is made from error while it is
// still whole, and only then is error moved. what() therefore holds the tool's English line in
// UTF-8, while the record is kept beside it.
EFileError::EFileError(TFileError error)
    : std::runtime_error(ToolLine(error).toStdString()), m_info(std::move(error)) {}
