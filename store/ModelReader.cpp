// Reading a model file: the one reader, which hands each record on as it reads
// it (ModelRecords.h), and the store's load, which keeps what it is handed.
//
// The file is read forward once, in chunks (ByteSource.h): names and texts go
// straight into the entry list's bytes and pictures straight into their place
// in DrawingImages, so that a load costs the memory the store keeps and little
// more; a sink that keeps nothing (quillo-tool info) costs a chunk. A record cut short by the end of the file
// keeps what is present: a name or text up to the end (its last byte included), a picture whose missing bytes
// are white. A record the count promises but the file does not hold at all is not added. Both are counted
// (LoadShortfall), so that the user can be told. A load that fails part way leaves the store as it was.
//
// Only a regular file is read: a named pipe or a device could block the
// program for ever, or never end.
//
// The records are read from the end of the record list on, one after another.
// A file that declares an application info block or a sort info block (as
// desktop PDB tools and the handheld's backups write) has that block first;
// its records begin where the record list puts the first one.
//
// SYNC: the record layouts here and in the writer must agree (PdbFormat.h);
// both take the kinds' codes from FileKind.h.

#include "QuilloCmp.h"

#include "ByteSource.h"
#include "HugePages.h"
#include "ModelRecords.h"
#include "PdbFormat.h"
#include "QuilloErrors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::int32_t bigEndian32(const std::uint8_t *b) {
    const std::uint32_t u = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                            (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
    return static_cast<std::int32_t>(u);
}

TFileKind kindOf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Pdb::TypeOffset + Pdb::CodeLength)
        return fkUnknown;
    return FileKinds::KindOf(
        std::string_view(reinterpret_cast<const char *>(bytes.data() + Pdb::TypeOffset), Pdb::CodeLength));
}

std::uint32_t bigEndianU32(const std::uint8_t *b) {
    return static_cast<std::uint32_t>(bigEndian32(b));
}

// Hands a name field on: the bytes before its first zero byte, or all of them.
// Returns the name's length; complete is cleared when the file ends inside the field.
std::size_t readNameField(TByteSource &in, TModelRecordSink &sink, bool &complete) {
    std::array<std::uint8_t, Pdb::NameFieldLength> field{};
    if (in.Read(field) < field.size())
        complete = false;
    const auto length =
        static_cast<std::size_t>(std::find(field.begin(), field.end(), std::uint8_t{0}) - field.begin());
    sink.RecordBytes(std::string_view(reinterpret_cast<const char *>(field.data()), length));
    return length;
}

// Hands a zero-terminated field on. Returns its length; complete is cleared
// when the file ends before the zero byte.
std::size_t readZeroTerminated(TByteSource &in, TModelRecordSink &sink, bool &complete) {
    std::size_t length = 0;
    if (!in.ZeroTerminated([&sink, &length](std::string_view piece) {
            length += piece.size();
            sink.RecordBytes(piece);
        }))
        complete = false;
    return length;
}

struct TKind1Header {
    std::int32_t value = 0;
    bool hasPicture = false;
    bool complete = true;
};

// A record header may be preceded by one stray byte; a header whose zero byte
// is not zero, or whose picture flag is neither 0 nor 1, is taken to start one
// byte later. This is tried once, and the second reading stands.
TKind1Header readKind1Header(TByteSource &in) {
    const std::span<const std::uint8_t> ahead = in.Peek(Pdb::Kind1HeaderLength + 1);
    std::array<std::uint8_t, Pdb::Kind1HeaderLength> header{};
    std::size_t taken = std::min(ahead.size(), header.size());
    std::copy_n(ahead.begin(), taken, header.begin());
    bool complete = taken == header.size();
    if (header[Pdb::Kind1ZeroByte] != 0 || header[Pdb::Kind1PictureFlag] > 1) {
        header.fill(0);
        const auto later = ahead.subspan(std::min<std::size_t>(1, ahead.size()));
        std::copy_n(later.begin(), std::min(later.size(), header.size()), header.begin());
        taken = ahead.size();
        complete = later.size() >= header.size();
    }
    in.Skip(taken);
    return {bigEndian32(header.data()), header[Pdb::Kind1PictureFlag] != 0, complete};
}

// Reads the record list (the reader stands at its start) and moves to where
// the first record's data begins: right after the list, or, in a file with an
// application info or sort info block, where the list says, when that lies
// after the list. A first record that lies beyond the end of the file leaves
// every record missing, and so reported; the same whether the file's size is
// known beforehand or not.
void skipToFirstRecord(TByteSource &in, const std::array<std::uint8_t, Pdb::HeaderLength> &header,
                       std::size_t count) {
    const std::size_t afterList = Pdb::FirstRecordOffset(count);
    const bool hasBlock = bigEndianU32(header.data() + Pdb::AppInfoOffset) != 0 ||
                          bigEndianU32(header.data() + Pdb::SortInfoOffset) != 0;
    std::size_t start = afterList;
    if (hasBlock && count > 0) {
        const std::span<const std::uint8_t> entry = in.Peek(Pdb::RecordListEntryLength);
        if (entry.size() == Pdb::RecordListEntryLength) {
            const std::size_t listed = bigEndianU32(entry.data());
            const std::size_t listEnd = Pdb::HeaderLength + Pdb::RecordListEntryLength * count;
            if (listed >= listEnd)
                start = listed;
        }
    }
    in.Skip(start - in.Position());
}

