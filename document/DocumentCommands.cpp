/*
 * Holds the steps that change a document's items and can be undone. Each command keeps the
 * positions and copies it needs, and its Redo and Undo reach the document only through the
 * TDocumentStep helpers. Positions are plain indexes, right only while the document is in the
 * state the step left or found, so steps must be undone in reverse order and redone in their first
 * order. Bytes reports the memory a step holds.
 */
#include "DocumentCommands.h"

#include "QuilloDocument.h"

#include <utility>

namespace {
// What an item's copy keeps beyond its own size: its name and text.
std::size_t heldBytes(const TEntryCopy &entry) {
    // Capacity, not size, because reserved room is held too.
    return entry.Name.capacity() + entry.Text.capacity();
}
} // namespace

void TDocumentStep::PutItems(int first, const std::vector<TEntryCopy> &items) {
    m_document.PutItems(first, items);
}

void TDocumentStep::TakeItems(int first, int count) {
    m_document.TakeItems(first, count);
}

void TDocumentStep::PutRuns(const std::vector<int> &indexes, const std::vector<TEntryCopy> &items,
                            const TItemRuns &runs) {
    m_document.PutRuns(indexes, items, runs);
}

void TDocumentStep::TakeRuns(const std::vector<int> &indexes, const TItemRuns &runs) {
    m_document.TakeRuns(indexes, runs);
}

void TDocumentStep::PutItem(int index, const TEntryCopy &item) {
    m_document.PutItem(index, item);
}

void TDocumentStep::PutMove(int from, int to) {
    m_document.PutMove(from, to);
}

TInsertItemsCommand::TInsertItemsCommand(TQuilloDocument &document, const QString &text, int first,
                                         std::vector<TEntryCopy> items)
    : TDocumentStep(document, text), m_first(first), m_items(std::move(items)) {}

// The items are passed on but kept, since the step may be undone and redone many times.
void TInsertItemsCommand::Redo() {
    PutItems(m_first, m_items);
}

void TInsertItemsCommand::Undo() {
    // Takes out as many items as Redo put in, from the same place, so later steps must already be
    // undone.
    TakeItems(m_first, static_cast<int>(m_items.size()));
}

std::size_t TInsertItemsCommand::Bytes() const {
    // sizeof covers the vector object but not its elements; those are added by capacity, and the
    // loop adds what each one holds beyond its own size.
    std::size_t bytes = sizeof(*this) + TextBytes() + m_items.capacity() * sizeof(TEntryCopy);
    for (const TEntryCopy &item : m_items)
        bytes += heldBytes(item);
    return bytes;
}

TRemoveItemCommand::TRemoveItemCommand(TQuilloDocument &document, const QString &text, int index,
                                       TEntryCopy item)
    : TDocumentStep(document, text), m_index(index), m_item(std::move(item)) {}

void TRemoveItemCommand::Redo() {
    TakeItems(m_index, 1);
}

void TRemoveItemCommand::Undo() {
    // The braces make a one-item list holding a copy, so m_item is still there for the next Undo.
    PutItems(m_index, {m_item});
}

std::size_t TRemoveItemCommand::Bytes() const {
    // m_item lies inside the object and is counted by sizeof; only its name and text are added.
    return sizeof(*this) + TextBytes() + heldBytes(m_item);
}

TRemoveItemsCommand::TRemoveItemsCommand(TQuilloDocument &document, const QString &text,
                                         std::vector<TRun> runs)
    : TDocumentStep(document, text) {
    // Flattens the runs into parallel lists. A run at 2 with two items and one at 7 with a single
    // item give m_runs {2, 2}, {7, 1} and m_indexes 2, 3, 7, where m_indexes[k] is always the
    // place of m_items[k].
    for (TRun &run : runs) {
        m_runs.push_back({run.First, static_cast<int>(run.Items.size())});
        for (std::size_t k = 0; k < run.Items.size(); ++k) {
            m_indexes.push_back(run.First + static_cast<int>(k));
            // The runs were passed by value, so their items can be moved out without copying the
            // texts.
            m_items.push_back(std::move(run.Items[k]));
        }
    }
}

void TRemoveItemsCommand::Redo() {
    TakeRuns(m_indexes, m_runs);
}

void TRemoveItemsCommand::Undo() {
    PutRuns(m_indexes, m_items, m_runs);
}

std::size_t TRemoveItemsCommand::Bytes() const {
    std::size_t bytes = sizeof(*this) + TextBytes() + m_runs.capacity() * sizeof(TItemRun) +
                        m_indexes.capacity() * sizeof(int) + m_items.capacity() * sizeof(TEntryCopy);
    for (const TEntryCopy &item : m_items)
        bytes += heldBytes(item);
    return bytes;
}

// Keeps the whole item from before and after, so either direction is a plain replacement that
// needs nothing from the item now in the document.
TChangeItemCommand::TChangeItemCommand(TQuilloDocument &document, const QString &text, int index,
                                       TEntryCopy before, TEntryCopy after)
    : TDocumentStep(document, text), m_index(index), m_before(std::move(before)), m_after(std::move(after)) {}

void TChangeItemCommand::Redo() {
    PutItem(m_index, m_after);
}

void TChangeItemCommand::Undo() {
    PutItem(m_index, m_before);
}

std::size_t TChangeItemCommand::Bytes() const {
    return sizeof(*this) + TextBytes() + heldBytes(m_before) + heldBytes(m_after);
}

TMoveItemCommand::TMoveItemCommand(TQuilloDocument &document, const QString &text, int from, int to)
    : TDocumentStep(document, text), m_from(from), m_to(to) {}

void TMoveItemCommand::Redo() {
    PutMove(m_from, m_to);
}

// A move from 1 to 4 is undone by one from 4 to 1, which relies on m_to being the index where the
// item ends up.
void TMoveItemCommand::Undo() {
    PutMove(m_to, m_from);
}

std::size_t TMoveItemCommand::Bytes() const {
    return sizeof(*this) + TextBytes();
}

TMoveItemsCommand::TMoveItemsCommand(TQuilloDocument &document, const QString &text, TItemMoves moves)
    : TDocumentStep(document, text), m_moves(std::move(moves)) {}

void TMoveItemsCommand::Redo() {
    // The order matters: each move's indexes refer to the list as the moves before it have left
    // it.
    for (const TItemMove &move : m_moves)
        PutMove(move.From, move.To);
}

void TMoveItemsCommand::Undo() {
    // The last move is undone first. With A B C, the moves 0 to 2 and 1 to 0 give B C A and then C
    // B A; going back, 0 to 1 gives B C A and 2 to 0 gives A B C. Undone in forward order they
    // would end in C A B.
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
        PutMove(move->To, move->From);
}

std::size_t TMoveItemsCommand::Bytes() const {
    return sizeof(*this) + TextBytes() + m_moves.capacity() * sizeof(TItemMove);
}
