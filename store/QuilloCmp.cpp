/*
 * Keeps a document's notes and drawings: entries in FEntries, pictures in FDrawingImages, joined
 * by an entry's ImageNumber, which counts from 1 and is 0 for a note. Removing an entry leaves its
 * picture in the list, because taking it out would shift the numbers of those behind it; Clear
 * frees them together. Inserting, moving and removing also adjust FEntryIndex, the current entry
 * or -1 for none. Changes to the content raise FChangeCount, in some methods more than once, so it
 * is not a count of edits.
 */
#include "QuilloCmp.h"

#include "QuilloErrors.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

void TQuilloDrawingDB::SetInputFile(const std::string &path) {
    if (path != FInputFile)
        FInputFile = path;
}

void TQuilloDrawingDB::SetFileKind(TFileKind kind) {
    if (kind != FFileKind)
        FFileKind = kind;
}

std::size_t TQuilloDrawingDB::Checked(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= FEntries.size())
        throw EListError(index);
    return static_cast<std::size_t>(index);
}

void TQuilloDrawingDB::SetEntryIndex(int v) {
    if (v == FEntryIndex)
        return;
    FEntryIndex = v;
    Checked(v);
}

bool TQuilloDrawingDB::IsDrawingAt(int index) const {
    return At(index).IsDrawing();
}

std::string_view TQuilloDrawingDB::NameAt(int index) const {
    return At(index).Name;
}

std::string_view TQuilloDrawingDB::TextAt(int index) const {
    return At(index).Text;
}

const TPicture &TQuilloDrawingDB::PictureAt(int index) const {
    static const TPicture white{};
    // A number of 0, below 0 or past the list gives the shared default picture: cast to size_t, a
    // negative number turns huge and fails the upper bound.
    const auto image = static_cast<std::size_t>(At(index).ImageNumber);
    return image > 0 && image <= FDrawingImages.size() ? FDrawingImages[image - 1] : white;
}

void TQuilloDrawingDB::SetNameAt(int index, std::string_view name) {
    const std::size_t i = Checked(index);
    // An equal name is not written and does not count as a change.
    if (FEntries[i].second.Name != name) {
        FEntries.SetName(i, name);
        ++FChangeCount;
    }
}

void TQuilloDrawingDB::SetTextAt(int index, std::string_view text) {
    const std::size_t i = Checked(index);
    if (FEntries[i].second.Text != text) {
        FEntries.SetText(i, text);
        ++FChangeCount;
    }
}

void TQuilloDrawingDB::SetPictureAt(int index, const TPicture &p) {
    const std::size_t i = Checked(index);
    ++FChangeCount;
    // Zero or less means no picture yet, and one is appended; otherwise the picture is replaced in
    // its place and the number stays. With 3 pictures stored, a new one lands at position 3 and
    // gets number 4, the size after the push.
    const auto image = static_cast<std::size_t>(std::max(FEntries[i].second.ImageNumber, 0));
    if (image > 0) {
        if (image > FDrawingImages.size())
            throw EImageListError();
        FDrawingImages[image - 1] = p;
    } else {
        FDrawingImages.push_back(p);
        FEntries.SetImageNumber(i, static_cast<std::int32_t>(FDrawingImages.size()));
    }
}

// Turns the 1-based number into a position in FDrawingImages, or -1 when the current entry has no
// picture.
int TQuilloDrawingDB::ImageIndex() const {
    const int n = At(FEntryIndex).ImageNumber;
    return n > 0 ? n - 1 : -1;
}

void TQuilloDrawingDB::SetImageNumber(int n) {
    FEntries.SetImageNumber(Checked(FEntryIndex), n);
    ++FChangeCount;
}

int TQuilloDrawingDB::AddEntry(bool drawing) {
    TEntry entry;
    entry.Name = drawing ? "New Drawing" : "New Note";
    if (drawing)
        entry.ImageNumber = static_cast<std::int32_t>(FDrawingImages.size() + 1);
    const auto before = FEntries.size();
    if (drawing)
        FDrawingImages.push_back(TPicture{});
    // The picture went in first, so a failed Append must take it out again, or the list would keep
    // a picture no entry uses.
    try {
        FEntries.Append(static_cast<std::uint32_t>(before + 1), entry);
    } catch (...) {
        if (drawing)
            FDrawingImages.pop_back();
        throw;
    }
    ++FChangeCount;
    return static_cast<int>(before);
}

