// Coverage-guided fuzzing of the model-file reader (libFuzzer).
//
// Any bytes are loaded into a store; the loaded store is then used as the
// editor uses it (every entry selected, its name, text and picture read),
// written back in the kind a save would choose, and read again: the second
// reading must give the same entries and pictures as the first.

#include "ModelWriter.h"
#include "QuilloCmp.h"
#include "QuilloErrors.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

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
        const auto &a = first.Entries()[static_cast<std::size_t>(i)].second;
        const auto &b = second.Entries()[static_cast<std::size_t>(i)].second;
        if (first.FileKind() == fkDrawings && a.HeaderValue != b.HeaderValue)
            mismatch("a header value");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TQuilloDrawingDB db;
    try {
        db.LoadBuffer(std::span<const std::uint8_t>(data, size));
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
