#include "ItemCommand.h"

#include <utility>

TItemCommand::TItemCommand(const QString &text, int index, std::optional<TEntryCopy> before,
                           std::optional<TEntryCopy> after, TPut put)
    : QUndoCommand(text), m_index(index), m_before(std::move(before)), m_after(std::move(after)),
      m_put(std::move(put)) {}

void TItemCommand::undo() {
    m_put(m_index, m_before, m_after);
    m_done = false;
}

void TItemCommand::redo() {
    if (!m_done)
        m_put(m_index, m_after, m_before);
    m_done = true;
}

TMoveCommand::TMoveCommand(const QString &text, int from, int to, TMove move)
    : QUndoCommand(text), m_from(from), m_to(to), m_move(std::move(move)) {}

void TMoveCommand::undo() {
    m_move(m_to, m_from);
    m_done = false;
}

void TMoveCommand::redo() {
    if (!m_done)
        m_move(m_from, m_to);
    m_done = true;
}

TItemsCommand::TItemsCommand(const QString &text, int first, std::vector<TEntryCopy> items, TPut put)
    : QUndoCommand(text), m_first(first), m_items(std::move(items)), m_put(std::move(put)) {}

void TItemsCommand::undo() {
    m_put(m_first, m_items, false);
    m_done = false;
}

void TItemsCommand::redo() {
    if (!m_done)
        m_put(m_first, m_items, true);
    m_done = true;
}