// Builds an entry with AddEntry's name and ordinal without touching the store; InsertEntry can put
// it in later.
TEntryCopy TQuilloDrawingDB::BlankEntry(bool drawing) const {
    TEntryCopy entry;
    entry.Ordinal = static_cast<std::uint32_t>(FEntries.size() + 1);
    entry.Name = drawing ? "New Drawing" : "New Note";
    entry.Drawing = drawing;
    return entry;
}

TEntryCopy TQuilloDrawingDB::CopyOfEntry(int index) const {
    const auto &[ordinal, entry] = FEntries[Checked(index)];
    // Strings and picture are copied, so the result does not depend on the entry staying in the
    // store. A note gets PictureAt's default picture.
    return TEntryCopy{ordinal,           entry.HeaderValue, std::string(entry.Name), std::string(entry.Text),
                      entry.IsDrawing(), PictureAt(index)};
}

void TQuilloDrawingDB::MoveEntry(int from, int to) {
    const std::size_t f = Checked(from);
    const std::size_t t = Checked(to);
    if (f == t)
        return;
    FEntries.Move(f, t);
    ++FChangeCount;
    // Keeps the same entry current, as those between the two places shift by one. Moving 1 to 3
    // takes a current 2 to 1; moving 3 to 1 takes a current 1 to 2.
    if (FEntryIndex == from)
        FEntryIndex = to;
    else if (from < FEntryIndex && FEntryIndex <= to)
        --FEntryIndex;
    else if (to <= FEntryIndex && FEntryIndex < from)
        ++FEntryIndex;
}

void TQuilloDrawingDB::InsertEntry(int index, const TEntryCopy &entry) {
    // An index equal to the size is allowed and appends, which Checked would refuse.
    if (index < 0 || static_cast<std::size_t>(index) > FEntries.size())
        throw EListError(index);
    TEntry inserted{entry.HeaderValue, entry.Name, 0, entry.Text};
    if (entry.Drawing) {
        FDrawingImages.push_back(entry.Picture);
        inserted.ImageNumber = static_cast<std::int32_t>(FDrawingImages.size());
    }
    try {
        // Only an entry that is there moves up: on an empty store EntryIndex
        // names the place the first entry takes.
        const bool follow = FEntryIndex >= index && static_cast<std::size_t>(FEntryIndex) < FEntries.size();
        FEntries.Insert(static_cast<std::size_t>(index), entry.Ordinal, inserted);
        if (follow)
            ++FEntryIndex;
    } catch (...) {
        if (entry.Drawing)
            FDrawingImages.pop_back();
        throw;
    }
    ++FChangeCount;
}

void TQuilloDrawingDB::RemoveEntryAt(int index) {
    FEntries.Erase(Checked(index));
    ++FChangeCount;
    if (FEntries.empty())
        Clear();
    else if (FEntryIndex == index)
        FEntryIndex = -1;
    else if (FEntryIndex > index)
        --FEntryIndex;
}

namespace {

// Ascending and each once, or std::invalid_argument; each in [0, limit), or EListError.
std::vector<std::size_t> checkedAscending(const std::vector<int> &indexes, std::size_t limit) {
    std::vector<std::size_t> checked;
    checked.reserve(indexes.size());
    for (const int index : indexes) {
        if (index < 0 || static_cast<std::size_t>(index) >= limit)
            throw EListError(index);
        if (!checked.empty() && static_cast<std::size_t>(index) <= checked.back())
            throw std::invalid_argument("indexes not ascending");
        checked.push_back(static_cast<std::size_t>(index));
    }
    return checked;
}

} // namespace

void TQuilloDrawingDB::RemoveEntries(const std::vector<int> &indexes) {
    // The whole list is checked before the first change, so a bad index leaves the store as it
    // was.
    const std::vector<std::size_t> checked = checkedAscending(indexes, FEntries.size());
    if (checked.empty())
        return;
    FEntries.EraseSorted(checked);
    ++FChangeCount;
    if (FEntries.empty()) {
        Clear();
    } else if (FEntryIndex >= 0) {
        // The distance to below is how many removed entries stood before the current one: removing
        // 1 and 3 takes a current 5 to 3.
        const auto below =
            std::lower_bound(checked.begin(), checked.end(), static_cast<std::size_t>(FEntryIndex));
        if (below != checked.end() && *below == static_cast<std::size_t>(FEntryIndex))
            FEntryIndex = -1;
        else
            FEntryIndex -= static_cast<int>(below - checked.begin());
    }
}

