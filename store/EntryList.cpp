/*
 * Keeps the names and texts of all entries in one string, with a small slot per entry that says
 * where its bytes lie. New bytes are first added as pending, behind m_sealedEnd, and belong to no
 * entry until a slot is made for them. Reordering moves slots alone. Erased or rewritten entries
 * leave unused bytes behind, which m_unused counts until compaction copies the rest to a fresh
 * string.
 */
#include "EntryList.h"

#include "HugePages.h"
#include "QuilloErrors.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace {

// Compacting is worth its copy once this many bytes are unused.
constexpr std::size_t WorthCompacting = std::size_t{64} * 1024;

bool liesIn(std::string_view piece, const std::string &bytes) {
    // Compared as addresses of one allocation or none; std::less gives the total order.
    const std::less<const char *> before;
    // Measured against the capacity, not the size, so a view of bytes since cut off still counts
    // as inside.
    return !piece.empty() && !before(piece.data(), bytes.data()) &&
           before(piece.data(), bytes.data() + bytes.capacity());
}

} // namespace

// The name and text are views into m_bytes: growing or compacting it can leave them dangling, so
// copy what must outlast a change.
TListedEntry TEntryList::operator[](std::size_t index) const {
    const TSlot &slot = m_slots[index];
    const char *name = m_bytes.data() + slot.offset;
    return {slot.ordinal, TEntry{slot.headerValue, std::string_view(name, slot.nameLength), slot.imageNumber,
                                 std::string_view(name + slot.nameLength, slot.textLength)}};
}

void TEntryList::AddPendingBytes(std::string_view piece) {
    // Subtracting avoids an overflowing sum, and throwing here leaves the pending bytes as they
    // were.
    if (piece.size() > MaxBytes - m_bytes.size())
        throw EStoreError({.Code = TStoreErrorCode::TextsTooLarge});
    if (liesIn(piece, m_bytes)) {
        const std::string copy(piece); // appending may move the bytes it would be copied from
        m_bytes.append(copy);
    } else {
        m_bytes.append(piece);
    }
}

// Splits the pending bytes into name and text: 12 pending bytes with nameLength 5 give a name of 5
// and a text of 7.
void TEntryList::AppendPending(std::uint32_t ordinal, std::int32_t headerValue, std::size_t nameLength,
                               std::int32_t imageNumber) {
    assert(nameLength <= PendingBytes());
    const auto textLength = PendingBytes() - nameLength;
    m_slots.push_back(TSlot{static_cast<std::uint32_t>(m_sealedEnd), static_cast<std::uint32_t>(nameLength),
                            static_cast<std::uint32_t>(textLength), headerValue, imageNumber, ordinal});
    // Moved only after the slot is in, so if push_back throws, the bytes are still pending.
    m_sealedEnd = m_bytes.size();
}

void TEntryList::DropPending() {
    // No slot refers to bytes past m_sealedEnd, so no entry is touched and m_unused stays right.
    m_bytes.resize(m_sealedEnd);
}

void TEntryList::Append(std::uint32_t ordinal, const TEntry &entry) {
    assert(PendingBytes() == 0);
    const TMark mark = Mark();
    try {
        AddPendingBytes(entry.Name);
        AddPendingBytes(entry.Text);
        AppendPending(ordinal, entry.HeaderValue, entry.Name.size(), entry.ImageNumber);
    } catch (...) {
        RollBack(mark);
        throw;
    }
}

void TEntryList::Insert(std::size_t index, std::uint32_t ordinal, const TEntry &entry) {
    assert(index <= m_slots.size());
    Append(ordinal, entry);
    // Only the slot moves into place; its bytes stay at the end. Byte order therefore need not
    // follow entry order.
    std::rotate(m_slots.begin() + static_cast<std::ptrdiff_t>(index), m_slots.end() - 1, m_slots.end());
}

// Valid only if nothing was erased or compacted since the mark, as it merely cuts both stores back
// to their old lengths.
void TEntryList::RollBack(TMark mark) {
    m_slots.resize(mark.entries);
    m_bytes.resize(mark.bytes);
    m_sealedEnd = mark.bytes;
}

// Writes the new bytes at the end and then points the slot at them. If the room runs out, the
// exception comes before the slot changes and the entry keeps its old name and text.
void TEntryList::Rewrite(std::size_t index, std::string_view name, std::string_view text) {
    assert(PendingBytes() == 0);
    std::string block; // name and text may be views of the bytes that are about to grow
    block.reserve(name.size() + text.size());
    block.append(name).append(text);
    // The old bytes are not yet counted as unused, so this compaction still carries them over.
    if (block.size() > MaxBytes - m_bytes.size())
        Compact();
    AddPendingBytes(block);
    TSlot &slot = m_slots[index];
    m_unused += std::size_t{slot.nameLength} + slot.textLength;
    slot.offset = static_cast<std::uint32_t>(m_sealedEnd);
    slot.nameLength = static_cast<std::uint32_t>(name.size());
    slot.textLength = static_cast<std::uint32_t>(text.size());
    m_sealedEnd = m_bytes.size();
    CompactIfWasteful();
}

void TEntryList::SetName(std::size_t index, std::string_view name) {
    Rewrite(index, name, (*this)[index].second.Text);
}

void TEntryList::SetText(std::size_t index, std::string_view text) {
    Rewrite(index, (*this)[index].second.Name, text);
}

