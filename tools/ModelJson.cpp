/*
 * Turns a model file into JSON text through three sinks that TModelFile::Read calls back record by
 * record. For a dump, one reading writes the entries and counts their pictures, and a second, made
 * only when there are some, writes the pictures as hex. Both dump sinks append to the same
 * TToolOut, so the first reading, Finish, the second reading and the closing brackets must follow
 * in that order to give valid JSON. The info text needs one reading, which only counts.
 */
#include "ModelJson.h"

#include "Ansi.h"
#include "ModelRecords.h"
#include "ToolOutput.h"

#include <cstdio>
#include <stdexcept>

namespace {

// A JSON string of Windows-1252 bytes.
void appendString(std::string &out, std::string_view ansi) {
    out += '"';
    for (const char c : AnsiToUtf8(ansi)) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and pass the test for
        // control characters below; unsigned it is 195 and is copied as it stands.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", u);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Grows the string once, by two digits for each byte and the two quotes, then fills the new part
// through a pointer. The high half of a byte comes first: 0xA5 is written as a5.
void appendHex(std::string &out, const TPicture &picture) {
    static constexpr char digits[] = "0123456789abcdef";
    const std::size_t at = out.size();
    out.resize(at + 2 * picture.size() + 2);
    // Taken only after the resize, which may move the string's storage.
    char *p = out.data() + at;
    *p++ = '"';
    for (const std::uint8_t byte : picture) {
        *p++ = digits[byte >> 4];
        *p++ = digits[byte & 0xF];
    }
    *p = '"';
}

// The dump's first reading: the kind and the entries, each written as it is
// read; pictures are passed over and counted.
class TDumpEntries final : public TModelRecordSink {
public:
    explicit TDumpEntries(TToolOut &out) : m_out(out) {}

    void KindRead(TFileKind kind) override { m_kind = kind; }
    void RecordsAhead(std::size_t, std::size_t) override {}
    // Name and text arrive as one run of bytes, possibly in several pieces; RecordEntry splits
    // them at nameLength.
    void RecordBytes(std::string_view piece) override { m_bytes.append(piece); }
    TPicture *PictureRoom() override { return nullptr; }
    // Without this, the bytes of a dropped record would stand in front of the next entry's name.
    void RecordDropped() override { m_bytes.clear(); }

    void RecordEntry(std::uint32_t ordinal, std::int32_t headerValue, std::size_t nameLength,
                     std::int32_t picture, bool) override {
        // The opening waits until the first entry, because entryIndex is 0 only if there is one;
        // Finish writes -1 otherwise.
        if (m_entries == 0)
            WriteOpening(0);
        ++m_entries;
        if (picture > 0)
            ++m_pictures;
        std::string &out = m_out.Buffer();
        out += m_entries == 1 ? "\n  {" : ",\n  {";
        // The dump shows the store's numbers as decimal texts.
        const std::string ordinalText = std::to_string(ordinal);
        const std::string headerText = std::to_string(headerValue);
        const std::string imageNumber = std::to_string(picture);
        const std::string_view bytes = m_bytes;
        // The values are views into the strings above and into m_bytes, so m_bytes may be cleared
        // only after the loop. With m_bytes "MemoHello" and nameLength 4, name is "Memo" and text
        // is "Hello"; a nameLength equal to the size gives an empty text.
        const std::pair<const char *, std::string_view> fields[] = {
            {"ordinal", ordinalText},
            {"headerValue", headerText},
            {"name", bytes.substr(0, nameLength)},
            {"imageNumber", imageNumber},
            {"text", bytes.substr(nameLength)},
        };
        bool firstField = true;
        for (const auto &[key, value] : fields) {
            out += firstField ? "\"" : ", \"";
            firstField = false;
            out += key;
            out += "\": ";
            appendString(out, value);
        }
        out += '}';
        m_bytes.clear();
        m_out.Flush(false);
    }

    // Closes the list of entries (opening the dump first when the file had none).
    void Finish() {
        if (m_entries == 0)
            WriteOpening(-1); // a store without entries has no current entry
        // Leaves the list of pictures open for WriteDumpJson to close, whether or not a second
        // reading fills it.
        m_out.Buffer() += m_entries == 0 ? "], \"pictures\": [" : "\n], \"pictures\": [";
    }

    std::size_t Pictures() const { return m_pictures; }

private:
    void WriteOpening(int entryIndex) {
        m_out.Buffer() += "{\"kind\": " + std::to_string(m_kind) +
                          ", \"entryIndex\": " + std::to_string(entryIndex) + ", \"entries\": [";
    }

    TToolOut &m_out;
    TFileKind m_kind = fkUnknown;
    std::string m_bytes; // the current record's name and text
    std::size_t m_entries = 0;
    std::size_t m_pictures = 0;
};

// The dump's second reading: every picture, in file order, as hex.
class TDumpPictures final : public TModelRecordSink {
public:
    explicit TDumpPictures(TToolOut &out) : m_out(out) {}

    void KindRead(TFileKind) override {}
    void RecordsAhead(std::size_t, std::size_t) override {}
    void RecordBytes(std::string_view) override {}
    void RecordDropped() override {}

    // Lends the same buffer for each picture, which stays valid until RecordEntry has turned it
    // into hex. Unless cleared, a picture cut short would end in bytes of the one before.
    TPicture *PictureRoom() override {
        m_picture.fill(0); // white where the file ends early
        return &m_picture;
    }

    void RecordEntry(std::uint32_t, std::int32_t, std::size_t, std::int32_t picture, bool) override {
        // An entry numbered 0 has no picture, and m_picture may still hold an earlier one, which
        // must not be written again.
        if (picture == 0)
            return;
        ++m_pictures;
        m_out.Buffer() += m_pictures == 1 ? "\n  " : ",\n  ";
        appendHex(m_out.Buffer(), m_picture);
        m_out.Flush(false);
    }

    std::size_t Pictures() const { return m_pictures; }

private:
    TToolOut &m_out;
    TPicture m_picture{};
    std::size_t m_pictures = 0;
};

// The counts info prints.
class TModelCounts final : public TModelRecordSink {
public:
    void KindRead(TFileKind kind) override { m_kind = kind; }
    void RecordsAhead(std::size_t, std::size_t) override {}
    void RecordBytes(std::string_view) override {}
    void RecordDropped() override {}
    TPicture *PictureRoom() override { return nullptr; }

    void RecordEntry(std::uint32_t, std::int32_t, std::size_t, std::int32_t picture, bool) override {
        ++m_entries;
        if (picture > 0)
            ++m_drawings;
    }

    // Notes are the entries without a picture: 5 entries, 3 of them with one, give 3 drawings, 2
    // notes and 3 pictures.
    std::string Json() const {
        // Every picture read belongs to a drawing entry.
        return "{\"kind\": " + std::to_string(m_kind) + ", \"entries\": " + std::to_string(m_entries) +
               ", \"drawings\": " + std::to_string(m_drawings) +
               ", \"notes\": " + std::to_string(m_entries - m_drawings) +
               ", \"pictures\": " + std::to_string(m_drawings) + "}\n";
    }

private:
    TFileKind m_kind = fkUnknown;
    std::size_t m_entries = 0;
    std::size_t m_drawings = 0;
};

} // namespace

TLoadShortfall WriteDumpJson(TModelFile &file, TToolOut &out) {
    TDumpEntries entries(out);
    const TLoadShortfall shortfall = file.Read(entries);
    entries.Finish();
    if (entries.Pictures() > 0) {
        TDumpPictures pictures(out);
        file.Read(pictures);
        // The entries are already out with their image numbers, so a list of another length could
        // no longer match them.
        if (pictures.Pictures() != entries.Pictures())
            throw std::runtime_error("the file changed while it was read");
    }
    out.Buffer() += entries.Pictures() == 0 ? "]}\n" : "\n]}\n";
    return shortfall;
}

std::string InfoJson(TModelFile &file, TLoadShortfall &shortfall) {
    TModelCounts counts;
    // Assigned only when Read returns; if it throws, the caller's shortfall keeps its old value.
    shortfall = file.Read(counts);
    return counts.Json();
}
