#pragma once
// The errors the store raises. Each carries what went wrong as data: a code
// and the values that go with it. Its message (what()) says the same in
// English; the window words the data in the user's language and quillo-tool
// adds the detail a script's user needs (bridge/ErrorText.h), so that no
// one has to read a message back.

#include "FileKind.h"

#include <stdexcept>
#include <string>
#include <utility>

// What went wrong; the values of TStoreErrorInfo each code uses.
enum class TStoreErrorCode {
    CannotOpen,         // Path; SystemError or FileType when they are known
    NotAQuilloFile,     // Path; HeaderBytes
    IndexOutOfBounds,   // Number: the index
    CannotReplaceImage, // none
    TooManyEntries,     // Number: the entries; Limit: the most a model file holds
    UnknownKind,        // Kind: the kind asked for, which no file is written as
    DrawingNotHeld,     // Number: the entry's place, counted from 1; Kind: the file's
    NoteNotHeld,        // Number: the entry's place, counted from 1; Kind: the file's
    NoDatabaseName,     // none
    FileTooLarge,       // none
    TextsTooLarge,      // none
};

struct TStoreErrorInfo {
    TStoreErrorCode Code = TStoreErrorCode::CannotOpen;
    std::string Path{}; // as the store keeps it, UTF-8; empty for bytes read from memory
    long long Number = 0;
    long long Limit = 0;
    TFileKind Kind = fkUnknown;
    int SystemError = 0;   // the errno of the call that failed, or 0
    unsigned FileType = 0; // the S_IFMT bits of a path that is no regular file, or 0
    // The file's first bytes as far as the header goes, which hold the type
    // and creator unless the file is shorter.
    std::string HeaderBytes{};
};

// The English message of an error, as its what() gives it.
std::string EnglishMessage(const TStoreErrorInfo &error);

// Any error of the store; thrown as it is where no caller tells it apart.
class EStoreError : public std::runtime_error {
public:
    explicit EStoreError(TStoreErrorInfo info)
        : std::runtime_error(EnglishMessage(info)), m_info(std::move(info)) {}

    const TStoreErrorInfo &Info() const { return m_info; }

private:
    TStoreErrorInfo m_info;
};

// A model file that cannot be opened or is not a model file.
class EFOpenError : public EStoreError {
public:
    static EFOpenError CannotOpen(const std::string &path, int systemError = 0, unsigned fileType = 0) {
        return EFOpenError({.Code = TStoreErrorCode::CannotOpen,
                            .Path = path,
                            .SystemError = systemError,
                            .FileType = fileType});
    }
    static EFOpenError NotAQuilloFile(const std::string &path, std::string headerBytes) {
        return EFOpenError(
            {.Code = TStoreErrorCode::NotAQuilloFile, .Path = path, .HeaderBytes = std::move(headerBytes)});
    }

private:
    using EStoreError::EStoreError;
};

// An operation on the current entry while no entry is current, or an index past the entries.
class EListError : public EStoreError {
public:
    explicit EListError(long long index)
        : EStoreError({.Code = TStoreErrorCode::IndexOutOfBounds, .Number = index}) {}
};

// A picture replaced at a position the picture list does not hold.
class EImageListError : public EStoreError {
public:
    EImageListError() : EStoreError({.Code = TStoreErrorCode::CannotReplaceImage}) {}
};

// A store that cannot be written as the model file asked for.
class EWriteError : public EStoreError {
public:
    using EStoreError::EStoreError;
};