void TEntryList::SetImageNumber(std::size_t index, std::int32_t number) {
    m_slots[index].imageNumber = number;
}

// The entry ends up at index to: in A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives
// C A B D.
void TEntryList::Move(std::size_t from, std::size_t to) {
    assert(from < m_slots.size() && to < m_slots.size());
    const auto at = [this](std::size_t i) { return m_slots.begin() + static_cast<std::ptrdiff_t>(i); };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
}

void TEntryList::SetHeaderValue(std::size_t index, std::int32_t value) {
    m_slots[index].headerValue = value;
}

void TEntryList::Erase(std::size_t index) {
    const TSlot &slot = m_slots[index];
    // Counted before the erase, after which the reference would no longer mean this entry.
    m_unused += std::size_t{slot.nameLength} + slot.textLength;
    m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(index));
    CompactIfWasteful();
}

// Needs ascending indexes without duplicates, all within the list. One pass closes the gaps:
// removing 1 and 3 from A B C D E moves C to 1 and E to 2, then cuts the list to three.
void TEntryList::EraseSorted(const std::vector<std::size_t> &indexes) {
    std::size_t kept = indexes.empty() ? m_slots.size() : indexes.front();
    std::size_t next = 0;
    for (std::size_t i = kept; i < m_slots.size(); ++i) {
        if (next < indexes.size() && indexes[next] == i) {
            m_unused += std::size_t{m_slots[i].nameLength} + m_slots[i].textLength;
            ++next;
        } else {
            m_slots[kept++] = m_slots[i];
        }
    }
    assert(next == indexes.size());
    m_slots.resize(kept);
    CompactIfWasteful();
}

// The indexes are places in the finished list, in ascending order. Adding X and Y at 0 and 2 to A
// B gives X A Y B. If anything throws, the list is rolled back whole.
void TEntryList::InsertSorted(const std::vector<std::size_t> &indexes,
                              const std::vector<std::pair<std::uint32_t, TEntry>> &entries) {
    assert(indexes.size() == entries.size());
    const TMark mark = Mark();
    try {
        for (const auto &[ordinal, entry] : entries)
            Append(ordinal, entry);
        // The list as it will be, from the old entries and the appended ones.
        std::vector<TSlot> slots;
        // Keeps the old capacity, so room reserved earlier is not lost in the swap.
        slots.reserve(std::max(m_slots.capacity(), m_slots.size()));
        std::size_t old = 0;
        std::size_t added = mark.entries;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (added < m_slots.size() && indexes[added - mark.entries] == i)
                slots.push_back(m_slots[added++]);
            else
                slots.push_back(m_slots[old++]);
        }
        m_slots.swap(slots);
    } catch (...) {
        RollBack(mark);
        throw;
    }
}

void TEntryList::Clear() {
    // Swapping with empty objects releases the memory, which clear() would keep.
    std::vector<TSlot>().swap(m_slots);
    std::string().swap(m_bytes);
    m_sealedEnd = 0;
    m_unused = 0;
}

void TEntryList::CompactIfWasteful() {
    // Both limits must be met: 60 KiB unused out of 100 is left alone, 70 KiB out of 120 is
    // compacted.
    if (m_unused >= WorthCompacting && m_unused > m_bytes.size() / 2)
        Compact();
}

// Copies the bytes entries refer to, in entry order, into a fresh buffer.
void TEntryList::Compact() {
    std::string bytes;
    // Room for all live and pending bytes, taken before any offset changes, so a failed allocation
    // leaves the list intact.
    bytes.reserve(m_bytes.size() - m_unused);
    for (TSlot &slot : m_slots) {
        const std::size_t offset = bytes.size();
        bytes.append(m_bytes, slot.offset, std::size_t{slot.nameLength} + slot.textLength);
        slot.offset = static_cast<std::uint32_t>(offset);
    }
    const std::size_t sealed = bytes.size();
    bytes.append(m_bytes, m_sealedEnd); // bytes of an entry still being read
    m_bytes.swap(bytes);
    m_sealedEnd = sealed;
    m_unused = 0;
}

void TEntryList::Reserve(std::size_t entries, std::size_t textBytes) {
    m_slots.reserve(m_slots.size() + entries);
    const std::size_t before = m_bytes.capacity();
    // The text size is capped at what the list may still hold, so a huge estimate cannot ask for
    // more.
    m_bytes.reserve(m_bytes.size() + std::min(textBytes, MaxBytes - m_bytes.size()));
    // Fresh room for a large file's names and texts is filled at once, front to back.
    if (m_bytes.capacity() != before)
        AdviseHugePages(m_bytes.data() + m_bytes.size(), m_bytes.capacity() - m_bytes.size());
}

// Leaves moderate slack for later growth: 1000 entries may keep 78 spare slots (62 + 16) before
// the vector is shrunk.
void TEntryList::TrimExcessRoom() {
    if (m_bytes.capacity() - m_bytes.size() > m_bytes.size() + WorthCompacting)
        m_bytes.shrink_to_fit();
    if (m_slots.capacity() - m_slots.size() > m_slots.size() / 16 + 16)
        m_slots.shrink_to_fit();
}

// Counts reserved room as well as used room.
std::size_t TEntryList::MemoryBytes() const {
    return m_slots.capacity() * sizeof(TSlot) + m_bytes.capacity();
}
