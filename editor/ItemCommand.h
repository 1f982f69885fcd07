#pragma once
// The steps of the document's undo history: items added, removed, changed or moved.
//
// A step keeps the item as it was before and after (none: not there), and
// hands the state to put in place to the window, which changes the store and
// the tree together. The commands make their change themselves and then record
// it, so a step is pushed done.

#include "QuilloCmp.h"
#include "UndoHistory.h"

#include <functional>
#include <optional>
#include <vector>

// One item moved from one place in the document's order to another.
class TMoveCommand : public TUndoStep {
public:
    using TMove = std::function<void(int from, int to)>;
    TMoveCommand(const QString &text, int from, int to, TMove move);
    void Undo() override;
    void Redo() override;
    std::size_t Bytes() const override;

private:
    int m_from;
    int m_to;
    TMove m_move;
};

class TItemCommand : public TUndoStep {
public:
    // Puts entry index in the given state: inserted, removed or restored,
    // with `was` its state until then.
    using TPut = std::function<void(int index, const std::optional<TEntryCopy> &state,
                                    const std::optional<TEntryCopy> &was)>;

    TItemCommand(const QString &text, int index, std::optional<TEntryCopy> before,
                 std::optional<TEntryCopy> after, TPut put);

    void Undo() override;
    void Redo() override;
    std::size_t Bytes() const override;

private:
    int m_index;
    std::optional<TEntryCopy> m_before;
    std::optional<TEntryCopy> m_after;
    TPut m_put;
};

// Several items added together at one place, such as the files of one import.
class TItemsCommand : public TUndoStep {
public:
    // Puts the items at first (present) or takes them away again.
    using TPut = std::function<void(int first, const std::vector<TEntryCopy> &items, bool present)>;

    TItemsCommand(const QString &text, int first, std::vector<TEntryCopy> items, TPut put);

    void Undo() override;
    void Redo() override;
    std::size_t Bytes() const override;

private:
    int m_first;
    std::vector<TEntryCopy> m_items;
    TPut m_put;
};
