// Coverage-guided fuzzing of the model-file reader (libFuzzer).
//
// Any bytes are loaded into a store; the loaded store is then used as the
// editor uses it (every entry selected, its name, text and picture read),
// written back in the kind a save would choose, and read again: the second
// reading must give the same entries and pictures as the first. The same bytes
// read from a stream in the smallest chunks must load exactly as from memory.

#include "ByteSource.h"
#include "ModelWriter.h"
#include "QuilloCmp.h"
#include "QuilloErrors.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>
#include <string>

namespace {

[[noreturn]] void mismatch(const char *what) {
    std::fprintf(stderr, "round trip changed %s\n", what);
    std::abort();
}

// What a reading gives, entry by entry: name, text, drawing or not, picture.
void compare(TQuilloDrawingDB &first, TQuilloDrawingDB &second) {
    if (first.Entries().size() != second.Entries().size())
        mismatch("the number of entries");
    for (int i = 0; i < static_cast<int>(first.Entries().size()); ++i) {
        first.SetEntryIndex(i);
        second.SetEntryIndex(i);
        if (first.EntryName() != second.EntryName())
            mismatch("a name");
        if (first.EntryText() != second.EntryText())
            mismatch("a text");
        if (first.IsDrawing() != second.IsDrawing())
            mismatch("an entry's kind");
        if (first.Bitmap() != second.Bitmap())
            mismatch("a picture");
        const TEntry a = first.Entries()[static_cast<std::size_t>(i)].second;
        const TEntry b = second.Entries()[static_cast<std::size_t>(i)].second;
        if (first.FileKind() == fkDrawings && a.HeaderValue != b.HeaderValue)
            mismatch("a header value");
    }
}

// The store as loaded, field by field, with the error a load threw.
std::string stateOf(const TQuilloDrawingDB &db, const char *error) {
    std::string state = std::string(error) + '|' + std::to_string(db.FileKind()) + '|' +
                        std::to_string(db.EntryIndex()) + '\n';
    for (const auto &[ordinal, entry] : db.Entries()) {
        state += std::to_string(ordinal) + '|' + std::to_string(entry.HeaderValue) + '|' +
                 std::to_string(entry.ImageNumber) + '|';
        state.append(entry.Name).append("|").append(entry.Text).append("\n");
    }
    for (const TPicture &picture : db.DrawingImages())
        state.append(reinterpret_cast<const char *>(picture.data()), picture.size());
    return state;
}

std::string loadedState(TQuilloDrawingDB &db, void (*load)(TQuilloDrawingDB &, std::span<const std::uint8_t>),
                        std::span<const std::uint8_t> bytes) {
    try {
        load(db, bytes);
    } catch (const EFOpenError &e) {
        return stateOf(db, e.what());
    }
    return stateOf(db, "");
}

void fromMemory(TQuilloDrawingDB &db, std::span<const std::uint8_t> bytes) {
    db.LoadBuffer(bytes);
}

void fromSmallChunks(TQuilloDrawingDB &db, std::span<const std::uint8_t> bytes) {
    std::istringstream in(std::string(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
                          std::ios::binary);
    TByteSource source(in, 0, 64);
    db.LoadFrom(source);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    {
        TQuilloDrawingDB inMemory;
        TQuilloDrawingDB chunked;
        if (loadedState(inMemory, fromMemory, bytes) != loadedState(chunked, fromSmallChunks, bytes)) {
            std::fprintf(stderr, "reading in chunks differs from reading in memory\n");
            std::abort();
        }
    }

    TQuilloDrawingDB db;
    try {
        db.LoadBuffer(bytes);
    } catch (const EFOpenError &) {
        if (db.FileKind() != fkUnknown || !db.Entries().empty())
            std::abort(); // a refused file must leave the store as it was
        return 0;
    }
    const int count = static_cast<int>(db.Entries().size());
    if (count == 0 && db.EntryIndex() != -1)
        std::abort();
    for (int i = 0; i < count; ++i) {
        db.SetEntryIndex(i);
        (void)db.EntryName();
        (void)db.EntryText();
        (void)db.ImageIndex();
        (void)db.Bitmap();
    }

    const TFileKind kind = WriteKindFor(db);
    if (!NamesCutBy(db, kind).empty())
        return 0; // the editor asks before cutting names; a cut file cannot compare equal
    const std::vector<std::uint8_t> written = WriteModel(db, kind, "fuzz", 0);
    TQuilloDrawingDB again;
    again.LoadBuffer(written);
    if (again.FileKind() != kind)
        mismatch("the kind");
    compare(db, again);
    if (WriteModel(again, kind, "fuzz", 0) != written)
        mismatch("the bytes of a second writing");
    return 0;
}
