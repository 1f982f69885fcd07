// Reading a model file into the store.
//
// The file is read forward once, in chunks (ByteSource.h): names and texts go
// straight into the entry list's bytes and pictures straight into their place
// in DrawingImages, so that a load costs the memory the store keeps and little
// more. A record cut short by the end of the file keeps what is present: a
// name or text up to the end (its last byte included), a picture whose missing
// bytes are white. A record the count promises but the file does not hold at
// all is not added. A load that fails part way leaves the store as it was.
//
// SYNC: the record layouts here and in the writer must agree (PdbFormat.h).

#include "QuilloCmp.h"

#include "ByteSource.h"
#include "PdbFormat.h"
#include "QuilloErrors.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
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

// Reads a name field into the pending bytes of the entry list: the bytes
// before its first zero byte, or all of them. Returns the name's length.
std::size_t readNameField(TByteSource &in, TEntryList &entries) {
    std::array<std::uint8_t, Pdb::NameFieldLength> field{};
    in.Read(field);
    const auto length =
        static_cast<std::size_t>(std::find(field.begin(), field.end(), std::uint8_t{0}) - field.begin());
    entries.AddPendingBytes(std::string_view(reinterpret_cast<const char *>(field.data()), length));
    return length;
}

// Reads a zero-terminated field into the pending bytes. Returns its length.
std::size_t readZeroTerminated(TByteSource &in, TEntryList &entries) {
    const std::size_t before = entries.PendingBytes();
    in.ZeroTerminated([&entries](std::string_view piece) { entries.AddPendingBytes(piece); });
    return entries.PendingBytes() - before;
}

struct TKind1Header {
    std::int32_t value = 0;
    bool hasPicture = false;
};

// A record header may be preceded by one stray byte; a header whose zero byte
// is not zero, or whose picture flag is neither 0 nor 1, is taken to start one
// byte later. This is tried once, and the second reading stands.
TKind1Header readKind1Header(TByteSource &in) {
    const std::span<const std::uint8_t> ahead = in.Peek(Pdb::Kind1HeaderLength + 1);
    std::array<std::uint8_t, Pdb::Kind1HeaderLength> header{};
    std::size_t taken = std::min(ahead.size(), header.size());
    std::copy_n(ahead.begin(), taken, header.begin());
    if (header[Pdb::Kind1ZeroByte] != 0 || header[Pdb::Kind1PictureFlag] > 1) {
        header.fill(0);
        const auto later = ahead.subspan(std::min<std::size_t>(1, ahead.size()));
        std::copy_n(later.begin(), std::min(later.size(), header.size()), header.begin());
        taken = ahead.size();
    }
    in.Skip(taken);
    return {bigEndian32(header.data()), header[Pdb::Kind1PictureFlag] != 0};
}

} // namespace

void TQuilloDrawingDB::LoadFile() {
    namespace fs = std::filesystem;
    const fs::path fsPath(std::u8string(FInputFile.begin(), FInputFile.end()));
    std::error_code ec;
    if (fs::is_directory(fsPath, ec))
        throw EFOpenError::CannotOpen(FInputFile);
    std::ifstream in(fsPath, std::ios::binary);
    if (!in)
        throw EFOpenError::CannotOpen(FInputFile);
    const auto size = fs::file_size(fsPath, ec);
    TByteSource source(in, ec ? 0 : static_cast<std::size_t>(size));
    LoadFrom(source);
}

void TQuilloDrawingDB::LoadBuffer(std::span<const std::uint8_t> bytes) {
    TByteSource source(bytes);
    LoadFrom(source);
}

void TQuilloDrawingDB::LoadFrom(TByteSource &in) {
    std::array<std::uint8_t, Pdb::HeaderLength> header{};
    const std::size_t headerBytes = in.Read(header);
    if (in.Failed())
        throw EFOpenError::CannotOpen(FInputFile);
    const TFileKind kind = kindOf(std::span(header).first(headerBytes));
    const TFileKind kindBefore = FFileKind;
    SetFileKind(kind);
    if (kind == fkUnknown)
        throw EFOpenError::NotAQuilloFile();

    const std::size_t count =
        (std::size_t{header[Pdb::RecordCountOffset]} << 8) | header[Pdb::RecordCountOffset + 1];
    in.Skip(Pdb::FirstRecordOffset(count) - Pdb::HeaderLength);

    // Room for what the file can hold, reserved up front so that nothing is
    // copied while a large file is read: at most one record per byte left, at
    // most as many name and text bytes as bytes left, and a picture per 2800.
    const std::size_t left = in.RemainingHint();
    const std::size_t records = std::min(count, left);
    FEntries.Reserve(records,
                     kind == fkDrawingModels ? std::min(left, records * Pdb::NameFieldLength) : left);
    if (kind != fkNoteModels)
        FDrawingImages.reserve(FDrawingImages.size() + std::min(records, left / Pdb::PictureBytes + 1));

    const TEntryList::TMark entriesBefore = FEntries.Mark();
    const std::size_t picturesBefore = FDrawingImages.size();
    try {
        for (std::size_t record = 1; record <= count && !in.AtEnd(); ++record) {
            TEntry entry;
            bool hasPicture = false;
            std::size_t nameLength = 0;
            switch (kind) {
            case fkDrawings: {
                const TKind1Header recordHeader = readKind1Header(in);
                entry.HeaderValue = recordHeader.value;
                hasPicture = recordHeader.hasPicture;
                nameLength = readZeroTerminated(in, FEntries);
                break;
            }
            case fkDrawingModels:
                hasPicture = true;
                nameLength = readNameField(in, FEntries);
                break;
            case fkModels:
                hasPicture = in.Byte() == 1;
                nameLength = readNameField(in, FEntries);
                break;
            default: // fkNoteModels
                nameLength = readNameField(in, FEntries);
                break;
            }

            if (hasPicture) {
                TPicture &picture = FDrawingImages.emplace_back(); // white where the file ends early
                in.Read(picture);
                entry.ImageNumber = static_cast<std::int32_t>(FDrawingImages.size());
            } else if (kind == fkDrawings) {
                FEntries.DropPending(); // a drawing database record without a picture is dropped
                continue;
            } else {
                readZeroTerminated(in, FEntries);
            }
            FEntries.AppendPending(static_cast<std::uint32_t>(record), entry.HeaderValue, nameLength,
                                   entry.ImageNumber);
        }
        if (in.Failed())
            throw EFOpenError::CannotOpen(FInputFile);
    } catch (...) {
        FEntries.RollBack(entriesBefore);
        FDrawingImages.resize(picturesBefore);
        SetFileKind(kindBefore);
        throw;
    }

    // Room reserved for pictures that turned out to be notes is given back.
    const std::size_t pictures = FDrawingImages.size();
    if (FDrawingImages.capacity() - pictures > pictures / 16 + 1)
        FDrawingImages.shrink_to_fit();
    FEntries.TrimExcessRoom();

    if (FEntries.empty()) {
        FEntryIndex = -1;
    } else {
        SetEntryIndex(0);
        if (IsDrawing())
            LoadCurrentPicture();
    }
}
