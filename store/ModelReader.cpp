// Reading a model file into the store.
//
// The whole file is read into memory first; every field is then taken from
// that copy through a cursor that never reads past its end. A record cut
// short by the end of the file keeps what is present: a name or text up to
// the end (its last byte included), a picture whose missing bytes are white.
// A record the count promises but the file does not hold at all is not added.
//
// SYNC: the record layouts here and in the writer must agree (PdbFormat.h).

#include "QuilloCmp.h"

#include "QuilloErrors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace {

struct KindCode {
    std::string_view code;
    TFileKind kind;
};

// SYNC: the writer's codes (ModelWriter.cpp, codeOf).
constexpr std::array<KindCode, 4> KindCodes = {{
    {"G010G201", fkDrawings},
    {"G013G201", fkDrawingModels},
    {"G015G201", fkModels},
    {"G012G201", fkNoteModels},
}};

// Reads forward through a byte buffer. Every read takes what is left and no more.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    std::size_t Pos() const { return m_pos; }
    void Seek(std::size_t pos) { m_pos = std::min(pos, m_bytes.size()); }

    // Copies up to out.size() bytes and returns how many; out may lie in the
    // same memory as the bytes still to be read, before them.
    std::size_t Read(std::span<std::uint8_t> out) {
        const std::size_t n = std::min(out.size(), m_bytes.size() - m_pos);
        if (n > 0)
            std::memmove(out.data(), m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }

    std::uint8_t Byte() {
        std::uint8_t b = 0;
        Read({&b, 1});
        return b;
    }

    // The bytes up to a zero byte, which is consumed, or up to the end of the file.
    std::string ZeroTerminated() {
        const std::uint8_t *begin = m_bytes.data() + m_pos;
        const std::size_t left = m_bytes.size() - m_pos;
        const void *zero = left > 0 ? std::memchr(begin, 0, left) : nullptr;
        const std::size_t length =
            zero ? static_cast<std::size_t>(static_cast<const std::uint8_t *>(zero) - begin) : left;
        m_pos += zero ? length + 1 : length;
        return std::string(reinterpret_cast<const char *>(begin), length);
    }

    // A name field: the bytes before its first zero byte, or all of them.
    std::string NameField() {
        std::array<std::uint8_t, Pdb::NameFieldLength> field{};
        Read(field);
        const auto zero = std::find(field.begin(), field.end(), std::uint8_t{0});
        return std::string(field.begin(), zero);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

std::int32_t bigEndian32(const std::uint8_t *b) {
    const std::uint32_t u = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                            (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
    return static_cast<std::int32_t>(u);
}

TFileKind kindOf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Pdb::TypeOffset + Pdb::CodeLength)
        return fkUnknown;
    const std::string_view code(reinterpret_cast<const char *>(bytes.data() + Pdb::TypeOffset),
                                Pdb::CodeLength);
    for (const auto &known : KindCodes)
        if (known.code == code)
            return known.kind;
    return fkUnknown;
}

} // namespace

// The memory a load works in: the store's pictures, followed by room for the
// new ones, into which the whole file is read in one piece. The reader then
// moves each new picture down from the file's bytes to its place. A record
// holds more than its picture (a name at least), so a picture's place always
// ends before the bytes still to be read: the file is never overwritten before
// it has been read, and a large file costs the memory of its pictures once,
// not twice.
struct LoadSpace {
    std::vector<TPicture> images;
    std::size_t existing = 0; // pictures the store held before
    std::size_t fileSize = 0;

    LoadSpace(const std::vector<TPicture> &held, std::size_t size)
        : images(held.size() + size / Pdb::PictureBytes + 1), existing(held.size()), fileSize(size) {
        std::copy(held.begin(), held.end(), images.begin());
    }

    std::span<std::uint8_t> File() {
        static_assert(sizeof(TPicture) == Pdb::PictureBytes, "pictures lie back to back");
        return {reinterpret_cast<std::uint8_t *>(images.data() + existing), fileSize};
    }
};

