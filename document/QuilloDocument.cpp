/*
 * Carries out each edit of the items as a step: a command checks its arguments, copies the entries
 * it needs into a step and hands that to Do, which runs it and then pushes it on the history. The
 * step calls back into the Put and Take methods at the end, which change the store first and emit
 * the matching signal after, so a slot reads the entries as they now are. Undo and Redo reach the
 * same methods through the history. FTrackedChange holds the store's change count as of the last
 * history move, reset or save.
 */
#include "QuilloDocument.h"

#include "DocumentCommands.h"
#include "ItemOrder.h"
#include "QuilloErrors.h"
#include "UndoHistory.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

TQuilloDocument::TQuilloDocument(QObject *parent) : QObject(parent), FHistory(new TUndoHistory(this)) {
    FHistory->setObjectName(QStringLiteral("UndoHistory"));
    // A step was made, undone or redone: the store is as the history says.
    connect(FHistory, &TUndoHistory::IndexChanged, this, [this] { FTrackedChange = FStore.ChangeCount(); });
    FStore.SetFileKind(fkModels);
}

// By the time QObject deletes its children FStore is already destroyed, and the slot connected in
// the constructor reads it.
TQuilloDocument::~TQuilloDocument() {
    // The history goes with the document's children; what it says then
    // reaches nobody.
    FHistory->disconnect(this);
}

// Call this once the store holds its new content: the change count taken here is what IsModified
// compares with. DocumentReset goes out last, when the history is already empty and clean.
void TQuilloDocument::BeginAfresh() {
    FHistory->Clear();
    FHistory->SetClean();
    FTrackedChange = FStore.ChangeCount();
    emit DocumentReset();
}

void TQuilloDocument::New() {
    FStore.Clear();
    FStore.SetInputFile(std::string());
    FStore.SetFileKind(fkModels);
    BeginAfresh();
}

void TQuilloDocument::Open(const std::string &path, std::optional<TQuilloDrawingDB> loaded) {
    FStore.Clear();
    FStore.SetInputFile(path);
    try {
        if (loaded)
            FStore.TakeLoad(std::move(*loaded));
        else
            FStore.LoadFile();
    } catch (...) {
        // A file that could not be read is not the document's file: a save
        // must not write over it without asking for a name.
        FStore.Clear();
        FStore.SetInputFile(std::string());
        // Announced before the error goes on, so the views drop the old entries although the
        // caller gets an exception.
        BeginAfresh();
        throw;
    }
    BeginAfresh();
}

void TQuilloDocument::Saved(const std::string &path, TFileKind kind) {
    // Must be compared before SetInputFile replaces the old path. The two are compared as strings.
    const bool sameFile = path == FStore.InputFile();
    FStore.SetInputFile(path);
    FStore.SetFileKind(kind);
    if (!sameFile)
        FHistory->Clear();
    FHistory->SetClean();
    // SetClean emits no IndexChanged, so the constructor's slot does not take the count here.
    FTrackedChange = FStore.ChangeCount();
}

bool TQuilloDocument::IsModified() const {
    return !FHistory->IsClean() || FStore.ChangeCount() != FTrackedChange;
}

void TQuilloDocument::Do(std::unique_ptr<TUndoStep> step) {
    // Made first: a step whose change fails is not kept.
    step->Redo();
    // The step's item signals have already gone out, so a slot that asks the history for its undo
    // text during them still gets the previous step's. The push emits IndexChanged, which brings
    // FTrackedChange up to date.
    FHistory->Push(std::move(step));
}

int TQuilloDocument::NewItem(bool drawing, const QString &step) {
    // Taken before the step runs: with 5 entries the new one becomes entry 5.
    const int index = Count();
    Do(std::make_unique<TInsertItemsCommand>(*this, step, index,
                                             std::vector<TEntryCopy>{FStore.BlankEntry(drawing)}));
    return index;
}

void TQuilloDocument::DeleteItem(int index, const QString &step) {
    Do(std::make_unique<TRemoveItemCommand>(*this, step, index, FStore.CopyOfEntry(index)));
}

// The step holds the whole entry before and after, so one kind of step serves names, texts and
// pictures. An equal entry makes no step, which also keeps the undone steps available for redo.
void TQuilloDocument::ChangeItem(int index, TEntryCopy after, const QString &step) {
    TEntryCopy before = FStore.CopyOfEntry(index);
    // Nothing changed that a file would show.
    if (after == before)
        return;
    Do(std::make_unique<TChangeItemCommand>(*this, step, index, std::move(before), std::move(after)));
}