// Room reserved up front for names and texts is bounded: a file's size says
// how much it may hold, not how much it does (a sparse file of gigabytes can
// hold one short note). Beyond this the entry list grows as it is filled.
constexpr std::size_t MaxReservedTextBytes = std::size_t{64} << 20;

// Room for pictures beyond the file's: the first drawing added to a large
// document would otherwise copy every picture into a larger block (half a
// second at 65 535 drawings). Room that is never written takes no memory.
constexpr std::size_t PictureHeadroom(std::size_t pictures) {
    return pictures / 16 + 1;
}

// Up to out.size() bytes, fewer only at the end of the file or on an error.
std::size_t readFully(int fd, std::span<std::uint8_t> out, int &error) {
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// The store as a sink: names and texts go into the entry list's pending bytes,
// pictures into fresh room at the end of DrawingImages. RollBack undoes what
// a failed load added.
class TStoreRecords final : public TModelRecordSink {
public:
    TStoreRecords(TQuilloDrawingDB &db, TEntryList &entries, std::vector<TPicture> &pictures)
        : m_db(db), m_entries(entries), m_pictures(pictures), m_kindBefore(db.FileKind()),
          m_entriesBefore(entries.Mark()), m_picturesBefore(pictures.size()) {}

    void KindRead(TFileKind kind) override {
        m_kind = kind;
        m_db.SetFileKind(kind);
    }

    // Room for what the file can hold, reserved up front so that nothing is
    // copied while a large file is read: at most one record per byte left, at
    // most as many name and text bytes as bytes left, and a picture per 2800.
    void RecordsAhead(std::size_t count, std::size_t left) override {
        m_reading = true;
        const std::size_t records = std::min(count, left);
        m_entries.Reserve(records,
                          std::min(MaxReservedTextBytes, m_kind == fkDrawingModels
                                                             ? std::min(left, records * Pdb::NameFieldLength)
                                                             : left));
        if (m_kind != fkNoteModels) {
            const std::size_t before = m_pictures.capacity();
            const std::size_t pictures = std::min(records, left / Pdb::PictureBytes + 1);
            m_pictures.reserve(m_pictures.size() + pictures + PictureHeadroom(pictures));
            // Fresh room for many pictures is filled at once, front to back.
            if (m_pictures.capacity() != before)
                AdviseHugePages(m_pictures.data() + m_pictures.size(),
                                (m_pictures.capacity() - m_pictures.size()) * sizeof(TPicture));
        }
    }

    void RecordBytes(std::string_view piece) override { m_entries.AddPendingBytes(piece); }

    TPicture *PictureRoom() override { return &m_pictures.emplace_back(); } // white where the file ends early

    void RecordEntry(std::uint32_t ordinal, std::int32_t headerValue, std::size_t nameLength,
                     std::int32_t picture, bool) override {
        const std::int32_t imageNumber =
            picture > 0 ? static_cast<std::int32_t>(m_picturesBefore + static_cast<std::size_t>(picture)) : 0;
        m_entries.AppendPending(ordinal, headerValue, nameLength, imageNumber);
    }

    void RecordDropped() override { m_entries.DropPending(); }

    // A load that failed while reading records leaves the store as it was; one
    // that failed on the header keeps the kind it found (fkUnknown for a file
    // that is no model file).
    void RollBack() {
        if (!m_reading)
            return;
        m_entries.RollBack(m_entriesBefore);
        m_pictures.resize(m_picturesBefore);
        m_db.SetFileKind(m_kindBefore);
    }

private:
    TQuilloDrawingDB &m_db;
    TEntryList &m_entries;
    std::vector<TPicture> &m_pictures;
    const TFileKind m_kindBefore;
    const TEntryList::TMark m_entriesBefore;
    const std::size_t m_picturesBefore;
    TFileKind m_kind = fkUnknown;
    bool m_reading = false;
};

} // namespace

