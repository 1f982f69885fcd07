#pragma once
// A model file's records as the reader meets them, for whoever wants them.
//
// There is one reader (ModelReader.cpp) and it hands every record on to a
// TModelRecordSink as it reads it. The store is one such sink: it keeps the
// entries and pictures (TQuilloDrawingDB::LoadFrom). quillo-tool's info and
// dump are others: they count the records or write them out as they come, so
// that they need no memory for a large file's pictures. Whatever the sink,
// the same records are found, by the same rules, with the same shortfall.

#include "FileKind.h"
#include "Picture.h"
#include "QuilloCmp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TByteSource;

class TModelRecordSink {
public:
    virtual ~TModelRecordSink() = default;

    // The file's kind, once its header is read: fkUnknown too, just before the
    // reader throws "Not a Quillo File".
    virtual void KindRead(TFileKind kind) = 0;
    // Before the first record: how many records the file's count promises and
    // how many bytes follow the record list (a hint for room to make).
    virtual void RecordsAhead(std::size_t count, std::size_t bytesLeft) = 0;
    // A piece of the current record's name, then of its text, in file order.
    virtual void RecordBytes(std::string_view piece) = 0;
    // Where the current record's picture goes, or nullptr to pass over it.
    // The reader fills the room it is given whole; bytes past the end of the
    // file stay as they were (white, in fresh room).
    virtual TPicture *PictureRoom() = 0;
    // The current record is an entry. Of the bytes handed on since the last
    // entry or drop, the first nameLength are its name and the rest its text.
    // picture is its picture's number among this file's pictures (from 1), or
    // 0 for a note; complete is false when the file ends inside the record.
    virtual void RecordEntry(std::uint32_t ordinal, std::int32_t headerValue, std::size_t nameLength,
                             std::int32_t picture, bool complete) = 0;
    // The current record is no entry (a drawing database record without a
    // picture): its bytes handed on are to be forgotten.
    virtual void RecordDropped() = 0;
};

// Reads a model file from in (standing at its start) and hands its records to
// sink. Returns what the file lacked. Throws EFOpenError "Cannot open file
// <path>" when the bytes cannot be read and "Not a Quillo File" when they are
// not a model file; an exception from sink passes on.
TLoadShortfall ReadModelRecords(TByteSource &in, const std::string &path, TModelRecordSink &sink);

// A model file opened for reading. Only a regular file is opened: a named pipe
// or a device could block the program for ever, or never end.
class TModelFile {
public:
    // Throws EFOpenError "Cannot open file <path>".
    explicit TModelFile(const std::string &path);
    ~TModelFile();
    TModelFile(const TModelFile &) = delete;
    TModelFile &operator=(const TModelFile &) = delete;

    // The file's bytes from its start, read in chunks; each call starts anew,
    // so that one opened file can be read more than once.
    TByteSource Bytes();
    // ReadModelRecords on Bytes().
    TLoadShortfall Read(TModelRecordSink &sink);

private:
    std::string m_path;
    int m_fd = -1;
    std::size_t m_size = 0;
};