void TQuilloDocument::RenameItem(int index, std::string_view name, const QString &step) {
    TEntryCopy after = FStore.CopyOfEntry(index);
    after.Name = name;
    ChangeItem(index, std::move(after), step);
}

void TQuilloDocument::SetItemText(int index, std::string_view text, const QString &step) {
    TEntryCopy after = FStore.CopyOfEntry(index);
    after.Text = text;
    ChangeItem(index, std::move(after), step);
}

void TQuilloDocument::SetItemPicture(int index, const TPicture &picture, const QString &step) {
    TEntryCopy after = FStore.CopyOfEntry(index);
    after.Picture = picture;
    after.Drawing = true;
    ChangeItem(index, std::move(after), step);
}

void TQuilloDocument::ClearItem(int index, const QString &step) {
    TEntryCopy after = FStore.CopyOfEntry(index);
    if (after.Drawing)
        after.Picture = TPicture{};
    else
        after.Text.clear();
    ChangeItem(index, std::move(after), step);
}

// The checks come before the comparison, so an index that names no entry throws even when from and
// to are equal.
void TQuilloDocument::MoveItem(int from, int to, const QString &step) {
    // Both places must name entries before the step is made.
    FStore.CopyOfEntry(from);
    FStore.CopyOfEntry(to);
    if (from != to)
        Do(std::make_unique<TMoveItemCommand>(*this, step, from, to));
}

// Place and number are independent: with 5 entries, the copy of entry 1 goes in at index 2 but
// gets ordinal 6.
int TQuilloDocument::DuplicateItem(int index, std::string_view name, const QString &step) {
    TEntryCopy copy = FStore.CopyOfEntry(index);
    copy.Name = name;
    // Numbered as an added entry is: the entries before it, plus one.
    copy.Ordinal = static_cast<std::uint32_t>(Count() + 1);
    Do(std::make_unique<TInsertItemsCommand>(*this, step, index + 1,
                                             std::vector<TEntryCopy>{std::move(copy)}));
    return index + 1;
}

int TQuilloDocument::AddItems(std::vector<TEntryCopy> items, const QString &step) {
    // Returned for an empty list too, when no step is made and it names no entry.
    const int first = Count();
    if (!items.empty())
        Do(std::make_unique<TInsertItemsCommand>(*this, step, first, std::move(items)));
    return first;
}

// The ascending order it returns is what the callers build on: DeleteItems finds neighbours by it,
// and PlanDrop splits the items by binary search. The range check must come before IsDrawingAt is
// asked, and the sort before adjacent_find, which sees equal values only side by side: 4, 1, 4
// becomes 1, 4, 4 and is refused.
std::vector<int> TQuilloDocument::OneRootSelection(std::vector<int> indexes) const {
    for (const int index : indexes)
        if (index < 0 || index >= Count())
            throw EListError(index);
    std::ranges::sort(indexes);
    if (std::ranges::adjacent_find(indexes) != indexes.end())
        throw std::invalid_argument("an item is given twice");
    if (!indexes.empty()) {
        const bool drawing = FStore.IsDrawingAt(indexes.front());
        for (const int index : indexes)
            if (FStore.IsDrawingAt(index) != drawing)
                throw std::invalid_argument("the items are not all drawings or all notes");
    }
    return indexes;
}

void TQuilloDocument::DeleteItems(std::vector<int> indexes, const QString &step) {
    const std::vector<int> chosen = OneRootSelection(std::move(indexes));
    std::vector<TRemoveItemsCommand::TRun> runs;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        // A gap starts a new run, so no run touches the next: 1, 2, 5 gives a run of two at 1 and
        // a run of one at 5.
        if (k == 0 || chosen[k] != chosen[k - 1] + 1)
            runs.push_back({chosen[k], {}});
        runs.back().Items.push_back(FStore.CopyOfEntry(chosen[k]));
    }
    if (!runs.empty())
        Do(std::make_unique<TRemoveItemsCommand>(*this, step, std::move(runs)));
}