TLoadShortfall ReadModelRecords(TByteSource &in, const std::string &path, TModelRecordSink &sink) {
    std::array<std::uint8_t, Pdb::HeaderLength> header{};
    const std::size_t headerBytes = in.Read(header);
    if (in.Failed())
        throw EFOpenError::CannotOpen(path, in.Error());
    const TFileKind kind = kindOf(std::span(header).first(headerBytes));
    sink.KindRead(kind);
    if (kind == fkUnknown)
        throw EFOpenError::NotAQuilloFile(
            path, std::string(reinterpret_cast<const char *>(header.data()), headerBytes));

    const std::size_t count =
        (std::size_t{header[Pdb::RecordCountOffset]} << 8) | header[Pdb::RecordCountOffset + 1];
    skipToFirstRecord(in, header, count);
    sink.RecordsAhead(count, in.RemainingHint());

    TLoadShortfall shortfall;
    std::size_t record = 1;
    std::int32_t pictures = 0;
    for (; record <= count && !in.AtEnd(); ++record) {
        std::int32_t headerValue = 0;
        bool hasPicture = false;
        bool complete = true;
        std::size_t nameLength = 0;
        switch (kind) {
        case fkDrawings: {
            const TKind1Header recordHeader = readKind1Header(in);
            headerValue = recordHeader.value;
            hasPicture = recordHeader.hasPicture;
            complete = recordHeader.complete;
            nameLength = readZeroTerminated(in, sink, complete);
            break;
        }
        case fkDrawingModels:
            hasPicture = true;
            nameLength = readNameField(in, sink, complete);
            break;
        case fkModels:
            hasPicture = in.Byte() == 1;
            nameLength = readNameField(in, sink, complete);
            break;
        default: // fkNoteModels
            nameLength = readNameField(in, sink, complete);
            break;
        }

        std::int32_t picture = 0;
        if (hasPicture) {
            TPicture *room = sink.PictureRoom();
            if ((room ? in.Read(*room) : in.Skip(Pdb::PictureBytes)) < Pdb::PictureBytes)
                complete = false;
            picture = ++pictures;
        } else if (kind == fkDrawings) {
            sink.RecordDropped(); // a drawing database record without a picture is dropped
            continue;
        } else {
            readZeroTerminated(in, sink, complete);
        }
        sink.RecordEntry(static_cast<std::uint32_t>(record), headerValue, nameLength, picture, complete);
        if (!complete)
            ++shortfall.Incomplete;
    }
    shortfall.Missing = count + 1 - record;
    if (in.Failed())
        throw EFOpenError::CannotOpen(path, in.Error());
    return shortfall;
}

TModelFile::TModelFile(const std::string &path) : m_path(path) {
    // What the path is, before anything opens it; and again of what was opened,
    // in case the path was changed in between. Opening does not wait for a
    // writer, as a named pipe would.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw EFOpenError::CannotOpen(path, errno);
    if (!S_ISREG(status.st_mode))
        throw EFOpenError::CannotOpen(path, 0, status.st_mode & S_IFMT);
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        throw EFOpenError::CannotOpen(path, errno);
    if (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = S_ISREG(status.st_mode) ? errno : 0;
        ::close(m_fd);
        throw EFOpenError::CannotOpen(path, error, error == 0 ? status.st_mode & S_IFMT : 0);
    }
    m_size = static_cast<std::size_t>(status.st_size);
}

TModelFile::~TModelFile() {
    ::close(m_fd);
}

TByteSource TModelFile::Bytes() {
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        throw EFOpenError::CannotOpen(m_path, errno);
    return TByteSource(
        [fd = m_fd](std::span<std::uint8_t> out, int &error) { return readFully(fd, out, error); }, m_size);
}

TLoadShortfall TModelFile::Read(TModelRecordSink &sink) {
    TByteSource source = Bytes();
    return ReadModelRecords(source, m_path, sink);
}

void TQuilloDrawingDB::LoadFile() {
    TModelFile file(FInputFile);
    TByteSource source = file.Bytes();
    LoadFrom(source);
}

void TQuilloDrawingDB::LoadBuffer(std::span<const std::uint8_t> bytes) {
    TByteSource source(bytes);
    LoadFrom(source);
}

void TQuilloDrawingDB::LoadFrom(TByteSource &in) {
    TStoreRecords records(*this, FEntries, FDrawingImages);
    try {
        FLoadShortfall = ReadModelRecords(in, FInputFile, records);
    } catch (...) {
        records.RollBack();
        throw;
    }
    ++FChangeCount;

    // Room reserved for pictures that turned out to be notes is given back,
    // all but the headroom.
    const std::size_t pictures = FDrawingImages.size();
    if (FDrawingImages.capacity() - pictures > 2 * PictureHeadroom(pictures)) {
        std::vector<TPicture> kept;
        kept.reserve(pictures + PictureHeadroom(pictures));
        kept.assign(FDrawingImages.begin(), FDrawingImages.end());
        FDrawingImages.swap(kept);
    }
    FEntries.TrimExcessRoom();

    if (FEntries.empty())
        FEntryIndex = -1;
    else
        SetEntryIndex(0);
}
