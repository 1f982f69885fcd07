#pragma once
// The store's list of entries, kept compact: a document of 65 535 notes
// should take little more memory than its file.
//
// Each entry is a small fixed record of numbers; all names and texts lie back
// to back in one byte buffer, an entry's name directly followed by its text.
// A changed name or text is written anew at the end of the buffer, and the
// buffer is compacted once the bytes nothing refers to any more outweigh the
// rest, so that editing costs no more than the edit.
//
// The list hands entries out as TEntry values whose names and texts are views
// of its buffer: they stay valid until the list next changes.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One item of the document. An entry is a drawing exactly when ImageNumber is
// greater than 0; its picture is then the ImageNumber-th of the store's
// DrawingImages (counted from 1).
struct TEntry {
    std::int32_t HeaderValue = 0; // the record header value of a drawing database; 0 otherwise
    std::string_view Name;
    std::int32_t ImageNumber = 0;
    std::string_view Text;

    bool IsDrawing() const { return ImageNumber > 0; }
};

// An entry listed under its Ordinal: its record's position in the file counted
// from 1, or, for an entry added later, the number of entries before it plus 1.
// Ordinals are never renumbered, so they may repeat after deletions.
using TListedEntry = std::pair<std::uint32_t, TEntry>;

class TEntryList {
public:
    // The most bytes the names and texts of all entries may take together:
    // offsets and lengths are 32-bit to keep an entry small.
    static constexpr std::size_t MaxBytes = std::numeric_limits<std::uint32_t>::max();

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TListedEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TListedEntry;

        const_iterator() = default;
        const_iterator(const TEntryList *list, std::size_t index) : m_list(list), m_index(index) {}

        TListedEntry operator*() const { return (*m_list)[m_index]; }
        TListedEntry operator[](difference_type n) const { return *(*this + n); }
        const_iterator &operator++() { return ++m_index, *this; }
        const_iterator operator++(int) { return {m_list, m_index++}; }
        const_iterator &operator--() { return --m_index, *this; }
        const_iterator operator--(int) { return {m_list, m_index--}; }
        const_iterator &operator+=(difference_type n) {
            return m_index += static_cast<std::size_t>(n), *this;
        }
        const_iterator &operator-=(difference_type n) {
            return m_index -= static_cast<std::size_t>(n), *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) {
            return static_cast<difference_type>(a.m_index) - static_cast<difference_type>(b.m_index);
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) {
            return a.m_index == b.m_index;
        }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) {
            return a.m_index <=> b.m_index;
        }

    private:
        const TEntryList *m_list = nullptr;
        std::size_t m_index = 0;
    };

    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    TListedEntry operator[](std::size_t index) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_slots.size()}; }

    void Append(std::uint32_t ordinal, const TEntry &entry);
    // Puts the entry at index (0 to size), the entries from there on moving up one.
    void Insert(std::size_t index, std::uint32_t ordinal, const TEntry &entry);
    void SetHeaderValue(std::size_t index, std::int32_t value);
    // Moves the entry at from to index to, the ones between moving by one.
    void Move(std::size_t from, std::size_t to);
    void SetName(std::size_t index, std::string_view name);
    void SetText(std::size_t index, std::string_view text);
    void SetImageNumber(std::size_t index, std::int32_t number);
    void Erase(std::size_t index);
    // Several entries in one pass, however far apart. EraseSorted removes the
    // entries at indexes (ascending, each once, each an entry). InsertSorted
    // puts entries[k] in at indexes[k] of the list it makes (ascending, each
    // once, the last at most the list's new size less one): the list Insert
    // would make for each k in turn. All or nothing.
    void EraseSorted(const std::vector<std::size_t> &indexes);
    void InsertSorted(const std::vector<std::size_t> &indexes,
                      const std::vector<std::pair<std::uint32_t, TEntry>> &entries);
    // Removes every entry and gives the memory back.
    void Clear();

    // Room for this many more entries and name and text bytes.
    void Reserve(std::size_t entries, std::size_t textBytes);
    // Gives back room that was reserved generously and is far from used.
    void TrimExcessRoom();
    // The bytes the list holds, room included.
    std::size_t MemoryBytes() const;

    // A reader meets an entry's name and text piece by piece: it adds the
    // pieces (name first, then text) and then seals them into an entry, or
    // drops them.
    void AddPendingBytes(std::string_view piece);
    std::size_t PendingBytes() const { return m_bytes.size() - m_sealedEnd; }
    void AppendPending(std::uint32_t ordinal, std::int32_t headerValue, std::size_t nameLength,
                       std::int32_t imageNumber);
    void DropPending();

    // What a run of appends can be undone to: the list as it was when marked,
    // provided nothing but appends happened since.
    struct TMark {
        std::size_t entries = 0;
        std::size_t bytes = 0;
    };
    TMark Mark() const { return {m_slots.size(), m_bytes.size()}; }
    void RollBack(TMark mark);

private:
    struct TSlot {
        std::uint32_t offset; // of the name in m_bytes; the text follows it
        std::uint32_t nameLength;
        std::uint32_t textLength;
        std::int32_t headerValue;
        std::int32_t imageNumber;
        std::uint32_t ordinal;
    };

    void Rewrite(std::size_t index, std::string_view name, std::string_view text);
    void CompactIfWasteful();
    void Compact();

    std::vector<TSlot> m_slots;
    std::string m_bytes;
    std::size_t m_sealedEnd = 0; // where the bytes of the entry being read begin
    std::size_t m_unused = 0;    // bytes no entry refers to any more
};
