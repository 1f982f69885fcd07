#include "QuilloCmp.h"

#include "QuilloErrors.h"

void TQuilloDrawingDB::SetInputFile(const std::string &path) {
    if (path != FInputFile)
        FInputFile = path;
}

void TQuilloDrawingDB::SetFileKind(TFileKind kind) {
    if (kind != FFileKind)
        FFileKind = kind;
}

std::size_t TQuilloDrawingDB::CurrentIndex() const {
    if (FEntryIndex < 0 || static_cast<std::size_t>(FEntryIndex) >= FEntries.size())
        throw EListError(FEntryIndex);
    return static_cast<std::size_t>(FEntryIndex);
}

void TQuilloDrawingDB::SetEntryIndex(int v) {
    if (v == FEntryIndex)
        return;
    FEntryIndex = v;
    if (IsDrawing())
        LoadCurrentPicture();
}

// Draws the current drawing's picture onto the current picture.
void TQuilloDrawingDB::LoadCurrentPicture() {
    const int index = ImageIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < FDrawingImages.size())
        FBitmap = FDrawingImages[static_cast<std::size_t>(index)];
}

bool TQuilloDrawingDB::IsDrawing() const {
    return Current().IsDrawing();
}

int TQuilloDrawingDB::ImageIndex() const {
    const int n = Current().ImageNumber;
    return n > 0 ? n - 1 : -1;
}

std::string_view TQuilloDrawingDB::EntryName() const {
    return Current().Name;
}

void TQuilloDrawingDB::SetEntryName(std::string_view name) {
    const std::size_t index = CurrentIndex();
    if (FEntries[index].second.Name != name)
        FEntries.SetName(index, name);
}

std::string_view TQuilloDrawingDB::EntryText() const {
    return Current().Text;
}

void TQuilloDrawingDB::SetEntryText(std::string_view text) {
    const std::size_t index = CurrentIndex();
    if (FEntries[index].second.Text != text)
        FEntries.SetText(index, text);
}

void TQuilloDrawingDB::SetImageNumber(int n) {
    FEntries.SetImageNumber(CurrentIndex(), n);
}

const TPicture &TQuilloDrawingDB::Bitmap() {
    if (!IsDrawing())
        FBitmap.fill(0);
    return FBitmap;
}

void TQuilloDrawingDB::SetBitmap(const TPicture &p) {
    FBitmap = p;
    if (IsDrawing()) {
        const int index = ImageIndex();
        if (static_cast<std::size_t>(index) >= FDrawingImages.size())
            throw EImageListError();
        FDrawingImages[static_cast<std::size_t>(index)] = FBitmap;
    } else {
        FDrawingImages.push_back(FBitmap);
        SetImageNumber(static_cast<int>(FDrawingImages.size()));
    }
}

int TQuilloDrawingDB::AddEntry(bool drawing) {
    TEntry entry;
    entry.Name = drawing ? "New Drawing" : "New Note";
    if (drawing)
        entry.ImageNumber = static_cast<std::int32_t>(FDrawingImages.size() + 1);
    const auto before = FEntries.size();
    if (drawing)
        FDrawingImages.push_back(TPicture{});
    try {
        FEntries.Append(static_cast<std::uint32_t>(before + 1), entry);
    } catch (...) {
        if (drawing)
            FDrawingImages.pop_back();
        throw;
    }
    return static_cast<int>(before);
}

void TQuilloDrawingDB::DeleteEntry() {
    if (FEntryIndex >= 0) {
        if (static_cast<std::size_t>(FEntryIndex) >= FEntries.size())
            throw EListError(FEntryIndex);
        FEntries.Erase(static_cast<std::size_t>(FEntryIndex));
    }
    if (FEntries.empty()) {
        Clear();
    } else if (FEntryIndex > 0) {
        SetEntryIndex(FEntryIndex - 1);
    } else if (FEntryIndex == 0) {
        if (IsDrawing())
            LoadCurrentPicture();
    }
}

void TQuilloDrawingDB::Clear() {
    // Give the memory back: a cleared store may have held 65 535 pictures.
    FEntries.Clear();
    std::vector<TPicture>().swap(FDrawingImages);
    FBitmap.fill(0);
    FEntryIndex = -1;
}
