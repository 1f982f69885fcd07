#pragma once
// TQuilloDocument: the open model file. It owns the store, its history of
// steps, the file's path and kind, and whether the document is as its file
// holds it.
//
// Every change to the items is a command: a step of the history whose Redo
// makes the change and whose Undo takes it back, through the store's
// operations on entries by index. The document runs the step and then keeps
// it, and says what changed through its signals; the views follow them and
// never change the store's entries themselves.
//
// Step names ("Delete "Pic A"") are given by the caller, which shows them in
// its menus and translates them.

#include "ItemRuns.h"
#include "QuilloCmp.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TItemReorder;
class TUndoHistory;
class TUndoStep;

class TQuilloDocument : public QObject {
    Q_OBJECT
public:
    explicit TQuilloDocument(QObject *parent = nullptr);
    ~TQuilloDocument() override;

    // The store, to read the items. The mutable one is for the current entry
    // (the user's selection) and for tests; the items change only through
    // the commands below.
    const TQuilloDrawingDB &Store() const { return FStore; }
    TQuilloDrawingDB &Store() { return FStore; }
    int Count() const { return static_cast<int>(FStore.Entries().size()); }

    TUndoHistory &History() { return *FHistory; }
    const TUndoHistory &History() const { return *FHistory; }

    // The file's path as the store keeps it (empty: none) and its kind.
    const std::string &FilePath() const { return FStore.InputFile(); }
    TFileKind FileKind() const { return FStore.FileKind(); }

    // Another document, each with a history of its own and clean; Reset is
    // emitted. New: empty, of mixed models, with no file. Open: the model
    // file at path, or what a load of it elsewhere has read. When the file
    // cannot be read the document is empty and has no file, and the reader's
    // error is thrown.
    void New();
    void Open(const std::string &path, std::optional<TQuilloDrawingDB> loaded = std::nullopt);
    // The document has been written to path as kind. Under its own name the
    // history stays and this is its clean state; under another name the
    // history begins afresh.
    void Saved(const std::string &path, TFileKind kind);

    // Whether the document differs from its file: the history is away from
    // its clean state, or the store changed without a step.
    bool IsModified() const;

    // The commands. Each is one step of the history, or none when it would
    // change nothing; each throws what the store throws, changing nothing.
    // New Drawing, New Note: a blank item at the end; returns its index.
    int NewItem(bool drawing, const QString &step);
    void DeleteItem(int index, const QString &step);
    // An item's name, a note's text, a drawing's picture.
    void RenameItem(int index, std::string_view name, const QString &step);
    void SetItemText(int index, std::string_view text, const QString &step);
    void SetItemPicture(int index, const TPicture &picture, const QString &step);
    // Cut: a drawing's picture white, a note's text empty.
    void ClearItem(int index, const QString &step);
    void MoveItem(int from, int to, const QString &step);
    // A copy of the item named name, right after it; returns the copy's index.
    int DuplicateItem(int index, std::string_view name, const QString &step);
    // Items added at the end together (their ordinals as given); returns the first's index.
    int AddItems(std::vector<TEntryCopy> items, const QString &step);

    // The same on several items of one root at once: all drawings or all
    // notes, given by their indexes in any order. Each is one step of the
    // history named step, undone and redone whole, or none when the items
    // would stay as they are (an empty selection, too). Before it changes
    // anything each throws EListError for an index that names no entry, and
    // std::invalid_argument for an index given twice or items of both kinds,
    // which no selection of the window holds. Delete and its undo take the
    // items out and put them back in one pass over the entries; the others
    // shift the entries behind each item put in or moved past others, so
    // they cost about the items times the entries they pass.
    //
    // Delete: the items go. Emits ItemRunsRemoved once, with the runs of
    // neighbours among them; undone, ItemRunsInserted once with the same runs.
    void DeleteItems(std::vector<int> indexes, const QString &step);
    // A copy of each item, named names[k] for the item indexes[k], numbered
    // as added entries are, all together right after the last of the items,
    // in the document's order of the items they copy. Returns the copies'
    // indexes, ascending. Emits ItemsInserted once; undone, ItemsRemoved
    // once. Also throws std::invalid_argument when there are not as many
    // names as items.
    std::vector<int> DuplicateItems(std::vector<int> indexes, std::vector<std::string> names,
                                    const QString &step);
    // Move Up (direction -1) and Move Down (+1): each item passes the nearest
    // item of its kind before (after) it that is not moved, together with the
    // moved items of its kind next to it, which keep their order; items of
    // the other kind in between stay with the one passed, and items already
    // first (last) of their kind stay. A single item goes where MoveItem to
    // its neighbour of its kind takes it.
    // Drop: the items, in their order, right before item target (after it),
    // an item of their kind that is not one of them.
    // Both return the items' new indexes, ascending. Each emits ItemMoved once
    // for every entry it moves on its own, and takes the fewer of the items
    // or of the entries they pass: a block moved by one place is a single
    // ItemMoved of the item it passes. Undone, ItemMoved for the same moves
    // backwards, in the opposite order. Also throws std::invalid_argument for
    // a direction other than -1 and +1, and for a target of the other kind or
    // among the items.
    std::vector<int> MoveItems(std::vector<int> indexes, int direction, const QString &step);
    std::vector<int> MoveItemsTo(std::vector<int> indexes, int target, bool after, const QString &step);

    // Take back the last step, make the next one again.
    void Undo();
    void Redo();

signals:
    // Entries first onwards were put in, or were taken out (their indexes as
    // they were); the entries after them moved by count.
    void ItemsInserted(int first, int count);
    void ItemsRemoved(int first, int count);
    // The same for several runs at once, ascending, none touching the next:
    // taken out, their indexes as they were; put in, as they are now.
    void ItemRunsInserted(const TItemRuns &runs);
    void ItemRunsRemoved(const TItemRuns &runs);
    // Entry index holds something else (a name, a text, a picture).
    void ItemChanged(int index);
    // Entry from is entry to now; the ones between moved by one.
    void ItemMoved(int from, int to);
    // Another document: every entry may be another.
    void DocumentReset();

private:
    friend class TDocumentStep;

    // Runs the step and keeps it in the history.
    void Do(std::unique_ptr<TUndoStep> step);
    void ChangeItem(int index, TEntryCopy after, const QString &step);
    // The indexes of several items of one root, ascending; throws as the
    // commands on several items say.
    std::vector<int> OneRootSelection(std::vector<int> indexes) const;
    std::vector<int> Reorder(TItemReorder plan, const QString &step);
    void BeginAfresh();

    // What the steps do to the store, announced.
    void PutItems(int first, const std::vector<TEntryCopy> &items);
    void TakeItems(int first, int count);
    // Several runs at once: the items at indexes (the runs' entries, ascending).
    void PutRuns(const std::vector<int> &indexes, const std::vector<TEntryCopy> &items,
                 const TItemRuns &runs);
    void TakeRuns(const std::vector<int> &indexes, const TItemRuns &runs);
    void PutItem(int index, const TEntryCopy &item);
    void PutMove(int from, int to);

    TQuilloDrawingDB FStore;
    TUndoHistory *FHistory = nullptr;
    // The store's change count the history accounts for: a change that
    // reached the store without a step still counts as unsaved.
    std::uint64_t FTrackedChange = 0;
};
