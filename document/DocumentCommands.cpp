#include "DocumentCommands.h"

#include "QuilloDocument.h"

#include <utility>

namespace {
// What an item's copy keeps beyond its own size: its name and text.
std::size_t heldBytes(const TEntryCopy &entry) {
    return entry.Name.capacity() + entry.Text.capacity();
}
} // namespace

void TDocumentStep::PutItems(int first, const std::vector<TEntryCopy> &items) {
    m_document.PutItems(first, items);
}

void TDocumentStep::TakeItems(int first, int count) {
    m_document.TakeItems(first, count);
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

void TInsertItemsCommand::Redo() {
    PutItems(m_first, m_items);
}

void TInsertItemsCommand::Undo() {
    TakeItems(m_first, static_cast<int>(m_items.size()));
}

std::size_t TInsertItemsCommand::Bytes() const {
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
    PutItems(m_index, {m_item});
}

std::size_t TRemoveItemCommand::Bytes() const {
    return sizeof(*this) + TextBytes() + heldBytes(m_item);
}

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

void TMoveItemCommand::Undo() {
    PutMove(m_to, m_from);
}

std::size_t TMoveItemCommand::Bytes() const {
    return sizeof(*this) + TextBytes();
}
