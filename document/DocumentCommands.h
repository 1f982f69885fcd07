#pragma once
// The document's commands, each one step of its history: Redo makes the
// change, Undo takes it back, both through the document, which changes the
// store and says what changed.
//
// A step keeps only what it needs to go both ways: the items it adds or
// removes, an item as it was and as it becomes, or the places it moves items
// between.

#include "ItemOrder.h"
#include "ItemRuns.h"
#include "QuilloCmp.h"
#include "UndoHistory.h"

#include <vector>

class TQuilloDocument;

// What every step of the document shares: the document it acts on.
class TDocumentStep : public TUndoStep {
protected:
    TDocumentStep(TQuilloDocument &document, const QString &text) : TUndoStep(text), m_document(document) {}

    void PutItems(int first, const std::vector<TEntryCopy> &items);
    void TakeItems(int first, int count);
    void PutRuns(const std::vector<int> &indexes, const std::vector<TEntryCopy> &items,
                 const TItemRuns &runs);
    void TakeRuns(const std::vector<int> &indexes, const TItemRuns &runs);
    void PutItem(int index, const TEntryCopy &item);
    void PutMove(int from, int to);

private:
    TQuilloDocument &m_document;
};

// Items put in together at one place: a new item, a duplicate, an import.
class TInsertItemsCommand final : public TDocumentStep {
public:
    TInsertItemsCommand(TQuilloDocument &document, const QString &text, int first,
                        std::vector<TEntryCopy> items);
    void Redo() override;
    void Undo() override;
    std::size_t Bytes() const override;

private:
    int m_first;
    std::vector<TEntryCopy> m_items;
};

// One item removed; undone, it comes back at its place.
class TRemoveItemCommand final : public TDocumentStep {
public:
    TRemoveItemCommand(TQuilloDocument &document, const QString &text, int index, TEntryCopy item);
    void Redo() override;
    void Undo() override;
    std::size_t Bytes() const override;

private:
    int m_index;
    TEntryCopy m_item;
};

// Items removed together, in runs of neighbours, in one pass; undone, each
// comes back at its place.
class TRemoveItemsCommand final : public TDocumentStep {
public:
    // Neighbours in the document, first at First.
    struct TRun {
        int First = 0;
        std::vector<TEntryCopy> Items;
    };

    // The runs in the document's order, none touching the next.
    TRemoveItemsCommand(TQuilloDocument &document, const QString &text, std::vector<TRun> runs);
    void Redo() override;
    void Undo() override;
    std::size_t Bytes() const override;

private:
    // The items' indexes (as they stand with the items in), the items, and their runs.
    std::vector<int> m_indexes;
    std::vector<TEntryCopy> m_items;
    TItemRuns m_runs;
};

// One item's name, text or picture changed.
class TChangeItemCommand final : public TDocumentStep {
public:
    TChangeItemCommand(TQuilloDocument &document, const QString &text, int index, TEntryCopy before,
                       TEntryCopy after);
    void Redo() override;
    void Undo() override;
    std::size_t Bytes() const override;

private:
    int m_index;
    TEntryCopy m_before;
    TEntryCopy m_after;
};

// One item moved from one place in the document's order to another.
class TMoveItemCommand final : public TDocumentStep {
public:
    TMoveItemCommand(TQuilloDocument &document, const QString &text, int from, int to);
    void Redo() override;
    void Undo() override;
    std::size_t Bytes() const override;

private:
    int m_from;
    int m_to;
};

// Several items reordered by a list of single moves, made in order and taken
// back in the opposite order.
class TMoveItemsCommand final : public TDocumentStep {
public:
    TMoveItemsCommand(TQuilloDocument &document, const QString &text, TItemMoves moves);
    void Redo() override;
    void Undo() override;
    std::size_t Bytes() const override;

private:
    TItemMoves m_moves;
};
