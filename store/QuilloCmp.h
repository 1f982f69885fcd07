#pragma once
// The entry store: the open document in memory.
//
// The store holds the document's entries in file order, the pictures of the
// drawing entries, which entry is current, the model file's path and its kind.
// Any entry is read and written by its index; the current entry (EntryIndex) is
// the one the user has selected, and its operations are the same by that index.
//
// Names and texts are 8-bit Windows-1252 bytes (see Ansi.h); note lines end in
// a single line feed.
//
// Every operation on an entry throws EListError when its index names no entry
// (for the current entry: EntryIndex -1, or 0 on a new store), and changes no
// entry then.

#include "EntryList.h"
#include "FileKind.h"
#include "Picture.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TByteSource;

// A name the user gives an item (renaming it, or as a file name in the tool)
// is cut to this many characters, so that it fits a 16-byte name field with
// room for its zero byte.
inline constexpr std::size_t MaxEntryNameLength = 15;

// What the last load could not read whole: records cut short by the end of
// the file (kept with what is present) and records the file's count promises
// but the file does not hold (not added).
struct TLoadShortfall {
    std::size_t Incomplete = 0;
    std::size_t Missing = 0;
    bool Any() const { return Incomplete > 0 || Missing > 0; }
};

// An entry as a value of its own, apart from the store: what is needed to put
// it back as it was.
struct TEntryCopy {
    std::uint32_t Ordinal = 0;
    std::int32_t HeaderValue = 0;
    std::string Name;
    std::string Text;
    bool Drawing = false;
    TPicture Picture{}; // a drawing's picture; white for a note

    bool operator==(const TEntryCopy &) const = default;
};

class TQuilloDrawingDB {
public:
    // An empty store: no entries, EntryIndex 0, FileKind fkUnknown, a white current picture.
    TQuilloDrawingDB() = default;

    const std::string &InputFile() const { return FInputFile; }
    void SetInputFile(const std::string &path);

    int EntryIndex() const { return FEntryIndex; }
    // Makes entry v current. Nothing happens when v is the current index. Otherwise
    // EntryIndex becomes v and, when that entry is a drawing, its picture is loaded
    // into the current picture. Throws EListError (after storing v) when v names no entry.
    void SetEntryIndex(int v);

    const TEntryList &Entries() const { return FEntries; }
    const std::vector<TPicture> &DrawingImages() const { return FDrawingImages; }

    TFileKind FileKind() const { return FFileKind; }
    void SetFileKind(TFileKind kind);

    // Any entry, by its index. Each throws EListError when index names no entry,
    // and changes nothing then. Names and texts are views of the store's own
    // bytes, valid until the store next changes.
    bool IsDrawingAt(int index) const;
    std::string_view NameAt(int index) const;
    std::string_view TextAt(int index) const;
    // The entry's picture, or white when it has none (a note). The reference
    // stays the store's own and is valid until the store next changes.
    const TPicture &PictureAt(int index) const;
    // Set the entry's name or text; nothing changes when they are the same.
    void SetNameAt(int index, std::string_view name);
    void SetTextAt(int index, std::string_view text);
    // Replaces a drawing's picture; a note receives a new picture and becomes a drawing.
    void SetPictureAt(int index, const TPicture &p);

    // The same on the current entry (EntryIndex).
    bool IsDrawing() const { return IsDrawingAt(FEntryIndex); }
    int ImageIndex() const; // index of its picture in DrawingImages, -1 for a note
    std::string_view EntryName() const { return NameAt(FEntryIndex); }
    void SetEntryName(std::string_view name) { SetNameAt(FEntryIndex, name); }
    std::string_view EntryText() const { return TextAt(FEntryIndex); }
    void SetEntryText(std::string_view text) { SetTextAt(FEntryIndex, text); }
    void SetImageNumber(int n);
    // The current picture: the current drawing's picture, or white for a note.
    const TPicture &Bitmap() const { return PictureAt(FEntryIndex); }
    void SetBitmap(const TPicture &p) { SetPictureAt(FEntryIndex, p); }

