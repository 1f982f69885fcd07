#pragma once
// Why a file from outside was not read, or a file not written, as data: a code
// and the values that go with it, as the store's errors carry theirs
// (QuilloErrors.h). ErrorText.h words them: the window's text in the user's
// language, and quillo-tool's line in English. No one reads the words back.

#include "QuilloErrors.h"

#include <QFileDevice>
#include <QString>
#include <QtGlobal>

#include <stdexcept>

// Why a file could not be read or written, or its bytes could not be taken as
// a note, an export index or a picture: said after the file's name. The values
// of TFileReason each code uses are named beside it.
enum class TFileReasonCode {
    // Reading and saving files
    System,          // SystemError: the errno of the call that failed
    Reported,        // Detail: the words Qt's file classes, a library or an exception gave, without an errno
    IsLink,          // none: a link where only a file is read
    NotRegular,      // FileType: the S_IFMT bits of what is there
    TooLarge,        // Number: the file's bytes; Limit: the most that are read
    NoMemoryToRead,  // Number: the file's bytes
    NotReplaced,     // FileType: what a save would have put a file in the place of
    ShortWrite,      // Number: the bytes written; Limit: the bytes to be written
    FolderNotSynced, // SystemError: why the saved file's folder is not on the disk
    Store,           // Store: the document cannot be written as the model file asked for
    // A note file's text
    NulInNote,          // Number: the byte offset
    NotUtf8,            // Number: the byte offset; Other: the byte
    Utf16CutOff,        // Number: the byte offset
    Utf16HalfCharacter, // Number: the byte offset
    // An export folder's index.json
    NotAnIndex,        // none
    IndexTooMany,      // Number: the items it lists; Other: the items besides (0: none); Limit
    IndexItemNotAFile, // Name: the file it lists
    IndexNameWithNul,  // Name: the file whose name holds a NUL
    IndexTextWithNul,  // Name: the file whose text holds a NUL
    // A picture's bytes
    PictureNoBytes,               // none
    PictureTooManyBytes,          // Number: the bytes; Limit: the most that are read
    NotAPicture,                  // none: no format read here knows the bytes
    FormatNotRead,                // Name: the format the bytes are in
    PictureEmpty,                 // none
    PictureBeyondDecodeLimit,     // Number: the width; Other: the height
    PictureSideBeyondDecodeLimit, // Number: the width; Other: the height
    PngTooWide,                   // Number: the width; Other: the height
    InterlacedPngTooLarge,        // Number: the width; Other: the height
    PngUnreadable,                // Detail: libpng's words
    PictureUnreadable,            // Name: the format; Detail: the reader's words
};

struct TFileReason {
    TFileReasonCode Code = TFileReasonCode::System;
    int SystemError = 0;
    unsigned FileType = 0;
    qint64 Number = 0;
    qint64 Other = 0;
    qint64 Limit = 0;
    QString Name{};          // a name as the file gave it, or a picture's format
    QString Detail{};        // words from outside the program, shown as they came
    TStoreErrorInfo Store{}; // for TFileReasonCode::Store
};

// Why a system call failed: its errno.
inline TFileReason SystemReason(int errorNumber) {
    return {.Code = TFileReasonCode::System, .SystemError = errorNumber};
}

// Why one of Qt's file classes failed, in its words: it keeps no errno.
inline TFileReason ReportedBy(const QFileDevice &file) {
    return {.Code = TFileReasonCode::Reported, .Detail = file.errorString()};
}

// What went wrong with which file; the values of TFileError each code uses.
enum class TFileErrorCode {
    CannotRead,         // Path; Reason
    CannotReadPicture,  // Path; Reason: a picture's
    CannotReadNote,     // Path; Reason: a note file's
    NoMemoryForFile,    // Path
    LinkOutOfFolder,    // Path: a link an export folder holds, leading out of it
    FolderWithoutIndex, // Path: the folder
    IndexRefused,       // Path: the index's; Reason: an index's
    TooManyFiles,       // Number: the files given; Other: the items there already (0: none); Limit
    NulInFileName,      // Path
    NotAPlainFile,      // Path: what export would have replaced
    IsTheModelFile,     // Path: the file export reads, where it would have written
    AlreadyExists,      // Path
    CannotMakeFolder,   // Path; Reason
    CannotReplace,      // Path; Reason
    CannotWrite,        // Path; Reason
    CannotSave,         // Path; Reason: a document or an item saved as one file
};

struct TFileError {
    TFileErrorCode Code = TFileErrorCode::CannotRead;
    QString Path{};
    TFileReason Reason{};
    qint64 Number = 0;
    qint64 Other = 0;
    qint64 Limit = 0;
};

// A file that could not be read or written, raised to the command's caller,
// which shows it (the window's ErrorMessage, quillo-tool's ErrorLine). what()
// says it in English.
class EFileError : public std::runtime_error {
public:
    explicit EFileError(TFileError error);

    const TFileError &Info() const { return m_info; }

private:
    TFileError m_info;
};
