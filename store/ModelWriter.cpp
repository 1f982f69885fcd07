// Writing the store as a model file; see ModelWriter.h and PdbFormat.h.
//
// SYNC: the record layouts here and in ModelReader.cpp must agree field for field.

#include "ModelWriter.h"

#include "QuilloErrors.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

namespace {

constexpr std::size_t MaxDatabaseNameBytes = Pdb::DatabaseNameLength - 1; // and its zero byte

// Unique IDs with 0 or 1 in their upper 12 bits are kept for the handheld's own
// use, so ours start above them. Any start works as long as every record has its
// own ID; a fixed one makes the same document always give the same file.
constexpr std::uint32_t FirstUniqueId = 0x400001;
static_assert(FirstUniqueId + Pdb::MaxRecords <= 0xFFFFFF, "unique IDs are 3 bytes");

// The bytes that get written: the reader ends a name or text at its first zero byte.
std::string_view stored(std::string_view s) {
    return s.substr(0, s.find('\0'));
}

bool hasNameField(TFileKind kind) {
    return kind == fkDrawingModels || kind == fkModels || kind == fkNoteModels;
}

bool holdsDrawings(TFileKind kind) {
    return kind == fkDrawings || kind == fkDrawingModels || kind == fkModels;
}

bool holdsNotes(TFileKind kind) {
    return kind == fkModels || kind == fkNoteModels;
}

bool namesFit(const TQuilloDrawingDB &db) {
    return std::all_of(db.Entries().begin(), db.Entries().end(), [](const auto &item) {
        return stored(item.second.Name).size() <= Pdb::NameFieldLength;
    });
}

std::size_t recordLength(TFileKind kind, const TEntry &entry) {
    switch (kind) {
    case fkDrawings:
        return Pdb::Kind1HeaderLength + stored(entry.Name).size() + 1 + Pdb::PictureBytes;
    case fkDrawingModels:
        return Pdb::NameFieldLength + Pdb::PictureBytes;
    case fkModels:
        return 1 + Pdb::NameFieldLength +
               (entry.IsDrawing() ? Pdb::PictureBytes : stored(entry.Text).size() + 1);
    default: // fkNoteModels
        return Pdb::NameFieldLength + stored(entry.Text).size() + 1;
    }
}

// Collects the file's bytes in a small buffer and hands them to the sink a
// buffer at a time, so that a large file is never held whole in memory.
class Output {
public:
    explicit Output(const TByteSink &sink) : m_sink(sink) { m_buffer.reserve(BufferSize); }
    ~Output() = default;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    std::size_t Size() const { return m_flushed + m_buffer.size(); }
    void Flush() {
        if (!m_buffer.empty())
            m_sink(m_buffer.data(), m_buffer.size());
        m_flushed += m_buffer.size();
        m_buffer.clear();
    }

