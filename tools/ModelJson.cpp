#include "ModelJson.h"

#include "Ansi.h"
#include "QuilloCmp.h"

#include <cstdio>

namespace {

// A JSON string of Windows-1252 bytes.
void appendString(std::string &out, std::string_view ansi) {
    out += '"';
    for (const char c : AnsiToUtf8(ansi)) {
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

void appendHex(std::string &out, const TPicture &picture) {
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    for (const std::uint8_t byte : picture) {
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    out += '"';
}

} // namespace

std::string DumpJson(const TQuilloDrawingDB &db) {
    std::string out = "{\"kind\": " + std::to_string(db.FileKind()) +
                      ", \"entryIndex\": " + std::to_string(db.EntryIndex()) + ", \"entries\": [";
    bool first = true;
    for (const auto &[ordinal, entry] : db.Entries()) {
        out += first ? "\n  {" : ",\n  {";
        first = false;
        // The dump shows the store's numbers as decimal texts.
        const std::string ordinalText = std::to_string(ordinal);
        const std::string headerValue = std::to_string(entry.HeaderValue);
        const std::string imageNumber = std::to_string(entry.ImageNumber);
        const std::pair<const char *, std::string_view> fields[] = {
            {"ordinal", ordinalText},     {"headerValue", headerValue}, {"name", entry.Name},
            {"imageNumber", imageNumber}, {"text", entry.Text},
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
    }
    out += db.Entries().empty() ? "], \"pictures\": [" : "\n], \"pictures\": [";
    first = true;
    for (const TPicture &picture : db.DrawingImages()) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        appendHex(out, picture);
    }
    out += db.DrawingImages().empty() ? "]}\n" : "\n]}\n";
    return out;
}

std::string InfoJson(const TQuilloDrawingDB &db) {
    std::size_t drawings = 0;
    for (const auto &item : db.Entries())
        if (item.second.IsDrawing())
            ++drawings;
    const std::size_t entries = db.Entries().size();
    return "{\"kind\": " + std::to_string(db.FileKind()) + ", \"entries\": " + std::to_string(entries) +
           ", \"drawings\": " + std::to_string(drawings) +
           ", \"notes\": " + std::to_string(entries - drawings) +
           ", \"pictures\": " + std::to_string(db.DrawingImages().size()) + "}\n";
}