namespace {

LoadSpace readWholeFile(const std::string &path, const std::vector<TPicture> &held) {
    namespace fs = std::filesystem;
    const fs::path fsPath(std::u8string(path.begin(), path.end()));
    std::error_code ec;
    if (fs::is_directory(fsPath, ec))
        throw EFOpenError::CannotOpen(path);
    std::ifstream in(fsPath, std::ios::binary);
    if (!in)
        throw EFOpenError::CannotOpen(path);
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0)
        throw EFOpenError::CannotOpen(path);
    LoadSpace space(held, static_cast<std::size_t>(end));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char *>(space.File().data()), end);
    if (in.bad() || in.gcount() != end)
        throw EFOpenError::CannotOpen(path);
    return space;
}

} // namespace

void TQuilloDrawingDB::LoadFile() {
    Load(readWholeFile(FInputFile, FDrawingImages));
}

void TQuilloDrawingDB::LoadBuffer(std::span<const std::uint8_t> bytes) {
    LoadSpace space(FDrawingImages, bytes.size());
    if (!bytes.empty())
        std::memcpy(space.File().data(), bytes.data(), bytes.size());
    Load(std::move(space));
}

void TQuilloDrawingDB::Load(LoadSpace space) {
    const std::span<const std::uint8_t> bytes = space.File();
    SetFileKind(fkUnknown);
    SetFileKind(kindOf(bytes));
    if (FFileKind == fkUnknown)
        throw EFOpenError::NotAQuilloFile();

    Cursor in(bytes);
    in.Seek(Pdb::RecordCountOffset);
    std::array<std::uint8_t, 2> countBytes{};
    in.Read(countBytes);
    const std::size_t count = (std::size_t{countBytes[0]} << 8) | countBytes[1];
    in.Seek(Pdb::FirstRecordOffset(count));

    // At most one record per byte left: reserving up front keeps the entries
    // from being copied while a large file is read.
    FEntries.reserve(FEntries.size() + std::min(count, bytes.size() - in.Pos()));
    std::size_t pictures = space.existing;

    for (std::size_t record = 1; record <= count && !in.AtEnd(); ++record) {
        TEntry entry;
        bool hasPicture = false;
        switch (FFileKind) {
        case fkDrawings: {
            // A record header may be preceded by one stray byte; a header whose zero
            // byte is not zero, or whose picture flag is neither 0 nor 1, is taken to
            // start one byte later. This is tried once, and the second reading stands.
            const std::size_t start = in.Pos();
            std::array<std::uint8_t, Pdb::Kind1HeaderLength> header{};
            in.Read(header);
            if (header[Pdb::Kind1ZeroByte] != 0 || header[Pdb::Kind1PictureFlag] > 1) {
                header.fill(0);
                in.Seek(start + 1);
                in.Read(header);
            }
            entry.HeaderValue = std::to_string(bigEndian32(header.data()));
            hasPicture = header[Pdb::Kind1PictureFlag] != 0;
            entry.Name = in.ZeroTerminated();
            break;
        }
        case fkDrawingModels:
            hasPicture = true;
            entry.Name = in.NameField();
            break;
        case fkModels:
            hasPicture = in.Byte() == 1;
            entry.Name = in.NameField();
            break;
        default: // fkNoteModels
            entry.Name = in.NameField();
            break;
        }

        if (hasPicture) {
            TPicture &picture = space.images[pictures++];
            entry.ImageNumber = std::to_string(pictures);
            const std::size_t present = in.Read(picture);
            std::fill(picture.begin() + static_cast<long>(present), picture.end(),
                      0); // white where the file ends early
        } else if (FFileKind == fkDrawings) {
            continue; // a drawing database record without a picture is dropped
        } else {
            entry.Text = in.ZeroTerminated();
        }
        AppendEntry(std::to_string(record), std::move(entry));
    }

    // The room the file took beyond its pictures is given back when it is large
    // (a file of notes); for a file of drawings it is a few bytes per picture.
    space.images.resize(pictures);
    if (space.images.capacity() - pictures > pictures / 16 + 1)
        space.images.shrink_to_fit();
    FDrawingImages = std::move(space.images);

    if (FEntries.empty()) {
        FEntryIndex = -1;
    } else {
        SetEntryIndex(0);
        if (IsDrawing())
            LoadCurrentPicture();
    }
}