std::vector<int> TQuilloDocument::DuplicateItems(std::vector<int> indexes, std::vector<std::string> names,
                                                 const QString &step) {
    if (names.size() != indexes.size())
        throw std::invalid_argument("not as many names as items");
    // The names go with their items in the document's order.
    std::vector<std::size_t> order(indexes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Must be worked out before indexes is moved from. For indexes 4, 1 the order is 1, 0, so the
    // copy of entry 1 takes names[1] and the copy of entry 4 takes names[0].
    std::ranges::sort(order, {}, [&indexes](std::size_t k) { return indexes[k]; });
    const std::vector<int> chosen = OneRootSelection(std::move(indexes));
    if (chosen.empty())
        return {};
    std::vector<TEntryCopy> copies;
    copies.reserve(chosen.size());
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        TEntryCopy copy = FStore.CopyOfEntry(chosen[k]);
        copy.Name = std::move(names[order[k]]);
        // Numbered as entries added one after another are.
        copy.Ordinal = static_cast<std::uint32_t>(Count() + 1) + static_cast<std::uint32_t>(k);
        copies.push_back(std::move(copy));
    }
    // Continuing that example with 8 entries, the copies go in at 5 and 6 with ordinals 9 and 10.
    const int first = chosen.back() + 1;
    // Sized before copies is moved into the step.
    std::vector<int> placed(copies.size());
    std::iota(placed.begin(), placed.end(), first);
    Do(std::make_unique<TInsertItemsCommand>(*this, step, first, std::move(copies)));
    return placed;
}

std::vector<int> TQuilloDocument::MoveItems(std::vector<int> indexes, int direction, const QString &step) {
    if (direction != -1 && direction != +1)
        throw std::invalid_argument("a move goes up or down by one");
    const std::vector<int> chosen = OneRootSelection(std::move(indexes));
    // The plan is made from the store as it stands, before any move. With three drawings, moving 1
    // and 2 up gives the single move 0 to 2 and the places 0 and 1.
    return Reorder(PlanStep(FStore, chosen, direction), step);
}

std::vector<int> TQuilloDocument::MoveItemsTo(std::vector<int> indexes, int target, bool after,
                                              const QString &step) {
    const std::vector<int> chosen = OneRootSelection(std::move(indexes));
    const bool drawing = FStore.IsDrawingAt(target); // throws for no entry
    if (chosen.empty())
        return {};
    // The first item speaks for all, since OneRootSelection has refused a mixed selection.
    if (FStore.IsDrawingAt(chosen.front()) != drawing)
        throw std::invalid_argument("the target is of the other kind");
    if (std::ranges::binary_search(chosen, target))
        throw std::invalid_argument("the target is one of the items");
    // Items 0 and 4 dropped after entry 2 of five: the first gathers at the end of 0 to 2, the
    // other at the start of 3 to 4, and they land at 2 and 3.
    return Reorder(PlanDrop(chosen, target, after), step);
}

// A plan without moves makes no step, and Placed then holds the indexes the items already have.
std::vector<int> TQuilloDocument::Reorder(TItemReorder plan, const QString &step) {
    if (!plan.Moves.empty())
        Do(std::make_unique<TMoveItemsCommand>(*this, step, std::move(plan.Moves)));
    return std::move(plan.Placed);
}

void TQuilloDocument::Undo() {
    FHistory->Undo();
}

void TQuilloDocument::Redo() {
    FHistory->Redo();
}

void TQuilloDocument::PutItems(int first, const std::vector<TEntryCopy> &items) {
    int put = 0;
    try {
        for (const TEntryCopy &item : items) {
            FStore.InsertEntry(first + put, item);
            // Counted only once the item is in, so the rollback leaves out the one that failed: if
            // the third of three items from 3 throws, entries 4 and 3 are removed.
            ++put;
        }
    } catch (...) {
        // All or none: the ones put in so far go again.
        while (put > 0)
            FStore.RemoveEntryAt(first + --put);
        // No signal has gone out for the items put in and removed again, and Do does not push a
        // step that throws.
        throw;
    }
    emit ItemsInserted(first, put);
}

void TQuilloDocument::TakeItems(int first, int count) {
    // From the last, so that every index still names its item.
    for (int k = count - 1; k >= 0; --k)
        FStore.RemoveEntryAt(first + k);
    emit ItemsRemoved(first, count);
}

// indexes and items pair up by position; runs describes the same entries in the form the signal
// carries.
void TQuilloDocument::PutRuns(const std::vector<int> &indexes, const std::vector<TEntryCopy> &items,
                              const TItemRuns &runs) {
    FStore.InsertEntries(indexes, items);
    emit ItemRunsInserted(runs);
}

void TQuilloDocument::TakeRuns(const std::vector<int> &indexes, const TItemRuns &runs) {
    FStore.RemoveEntries(indexes);
    emit ItemRunsRemoved(runs);
}

void TQuilloDocument::PutItem(int index, const TEntryCopy &item) {
    FStore.RestoreEntry(index, item);
    emit ItemChanged(index);
}

// The same call with the places swapped is its inverse: 1 to 3 turns a b c d into a c d b, and 3
// to 1 restores it.
void TQuilloDocument::PutMove(int from, int to) {
    FStore.MoveEntry(from, to);
    emit ItemMoved(from, to);
}