    // Appends a blank drawing or an empty note and returns its index.
    // EntryIndex and the current picture do not change.
    int AddEntry(bool drawing);
    // The entry AddEntry would append, as a copy: named "New Drawing" or
    // "New Note", numbered as an added entry is.
    TEntryCopy BlankEntry(bool drawing) const;
    int AddDrawing() { return AddEntry(true); }
    int AddNote() { return AddEntry(false); }

    // A copy of the entry at index, and the way back: InsertEntry puts a copy in
    // as entry index (0 to the number of entries), the entries from there on
    // moving up one; RestoreEntry makes entry index what the copy holds, a
    // drawing or a note. A drawing put back gets a picture of its own. Both
    // throw EListError when index names no place, changing nothing.
    //
    // InsertEntry, RemoveEntryAt and MoveEntry keep the current entry: EntryIndex
    // follows it to its new place, so that only a new selection changes which
    // entry is current. A removed current entry leaves none (EntryIndex -1).
    TEntryCopy CopyOfEntry(int index) const;
    // Moves entry from to index to, the entries between moving by one place;
    // the file's order follows. Throws EListError when either index names no
    // entry, changing nothing.
    void MoveEntry(int from, int to);
    void InsertEntry(int index, const TEntryCopy &entry);
    void RestoreEntry(int index, const TEntryCopy &entry);
    // Removes entry index; its picture stays in DrawingImages, as DeleteEntry
    // leaves it. Removing the last entry clears the store. Throws EListError
    // when index names no entry, changing nothing.
    void RemoveEntryAt(int index);
    // The same for several entries in one pass, however far apart they lie:
    // RemoveEntries as RemoveEntryAt for each of indexes from the last;
    // InsertEntries as InsertEntry(indexes[k], entries[k]) for each k in turn.
    // The indexes are ascending, each once; each throws EListError when one
    // names no place (or std::invalid_argument when they are not ascending,
    // or not as many as the entries), changing nothing.
    void RemoveEntries(const std::vector<int> &indexes);
    void InsertEntries(const std::vector<int> &indexes, const std::vector<TEntryCopy> &entries);

    // Removes the current entry; its picture stays in DrawingImages so that
    // every other ImageNumber stays valid. The entry before it becomes current
    // (or the one after it, for entry 0); removing the last entry clears the store.
    // Does nothing with EntryIndex -1 on a filled store.
    void DeleteEntry();

    // Removes every entry and picture and sets EntryIndex to -1. InputFile and
    // FileKind stay.
    void Clear();

    // Reads the model file named by InputFile and appends its entries and
    // pictures; see ModelReader.cpp. Throws EFOpenError "Cannot open file <path>"
    // when the file cannot be read (the store is unchanged) and "Not a Quillo File"
    // when it is not a model file (FileKind is then fkUnknown, nothing else changes).
    void LoadFile();
    // The same on a file's bytes already in memory, and on any source of bytes.
    void LoadBuffer(std::span<const std::uint8_t> bytes);
    void LoadFrom(TByteSource &source);
    // What LoadFile would make of this store, from a store that has already
    // loaded the same file (on another thread, while the program started up):
    // its entries, pictures, kind, current entry and shortfall are taken over,
    // and loaded is left empty. This store must be empty (a new or cleared
    // store); throws std::logic_error and changes nothing otherwise. InputFile
    // stays this store's own.
    void TakeLoad(TQuilloDrawingDB &&loaded);
    // Grows with every change to the entries or pictures (an added, deleted or
    // edited entry, a load, a clear), so that a caller can tell whether the
    // document changed since it last looked.
    std::uint64_t ChangeCount() const { return FChangeCount; }

    // What the last successful load found cut short or missing.
    const TLoadShortfall &LoadShortfall() const { return FLoadShortfall; }

private:
    std::size_t Checked(int index) const; // throws EListError when index names no entry
    TEntry At(int index) const { return FEntries[Checked(index)].second; }

    TEntryList FEntries;
    std::vector<TPicture> FDrawingImages;
    std::string FInputFile;
    int FEntryIndex = 0;
    TFileKind FFileKind = fkUnknown;
    TLoadShortfall FLoadShortfall;
    std::uint64_t FChangeCount = 0;
};