void TQuilloDrawingDB::InsertEntries(const std::vector<int> &indexes,
                                     const std::vector<TEntryCopy> &entries) {
    if (indexes.size() != entries.size())
        throw std::invalid_argument("not as many indexes as entries");
    // The indexes name places in the finished store, so the limit includes the new entries: with 2
    // entries there, places 1 and 3 are valid for two more.
    const std::vector<std::size_t> checked = checkedAscending(indexes, FEntries.size() + entries.size());
    if (checked.empty())
        return;
    const std::size_t picturesBefore = FDrawingImages.size();
    try {
        std::vector<std::pair<std::uint32_t, TEntry>> listed;
        listed.reserve(entries.size());
        for (const TEntryCopy &entry : entries) {
            TEntry inserted{entry.HeaderValue, entry.Name, 0, entry.Text};
            if (entry.Drawing) {
                FDrawingImages.push_back(entry.Picture);
                inserted.ImageNumber = static_cast<std::int32_t>(FDrawingImages.size());
            }
            listed.emplace_back(entry.Ordinal, inserted);
        }
        FEntries.InsertSorted(checked, listed);
    } catch (...) {
        FDrawingImages.resize(picturesBefore);
        throw;
    }
    // The current entry follows as it would through each InsertEntry in turn.
    std::size_t size = FEntries.size() - checked.size();
    // Here size is the store's size before each insertion in turn. With 3 entries, current 1 and
    // places 0 and 2, the first moves it to 2 and the second to 3.
    for (const std::size_t index : checked) {
        if (FEntryIndex >= 0 && static_cast<std::size_t>(FEntryIndex) >= index &&
            static_cast<std::size_t>(FEntryIndex) < size)
            ++FEntryIndex;
        ++size;
    }
    ++FChangeCount;
}

// A drawing restored over an entry that has a picture reuses its number, through SetPictureAt. The
// entry's ordinal in the store is left as it is.
void TQuilloDrawingDB::RestoreEntry(int index, const TEntryCopy &entry) {
    const std::size_t i = Checked(index);
    if (entry.Drawing)
        SetPictureAt(index, entry.Picture);
    else
        FEntries.SetImageNumber(i, 0); // its picture stays unused, as a deleted drawing's does
    FEntries.SetHeaderValue(i, entry.HeaderValue);
    SetNameAt(index, entry.Name);
    SetTextAt(index, entry.Text);
    // SetNameAt and SetTextAt count only differences, so this raise covers a note of which only
    // the header value or image number changed.
    ++FChangeCount;
}

// Erases the current entry and steps back to the one before; at 0 the index stays and names the
// entry that followed. With -1 nothing is erased.
void TQuilloDrawingDB::DeleteEntry() {
    if (FEntryIndex >= 0) {
        if (static_cast<std::size_t>(FEntryIndex) >= FEntries.size())
            throw EListError(FEntryIndex);
        FEntries.Erase(static_cast<std::size_t>(FEntryIndex));
        ++FChangeCount;
    }
    if (FEntries.empty()) {
        Clear();
    } else if (FEntryIndex > 0) {
        SetEntryIndex(FEntryIndex - 1);
    }
}

void TQuilloDrawingDB::Clear() {
    // Give the memory back: a cleared store may have held 65 535 pictures.
    FEntries.Clear();
    // Swapping with a temporary releases the buffer, where clear() would keep the capacity.
    std::vector<TPicture>().swap(FDrawingImages);
    FEntryIndex = -1;
    ++FChangeCount;
}

void TQuilloDrawingDB::TakeLoad(TQuilloDrawingDB &&loaded) {
    // Appending to entries already here would need their pictures renumbered,
    // which only a load does; a taken load is always into an empty document.
    if (!FEntries.empty() || !FDrawingImages.empty())
        throw std::logic_error("a load is taken only into an empty store");
    FEntries = std::move(loaded.FEntries);
    FDrawingImages = std::move(loaded.FDrawingImages);
    FFileKind = loaded.FFileKind;
    FLoadShortfall = loaded.FLoadShortfall;
    FEntryIndex = loaded.FEntryIndex;
    ++FChangeCount;
    // A moved-from container may be left in an unspecified state; Clear makes loaded an empty
    // store with no current entry.
    loaded.Clear();
}
