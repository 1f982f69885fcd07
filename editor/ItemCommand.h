#pragma once
// One step of the document's undo history: one item added, removed or changed.
//
// The step keeps the item as it was before and after (none: not there), and
// hands the state to put in place to the window, which changes the store and
// the tree together. The commands make their change themselves and then record
// it, so the step's first redo, when it is pushed, does nothing.

#include "QuilloCmp.h"

#include <QUndoCommand>

#include <functional>
#include <optional>
#include <vector>

// One item moved from one place in the document's order to another.
class TMoveCommand : public QUndoCommand {
public:
    using TMove = std::function<void(int from, int to)>;
    TMoveCommand(const QString &text, int from, int to, TMove move);
    void undo() override;
    void redo() override;

private:
    int m_from;
    int m_to;
    TMove m_move;
    bool m_done = true;
};

class TItemCommand : public QUndoCommand {
public:
    // Puts entry index in the given state: inserted, removed or restored,
    // with `was` its state until then.
    using TPut = std::function<void(int index, const std::optional<TEntryCopy> &state,
                                    const std::optional<TEntryCopy> &was)>;

    TItemCommand(const QString &text, int index, std::optional<TEntryCopy> before,
                 std::optional<TEntryCopy> after, TPut put);

    void undo() override;
    void redo() override;

private:
    int m_index;
    std::optional<TEntryCopy> m_before;
    std::optional<TEntryCopy> m_after;
    TPut m_put;
    bool m_done = true;
};

// Several items added together at one place, such as the files of one import.
class TItemsCommand : public QUndoCommand {
public:
    // Puts the items at first (present) or takes them away again.
    using TPut = std::function<void(int first, const std::vector<TEntryCopy> &items, bool present)>;

    TItemsCommand(const QString &text, int first, std::vector<TEntryCopy> items, TPut put);

    void undo() override;
    void redo() override;

private:
    int m_first;
    std::vector<TEntryCopy> m_items;
    TPut m_put;
    bool m_done = true;
};
