/*
 * Undo steps that keep item states or places and hand them to a callback given at construction,
 * which makes the change. Undo and Redo differ only in the argument order or flag they pass, and
 * Bytes() estimates the memory a step holds.
 */
#include "ItemCommand.h"

#include <utility>

namespace {
// What an item's copy keeps beyond its own size: its name and text.
std::size_t heldBytes(const TEntryCopy &entry) {
    return entry.Name.capacity() + entry.Text.capacity();
}

std::size_t heldBytes(const std::optional<TEntryCopy> &entry) {
    return entry ? heldBytes(*entry) : 0;
}
} // namespace

TItemCommand::TItemCommand(const QString &text, int index, std::optional<TEntryCopy> before,
                           std::optional<TEntryCopy> after, TPut put)
    : TUndoStep(text), m_index(index), m_before(std::move(before)), m_after(std::move(after)),
      m_put(std::move(put)) {}

void TItemCommand::Undo() {
    // State to restore first, then the one it replaces: undoing an addition passes none, then the
    // item.
    m_put(m_index, m_before, m_after);
}

void TItemCommand::Redo() {
    m_put(m_index, m_after, m_before);
}

std::size_t TItemCommand::Bytes() const {
    return sizeof(*this) + TextBytes() + heldBytes(m_before) + heldBytes(m_after);
}

TMoveCommand::TMoveCommand(const QString &text, int from, int to, TMove move)
    : TUndoStep(text), m_from(from), m_to(to), m_move(std::move(move)) {}

void TMoveCommand::Undo() {
    // An item moved from 2 to 5 goes back from 5 to 2.
    m_move(m_to, m_from);
}

void TMoveCommand::Redo() {
    m_move(m_from, m_to);
}

std::size_t TMoveCommand::Bytes() const {
    return sizeof(*this) + TextBytes();
}

TItemsCommand::TItemsCommand(const QString &text, int first, std::vector<TEntryCopy> items, TPut put)
    : TUndoStep(text), m_first(first), m_items(std::move(items)), m_put(std::move(put)) {}

void TItemsCommand::Undo() {
    m_put(m_first, m_items, false);
}

void TItemsCommand::Redo() {
    m_put(m_first, m_items, true);
}

std::size_t TItemsCommand::Bytes() const {
    // sizeof(*this) leaves out the vector's buffer, so that is added by capacity, spare slots
    // included.
    std::size_t bytes = sizeof(*this) + TextBytes() + m_items.capacity() * sizeof(TEntryCopy);
    for (const TEntryCopy &item : m_items)
        bytes += heldBytes(item);
    return bytes;
}