    void Bytes(std::string_view bytes) {
        Append(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    }
    void Bytes(const TPicture &picture) { Append(picture.data(), picture.size()); }
    void Zeros(std::size_t n) {
        Room(n);
        m_buffer.insert(m_buffer.end(), n, 0);
    }
    void U8(std::uint8_t v) { Append(&v, 1); }
    void U16(std::uint16_t v) { BigEndian(v, 2); }
    void U24(std::uint32_t v) { BigEndian(v, 3); }
    void U32(std::uint32_t v) { BigEndian(v, 4); }

    void ZeroTerminated(std::string_view bytes) {
        Bytes(bytes);
        U8(0);
    }
    // The 16-byte name field: a name of 16 bytes fills it without a zero byte.
    void NameField(std::string_view name) {
        const std::string_view kept = name.substr(0, Pdb::NameFieldLength);
        Bytes(kept);
        Zeros(Pdb::NameFieldLength - kept.size());
    }

private:
    static constexpr std::size_t BufferSize = 1 << 16;

    void Room(std::size_t n) {
        if (m_buffer.size() + n > BufferSize)
            Flush();
    }
    void Append(const std::uint8_t *data, std::size_t n) {
        if (n >= BufferSize) { // a long text goes out as it is
            Flush();
            m_sink(data, n);
            m_flushed += n;
            return;
        }
        Room(n);
        m_buffer.insert(m_buffer.end(), data, data + n);
    }
    void BigEndian(std::uint32_t v, int bytes) {
        std::uint8_t out[4];
        for (int i = 0; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
        Append(out, static_cast<std::size_t>(bytes));
    }

    const TByteSink &m_sink;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_flushed = 0;
};

} // namespace

bool KindCanHold(const TQuilloDrawingDB &db, TFileKind kind) {
    if (FileKinds::CodeOf(kind).empty())
        return false;
    return std::all_of(db.Entries().begin(), db.Entries().end(), [kind](const auto &item) {
        return item.second.IsDrawing() ? holdsDrawings(kind) : holdsNotes(kind);
    });
}

TFileKind WriteKindFor(const TQuilloDrawingDB &db) {
    const TFileKind own = db.FileKind();
    if (!KindCanHold(db, own) || (own == fkDrawingModels && !namesFit(db)))
        return fkModels;
    return own;
}

std::vector<std::string> NamesCutBy(const TQuilloDrawingDB &db, TFileKind kind) {
    std::vector<std::string> cut;
    if (!hasNameField(kind))
        return cut;
    for (const auto &[ordinal, entry] : db.Entries())
        if (stored(entry.Name).size() > Pdb::NameFieldLength)
            cut.emplace_back(stored(entry.Name));
    return cut;
}

void WriteModel(const TQuilloDrawingDB &db, TFileKind kind, std::string_view databaseName,
                std::uint32_t palmSeconds, const TByteSink &sink) {
    const TEntryList &entries = db.Entries();
    const std::size_t n = entries.size();
    if (n > Pdb::MaxRecords)
        throw EWriteError({.Code = TStoreErrorCode::TooManyEntries,
                           .Number = static_cast<long long>(n),
                           .Limit = Pdb::MaxRecords});
    if (FileKinds::CodeOf(kind).empty())
        throw EWriteError({.Code = TStoreErrorCode::UnknownKind, .Kind = kind});
    for (std::size_t i = 0; i < n; ++i) {
        const bool drawing = entries[i].second.IsDrawing();
        if (drawing ? !holdsDrawings(kind) : !holdsNotes(kind))
            throw EWriteError(
                {.Code = drawing ? TStoreErrorCode::DrawingNotHeld : TStoreErrorCode::NoteNotHeld,
                 .Number = static_cast<long long>(i + 1),
                 .Kind = kind});
    }
    const std::string_view name = stored(databaseName).substr(0, MaxDatabaseNameBytes);
    if (name.empty())
        throw EWriteError({.Code = TStoreErrorCode::NoDatabaseName});

    // First pass: where each record starts, so that the record list can point at it.
    std::vector<std::uint32_t> offsets(n);
    std::size_t end = Pdb::FirstRecordOffset(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (end > std::numeric_limits<std::uint32_t>::max())
            throw EWriteError({.Code = TStoreErrorCode::FileTooLarge});
        offsets[i] = static_cast<std::uint32_t>(end);
        end += recordLength(kind, entries[i].second);
    }

    Output out(sink);
    out.Bytes(name);
    out.Zeros(Pdb::DatabaseNameLength - name.size());
    out.U16(0);           // attributes
    out.U16(0);           // version
    out.U32(palmSeconds); // creation date
    out.U32(palmSeconds); // modification date
    out.U32(0);           // last backup date: never
    out.U32(0);           // modification number
    out.U32(0);           // application info block: none
    out.U32(0);           // sort info block: none
    out.Bytes(FileKinds::CodeOf(kind));
    out.U32(FirstUniqueId - 1 + static_cast<std::uint32_t>(n)); // unique ID seed: the last ID handed out
    out.U32(0);                                                 // next record list: none
    out.U16(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        out.U32(offsets[i]);
        out.U8(0); // record attributes: a clean record in no category
        out.U24(FirstUniqueId + static_cast<std::uint32_t>(i));
    }
    out.Zeros(Pdb::RecordListGap);

    // Second pass: the records. SYNC: field order as in TQuilloDrawingDB::LoadFrom.
    const TPicture white{};
    for (std::size_t i = 0; i < n; ++i) {
        assert(out.Size() == offsets[i]);
        const TEntry entry = entries[i].second;
        const int number = entry.ImageNumber;
        const bool drawing = number > 0;
        const TPicture &picture = drawing && static_cast<std::size_t>(number) <= db.DrawingImages().size()
                                      ? db.DrawingImages()[static_cast<std::size_t>(number) - 1]
                                      : white;
        switch (kind) {
        case fkDrawings:
            out.U32(static_cast<std::uint32_t>(entry.HeaderValue));
            out.U8(0); // the zero byte
            out.U8(1); // picture flag: a picture follows
            out.Zeros(Pdb::Kind1HeaderLength - (Pdb::Kind1PictureFlag + 1));
            out.ZeroTerminated(stored(entry.Name));
            out.Bytes(picture);
            break;
        case fkDrawingModels:
            out.NameField(stored(entry.Name));
            out.Bytes(picture);
            break;
        case fkModels:
            out.U8(drawing ? 1 : 0); // item flag
            out.NameField(stored(entry.Name));
            if (drawing)
                out.Bytes(picture);
            else
                out.ZeroTerminated(stored(entry.Text));
            break;
        default: // fkNoteModels
            out.NameField(stored(entry.Name));
            out.ZeroTerminated(stored(entry.Text));
            break;
        }
    }
    out.Flush();
    assert(out.Size() == end);
}

std::vector<std::uint8_t> WriteModel(const TQuilloDrawingDB &db, TFileKind kind,
                                     std::string_view databaseName, std::uint32_t palmSeconds) {
    std::vector<std::uint8_t> bytes;
    WriteModel(db, kind, databaseName, palmSeconds, [&bytes](const std::uint8_t *data, std::size_t size) {
        bytes.insert(bytes.end(), data, data + size);
    });
    return bytes;
}

std::uint32_t PalmSecondsFromUnix(std::int64_t unixSeconds) {
    constexpr std::int64_t From1904To1970 = 2082844800;
    constexpr std::int64_t Latest = std::numeric_limits<std::uint32_t>::max();
    // Clamped before adding, so that no time overflows the sum.
    const std::int64_t since1970 =
        std::clamp<std::int64_t>(unixSeconds, -From1904To1970, Latest - From1904To1970);
    return static_cast<std::uint32_t>(since1970 + From1904To1970);
}
