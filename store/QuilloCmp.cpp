#include "QuilloCmp.h"

#include "QuilloErrors.h"

#include <charconv>

int ImageNumberValue(const std::string &text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

void TQuilloDrawingDB::SetInputFile(const std::string &path) {
    if (path != FInputFile)
        FInputFile = path;
}

void TQuilloDrawingDB::SetFileKind(TFileKind kind) {
    if (kind != FFileKind)
        FFileKind = kind;
}

TEntry &TQuilloDrawingDB::Current() {
    if (FEntryIndex < 0 || static_cast<std::size_t>(FEntryIndex) >= FEntries.size())
        throw EListError(FEntryIndex);
    return FEntries[static_cast<std::size_t>(FEntryIndex)].second;
}

const TEntry &TQuilloDrawingDB::Current() const {
    return const_cast<TQuilloDrawingDB *>(this)->Current();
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
    return ImageNumberValue(Current().ImageNumber) > 0;
}

int TQuilloDrawingDB::ImageIndex() const {
    const int n = ImageNumberValue(Current().ImageNumber);
    return n > 0 ? n - 1 : -1;
}

const std::string &TQuilloDrawingDB::EntryName() const {
    return Current().Name;
}

void TQuilloDrawingDB::SetEntryName(const std::string &name) {
    TEntry &entry = Current();
    if (entry.Name != name)
        entry.Name = name;
}

const std::string &TQuilloDrawingDB::EntryText() const {
    return Current().Text;
}

void TQuilloDrawingDB::SetEntryText(const std::string &text) {
    TEntry &entry = Current();
    if (entry.Text != text)
        entry.Text = text;
}

void TQuilloDrawingDB::SetImageNumber(int n) {
    Current().ImageNumber = std::to_string(n);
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

void TQuilloDrawingDB::AppendEntry(std::string ordinal, TEntry entry) {
    FEntries.emplace_back(std::move(ordinal), std::move(entry));
}

int TQuilloDrawingDB::AddEntry(bool drawing) {
    TEntry entry;
    entry.Name = drawing ? "New Drawing" : "New Note";
    if (drawing) {
        entry.ImageNumber = std::to_string(FDrawingImages.size() + 1);
        FDrawingImages.push_back(TPicture{});
    }
    const auto before = FEntries.size();
    AppendEntry(std::to_string(before + 1), std::move(entry));
    return static_cast<int>(before);
}

void TQuilloDrawingDB::DeleteEntry() {
    if (FEntryIndex >= 0) {
        if (static_cast<std::size_t>(FEntryIndex) >= FEntries.size())
            throw EListError(FEntryIndex);
        FEntries.erase(FEntries.begin() + FEntryIndex);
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
    TEntryList().swap(FEntries);
    std::vector<TPicture>().swap(FDrawingImages);
    FBitmap.fill(0);
    FEntryIndex = -1;
}
